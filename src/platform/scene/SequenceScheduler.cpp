#include "platform/scene/SequenceScheduler.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "platform/scene/Component.h"
#include "platform/scene/Time.h"

namespace platform {

static_assert(sizeof(SequenceTask) <= 64, "a task is one cache line");

namespace {
// Accumulated float deltas land a hair short of round numbers (30 x 1/60 < 0.5).
constexpr double kTimeEpsilon = 1e-6;
// A queue this full of stopped tasks is swept; so is the every-frame list with this many holes.
constexpr size_t kDeadSweep = 64;

bool EarlierStart(const SequenceTask* a, const SequenceTask* b) {
    return a->id < b->id;
}

// For the queue's heap: the earliest due time on top.
template <class T>
bool LaterDue(const T& a, const T& b) {
    return a.due > b.due;
}
}  // namespace

SequenceScheduler::~SequenceScheduler() {
    std::vector<SequenceTask*> all;
    for (const Ready& ready : m_EveryFrame) {
        if (ready.task != nullptr) {
            all.push_back(ready.task);
        }
    }
    for (const std::vector<SequenceTask*>* list :
         {&m_Joining, &m_Started, &m_Until, &m_UntilNext, &m_DueTimed, &m_Others}) {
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
        task->place = SequenceTask::Place::None;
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
    task->scheduler = this;
    task->owner = owner;
    task->id = ++m_NextId;
    task->waitFrame = m_Time.frame();
    root.promise().SetTask(task);
    ++m_Live;
    if (owner != nullptr) {
        owner->m_Sequences.push_back(task);
    }

    if (!Resume(task, root)) {
        task->wait = WaitKind::NextFrame;  // it suspended without a word: the next frame
    }
    if (task->finished) {
        Free(task);
        delete task;
        return {};
    }
    const uint64_t id = task->id;
    task->waitFrame = m_Time.frame();
    task->place = SequenceTask::Place::Elsewhere;
    if (task->wait == WaitKind::Seconds) {
        m_ScaledTimed.Push(task, m_Time.now());
    } else if (task->wait == WaitKind::RealSeconds) {
        m_RealTimed.Push(task, m_Time.realNow());
    } else {
        m_Started.push_back(task);
    }
    return {id};
}

bool SequenceScheduler::IsRunning(const SequenceTask* task) const {
    return task == m_Current || std::find(m_Outer.begin(), m_Outer.end(), task) != m_Outer.end();
}

void SequenceScheduler::Stop(SequenceTask* task) {
    if (IsRunning(task)) {
        // It is stopping itself (or the sequence it started is stopping it): its frame is executing, so it
        // is freed as soon as it suspends.
        task->finished = true;
        ++m_StopsWhileRunning;
        if (task == m_Current) {
            m_Look = true;
        }
        return;
    }
    Free(task);
}

bool SequenceScheduler::Resume(SequenceTask* task, coro::coroutine_handle<> leaf) {
    // A sequence started from inside a running one keeps the outer one's word for it.
    SequenceTask* const outer = m_Current;
    const bool outerLook = m_Look;
    const uint64_t stops = m_StopsWhileRunning;
    if (outer != nullptr) {
        m_Outer.push_back(outer);
    }
    m_Current = task;
    m_Look = false;
    leaf.resume();
    const bool look = m_Look;
    m_Current = outer;
    m_Look = outerLook;
    if (outer != nullptr) {
        m_Outer.pop_back();
        // The inner one stopped the outer one: the outer one is looked at when it suspends.
        if (stops != m_StopsWhileRunning && outer->finished) {
            m_Look = true;
        }
    }
    return look;
}

size_t SequenceScheduler::ResumeEveryFrame(size_t from, size_t to) {
    // Between resumes nothing runs and nothing was written down (m_Current is null, m_Look false): each
    // turn only names the task that runs and asks afterwards whether it wrote anything.
    size_t resumed = 0;
    for (size_t i = from; i < to; ++i) {
        Ready ready = m_EveryFrame[i];  // a copy: resume() is not const in every library
        if (!ready.leaf) {
            continue;  // it left, or one before it stopped it
        }
        ++resumed;
        m_Current = ready.task;
        ready.leaf.resume();
        m_Current = nullptr;
        if (m_Look) [[unlikely]] {
            // It did something else than wait for the next frame: it leaves the list.
            m_Look = false;
            m_EveryFrame[i] = {};
            ++m_Holes;
            ready.task->place = SequenceTask::Place::Elsewhere;
            Settle(ready.task, m_Joining);
        }
    }
    return resumed;
}

void SequenceScheduler::TimedQueue::Push(SequenceTask* task, double start) {
    // The exact test (in PopDue) rounds differently from this sum: the key is a little early, and a task
    // taken out before its exact time goes back.
    double due = start + task->waitSeconds - kTimeEpsilon;
    if (std::isnan(due)) {
        due = std::numeric_limits<double>::infinity();  // never due, as the exact test says
    } else if (std::isfinite(due)) {
        due -= 1e-9 * (1.0 + std::fabs(start) + std::fabs(task->waitSeconds));
    }
    heap.push_back({due, start, task});
    std::push_heap(heap.begin(), heap.end(), LaterDue<Timed>);
    task->place = SequenceTask::Place::Queued;
}

void SequenceScheduler::TimedQueue::PopDue(double now, int64_t frame, std::vector<SequenceTask*>& out,
                                           std::vector<Timed>& notYet) {
    while (!heap.empty() && heap.front().due <= now) {
        std::pop_heap(heap.begin(), heap.end(), LaterDue<Timed>);
        const Timed timed = heap.back();
        heap.pop_back();
        SequenceTask* task = timed.task;
        task->place = SequenceTask::Place::Elsewhere;
        if (!task->root) {
            --dead;
            delete task;
        } else if (frame > task->waitFrame && now - timed.start + kTimeEpsilon >= task->waitSeconds) {
            out.push_back(task);
        } else {
            notYet.push_back(timed);
        }
    }
    for (const Timed& timed : notYet) {
        Push(timed.task, timed.start);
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
    std::make_heap(heap.begin(), heap.end(), LaterDue<Timed>);
    dead = 0;
}

void SequenceScheduler::Settle(SequenceTask* task, std::vector<SequenceTask*>& joining) {
    if (task->finished) {
        Free(task);
        delete task;
        return;
    }
    Park(task, joining);
}

void SequenceScheduler::Park(SequenceTask* task, std::vector<SequenceTask*>& joining) {
    task->waitFrame = m_Time.frame();
    task->place = SequenceTask::Place::Elsewhere;
    switch (task->wait) {
        case WaitKind::Seconds:
            m_ScaledTimed.Push(task, m_Time.now());
            break;
        case WaitKind::RealSeconds:
            m_RealTimed.Push(task, m_Time.realNow());
            break;
        case WaitKind::Until:
            m_UntilNext.push_back(task);
            break;
        case WaitKind::None:
        case WaitKind::NextFrame:
            joining.push_back(task);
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
            m_UntilNext.push_back(task);
            return false;
        }
        if (!task->root) {
            delete task;  // the condition stopped it
            return false;
        }
    }
    if (!Resume(task, task->leaf)) {
        task->wait = WaitKind::NextFrame;
    }
    Settle(task, m_Joining);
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

    // The sequences started before this frame join the lists, after the others (later in start order).
    size_t joined = 0;
    for (; joined < m_Started.size() && m_Started[joined]->waitFrame < frame; ++joined) {
        SequenceTask* task = m_Started[joined];
        if (!task->root) {
            delete task;
        } else if (task->wait == WaitKind::Until) {
            m_Until.push_back(task);
        } else {
            task->slot = static_cast<uint32_t>(m_EveryFrame.size());
            task->place = SequenceTask::Place::EveryFrame;
            m_EveryFrame.push_back({task->leaf, task});
            m_EveryFrameIds.push_back(task->id);
        }
    }
    m_Started.erase(m_Started.begin(), m_Started.begin() + static_cast<std::ptrdiff_t>(joined));
    std::merge(m_Until.begin(), m_Until.end(), m_DueTimed.begin(), m_DueTimed.end(),
               std::back_inserter(m_Others), EarlierStart);
    m_Until.clear();
    m_DueTimed.clear();

    // The list does not grow during the pass (newcomers join at its end); entries only empty. The due
    // conditions and timed waits run among its entries by start order.
    m_Look = false;
    const size_t count = m_EveryFrame.size();
    size_t resumed = 0;
    size_t at = 0;
    for (size_t next = 0; next < m_Others.size(); ++next) {
        SequenceTask* other = m_Others[next];
        const auto ids = m_EveryFrameIds.begin();
        const size_t before =
            static_cast<size_t>(std::lower_bound(ids + static_cast<std::ptrdiff_t>(at),
                                                 ids + static_cast<std::ptrdiff_t>(count), other->id) -
                                ids);
        resumed += ResumeEveryFrame(at, before);
        at = before;
        resumed += Visit(other) ? 1 : 0;
    }
    resumed += ResumeEveryFrame(at, count);
    m_Others.clear();
    m_Until.swap(m_UntilNext);
    Rebuild();
    m_ResumedLastFrame = resumed;
}

void SequenceScheduler::Rebuild() {
    if (m_Joining.empty() && (m_Holes < kDeadSweep || m_Holes * 4 < m_EveryFrame.size())) {
        return;
    }
    std::vector<Ready> merged;
    std::vector<uint64_t> mergedIds;
    merged.reserve(m_EveryFrame.size() - m_Holes + m_Joining.size());
    mergedIds.reserve(merged.capacity());
    auto place = [&merged, &mergedIds](SequenceTask* task, coro::coroutine_handle<> leaf) {
        task->slot = static_cast<uint32_t>(merged.size());
        task->place = SequenceTask::Place::EveryFrame;
        merged.push_back({leaf, task});
        mergedIds.push_back(task->id);
    };
    size_t j = 0;
    for (const Ready& ready : m_EveryFrame) {
        if (!ready.leaf) {
            continue;
        }
        for (; j < m_Joining.size() && m_Joining[j]->id < ready.task->id; ++j) {
            if (m_Joining[j]->root) {
                place(m_Joining[j], m_Joining[j]->leaf);
            } else {
                delete m_Joining[j];
            }
        }
        place(ready.task, ready.leaf);
    }
    for (; j < m_Joining.size(); ++j) {
        if (m_Joining[j]->root) {
            place(m_Joining[j], m_Joining[j]->leaf);
        } else {
            delete m_Joining[j];
        }
    }
    m_Joining.clear();
    m_EveryFrame.swap(merged);
    m_EveryFrameIds.swap(mergedIds);
    m_Holes = 0;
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
    // Destroying the root frame destroys the frames of the sequences it awaits, and every local.
    Sequence::Handle root = std::exchange(task->root, {});
    root.destroy();
    --m_Live;
    if (task->place == SequenceTask::Place::EveryFrame) {
        m_EveryFrame[task->slot] = {};
        ++m_Holes;
        delete task;
    } else if (task->place == SequenceTask::Place::Queued) {
        ++QueueOf(*task).dead;
    }
}

}  // namespace platform
