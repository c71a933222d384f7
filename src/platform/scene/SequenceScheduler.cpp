#include "platform/scene/SequenceScheduler.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/scene/Time.h"

namespace platform {

namespace {
// Accumulated float deltas land a hair short of round numbers (30 x 1/60 < 0.5).
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

SequenceScheduler::~SequenceScheduler() {
    for (auto& task : m_Tasks) {
        task->owner = nullptr;
        Free(task.get());
    }
}

SequenceHandle SequenceScheduler::Start(Component* owner, Sequence sequence) {
    Sequence::Handle root = sequence.Release();
    if (!root) {
        return {};
    }
    auto owned = std::make_unique<SequenceTask>();
    SequenceTask* task = owned.get();
    task->root = root;
    task->leaf = root;
    task->scheduler = this;
    task->owner = owner;
    task->id = ++m_NextId;
    task->waitFrame = m_Time.frame();
    root.promise().task = task;
    m_Tasks.push_back(std::move(owned));
    ++m_Live;
    if (owner != nullptr) {
        owner->m_Sequences.push_back(task);
    }

    task->running = true;
    root.resume();
    task->running = false;
    if (task->finished) {
        Free(task);
        return {};
    }
    NoteWaitBegan(*task);
    return {task->id};
}

void SequenceScheduler::Stop(SequenceTask* task) {
    if (task->running) {
        // It is stopping itself: its frame is executing, so it is freed as soon as it suspends.
        task->finished = true;
        return;
    }
    Free(task);
}

void SequenceScheduler::BeginWaitUntil(SequenceTask* task, coro::coroutine_handle<> leaf,
                                       std::function<bool()> predicate) {
    task->leaf = leaf;
    task->wait = WaitKind::Until;
    task->predicate = std::move(predicate);
}

bool SequenceScheduler::IsDue(const SequenceTask& task) const {
    if (m_Time.frame() <= task.waitFrame) {
        return false;
    }
    switch (task.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            return m_Time.now() - task.waitStart + kTimeEpsilon >= task.waitSeconds;
        case WaitKind::RealSeconds:
            return m_Time.realNow() - task.waitStart + kTimeEpsilon >= task.waitSeconds;
        case WaitKind::Until:
            return !task.predicate || task.predicate();
    }
    return true;
}

void SequenceScheduler::ResumeDue() {
    const size_t count = m_Tasks.size();
    for (size_t i = 0; i < count; ++i) {
        SequenceTask* task = m_Tasks[i].get();
        if (!task->root || task->finished || !IsDue(*task)) {
            continue;
        }
        if (task->wait == WaitKind::Until) {
            task->predicate = nullptr;
        }
        task->wait = WaitKind::None;
        task->running = true;
        task->leaf.resume();
        task->running = false;
        if (task->finished) {
            Free(task);
        } else {
            NoteWaitBegan(*task);
        }
    }
    Compact();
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
    task->predicate = nullptr;
    // Destroying the root frame destroys the frames of the sequences it awaits, and every local.
    Sequence::Handle root = std::exchange(task->root, {});
    root.destroy();
    --m_Live;
    m_NeedsCompact = true;
}

void SequenceScheduler::Compact() {
    if (!m_NeedsCompact) {
        return;
    }
    std::erase_if(m_Tasks, [](const std::unique_ptr<SequenceTask>& t) { return !t->root; });
    m_NeedsCompact = false;
}

}  // namespace platform
