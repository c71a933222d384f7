#include "platform/scene/SequenceScheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/Component.h"
#include "platform/scene/Time.h"

namespace platform {

static_assert(sizeof(SequenceTask) <= 64, "a task is one cache line");

namespace {
// Accumulated float deltas land a hair short of round numbers (30 x 1/60 < 0.5).
constexpr double kTimeEpsilon = 1e-6;
// A queue this full of stopped tasks is swept.
constexpr size_t kDeadSweep = 64;

bool EarlierStart(const SequenceTask* a, const SequenceTask* b) {
    return a->id < b->id;
}

// For the queue's heap: the earliest due time on top.
bool LaterDue(const auto& a, const auto& b) {
    return a.due > b.due;
}
}  // namespace

SequenceScheduler::~SequenceScheduler() {
    std::vector<SequenceTask*> all;
    for (const std::vector<SequenceTask*>* list :
         {&m_EveryFrame, &m_Started, &m_Visiting, &m_DueTimed, &m_NotYet}) {
        all.insert(all.end(), list->begin(), list->end());
    }
    for (const TimedQueue* queue : {&m_ScaledTimed, &m_RealTimed}) {
        for (const Timed& t : queue->heap) {
            all.push_back(t.task);
        }
    }
    // Ended in the order they were started, as the owners are gone.
    std::sort(all.begin(), all.end(), EarlierStart);
    for (SequenceTask* task : all) {
        task->owner = nullptr;
        task->inQueue = false;
        Free(task);
    }
    for (SequenceTask* task : all) {
        delete task;
    }
}

SequenceHandle SequenceScheduler::Start(Component* owner, Sequence sequence) {
    Sequence::Handle root = sequence.Release();
    if (!root) {
        return {};
    }
    auto* task = new SequenceTask();
    task->root = root;
    task->leaf = root;
    task->owner = owner;
    task->id = ++m_NextId;
    task->waitFrame = m_Time.frame();
    root.promise().task = task;
    ++m_Live;
    if (owner != nullptr) {
        owner->m_Sequences.push_back(task);
    }

    task->running = true;
    root.resume();
    task->running = false;
    if (task->finished) {
        Free(task);
        delete task;
        return {};
    }
    const uint64_t id = task->id;
    Park(task, m_Started);
    return {id};
}

void SequenceScheduler::Stop(SequenceTask* task) {
    if (task->running) {
        // It is stopping itself: its frame is executing, so it is freed as soon as it suspends.
        task->finished = true;
        return;
    }
    Free(task);
}

bool SequenceScheduler::IsTimeDue(const SequenceTask& task, double now, int64_t frame) {
    return frame > task.waitFrame && now - task.waitStart + kTimeEpsilon >= task.waitSeconds;
}

void SequenceScheduler::TimedQueue::Push(SequenceTask* task) {
    // The exact test (IsTimeDue) rounds differently from this sum: the key is a little early, and a
    // task taken out before its exact time goes back.
    double due = task->waitStart + task->waitSeconds - kTimeEpsilon;
    if (std::isnan(due)) {
        due = std::numeric_limits<double>::infinity();  // never due, as the exact test says
    } else if (std::isfinite(due)) {
        due -= 1e-9 * (1.0 + std::fabs(task->waitStart) + std::fabs(task->waitSeconds));
    }
    heap.push_back({due, task});
    std::push_heap(heap.begin(), heap.end(), LaterDue<Timed, Timed>);
    task->inQueue = true;
}

void SequenceScheduler::TimedQueue::PopDue(double now, int64_t frame, std::vector<SequenceTask*>& out,
                                           std::vector<SequenceTask*>& notYet) {
    while (!heap.empty() && heap.front().due <= now) {
        std::pop_heap(heap.begin(), heap.end(), LaterDue<Timed, Timed>);
        SequenceTask* task = heap.back().task;
        heap.pop_back();
        task->inQueue = false;
        if (!task->root) {
            --dead;
            delete task;
        } else if (IsTimeDue(*task, now, frame)) {
            out.push_back(task);
        } else {
            notYet.push_back(task);
        }
    }
    for (SequenceTask* task : notYet) {
        Push(task);
    }
    notYet.clear();
}

void SequenceScheduler::TimedQueue::DropDead() {
    if (dead < kDeadSweep || dead * 2 < heap.size()) {
        return;
    }
    std::erase_if(heap, [](const Timed& t) {
        if (t.task->root) {
            return false;
        }
        delete t.task;
        return true;
    });
    std::make_heap(heap.begin(), heap.end(), LaterDue<Timed, Timed>);
    dead = 0;
}

void SequenceScheduler::Park(SequenceTask* task, std::vector<SequenceTask*>& list) {
    task->waitFrame = m_Time.frame();
    switch (task->wait) {
        case WaitKind::Seconds:
            task->waitStart = m_Time.now();
            m_ScaledTimed.Push(task);
            break;
        case WaitKind::RealSeconds:
            task->waitStart = m_Time.realNow();
            m_RealTimed.Push(task);
            break;
        case WaitKind::None:
        case WaitKind::NextFrame:
        case WaitKind::Until:
            list.push_back(task);
            break;
    }
}

bool SequenceScheduler::Visit(SequenceTask* task) {
    if (!task->root) {
        delete task;  // stopped while it waited
        return false;
    }
    if (task->wait == WaitKind::Until) {
        const std::function<bool()>& predicate = *task->predicate;
        if (predicate && !predicate()) {
            m_EveryFrame.push_back(task);
            return false;
        }
        if (!task->root) {
            delete task;  // the condition stopped it
            return false;
        }
    }
    task->wait = WaitKind::None;
    task->running = true;
    task->leaf.resume();
    task->running = false;
    if (task->finished) {
        Free(task);
        delete task;
    } else {
        Park(task, m_EveryFrame);
    }
    return true;
}

void SequenceScheduler::ResumeDue() {
    const int64_t frame = m_Time.frame();
    if (frame == m_LastPassFrame) {
        return;  // every wait recorded since the last pass began in this frame
    }
    m_LastPassFrame = frame;
    m_ScaledTimed.DropDead();
    m_RealTimed.DropDead();
    m_ScaledTimed.PopDue(m_Time.now(), frame, m_DueTimed, m_NotYet);
    m_RealTimed.PopDue(m_Time.realNow(), frame, m_DueTimed, m_NotYet);
    std::sort(m_DueTimed.begin(), m_DueTimed.end(), EarlierStart);

    // Last pass's every-frame waits, then those of the sequences started since (later in start order),
    // except the ones started in this frame.
    m_Visiting.swap(m_EveryFrame);
    size_t joined = 0;
    while (joined < m_Started.size() && m_Started[joined]->waitFrame < frame) {
        ++joined;
    }
    const auto joinedEnd = m_Started.begin() + static_cast<std::ptrdiff_t>(joined);
    m_Visiting.insert(m_Visiting.end(), m_Started.begin(), joinedEnd);
    m_Started.erase(m_Started.begin(), joinedEnd);

    size_t resumed = 0;
    if (m_DueTimed.empty()) {
        // Each turn reads the task, then the coroutine frame it names: ask for the task a few turns
        // ahead and, once it is in, for its frame.
        constexpr size_t kTaskAhead = 8;
        const size_t count = m_Visiting.size();
        for (size_t i = 0; i < count; ++i) {
            if (i + kTaskAhead < count) {
                __builtin_prefetch(m_Visiting[i + kTaskAhead]);
            }
            SequenceTask* task = m_Visiting[i];
            if (task->wait != WaitKind::NextFrame || !task->root) [[unlikely]] {
                resumed += Visit(task) ? 1 : 0;
                continue;
            }
            // The common case, Visit without the questions: the next frame came, so it resumes.
            task->running = true;
            task->leaf.resume();
            task->running = false;
            ++resumed;
            if (task->finished) [[unlikely]] {
                Free(task);
                delete task;
            } else if (task->wait == WaitKind::NextFrame) [[likely]] {
                m_EveryFrame.push_back(task);
            } else {
                Park(task, m_EveryFrame);
            }
        }
    } else {
        size_t next = 0;
        for (SequenceTask* task : m_Visiting) {
            while (next < m_DueTimed.size() && m_DueTimed[next]->id < task->id) {
                resumed += Visit(m_DueTimed[next++]) ? 1 : 0;
            }
            resumed += Visit(task) ? 1 : 0;
        }
        while (next < m_DueTimed.size()) {
            resumed += Visit(m_DueTimed[next++]) ? 1 : 0;
        }
        m_DueTimed.clear();
    }
    m_Visiting.clear();
    m_ResumedLastFrame = resumed;
}

void SequenceScheduler::Free(SequenceTask* task) {
    if (!task->root) {
        return;
    }
    if (task->owner != nullptr) {
        auto& list = task->owner->m_Sequences;
        if (auto it = std::find(list.rbegin(), list.rend(), task); it != list.rend()) {
            list.erase(std::next(it).base());
        }
        task->owner = nullptr;
    }
    task->finished = true;
    if (task->inQueue) {
        ++QueueOf(*task).dead;
    }
    // Destroying the root frame destroys the frames of the sequences it awaits, and every local.
    Sequence::Handle root = std::exchange(task->root, {});
    root.destroy();
    --m_Live;
}

}  // namespace platform
