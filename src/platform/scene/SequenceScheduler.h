#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Coroutine.h"
#include "platform/scene/Sequence.h"
#include "platform/scene/Time.h"

namespace platform {

class Component;
class SequenceScheduler;
class Time;

// Runs the World's sequences: resumes those whose wait is over, once per frame, and frees them when they
// end or are stopped.
class SequenceScheduler {
public:
    explicit SequenceScheduler(const Time& time) : m_Time(time) {}
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Runs the sequence at once up to its first wait and returns its handle (empty when it already ended).
    SequenceHandle Start(Component* owner, Sequence sequence);
    // Ends one task: frees the coroutine frames and runs their locals' destructors.
    void Stop(SequenceTask* task);
    // Resumes every task whose wait is over (step 6 of a frame).
    void ResumeDue();

    size_t RunningCount() const { return m_Live; }

    // Records the wait of the coroutine that is suspending (called by the awaiters).
    void BeginWaitUntil(SequenceTask* task, coro::coroutine_handle<> leaf, std::function<bool()> predicate);

private:
    bool IsDue(const SequenceTask& task) const;
    // The task's coroutine has handed control back: the wait it recorded began now.
    void NoteWaitBegan(SequenceTask& task) const {
        task.waitFrame = m_Time.frame();
        if (task.wait == WaitKind::Seconds) {
            task.waitStart = m_Time.now();
        } else if (task.wait == WaitKind::RealSeconds) {
            task.waitStart = m_Time.realNow();
        }
    }
    void Free(SequenceTask* task);
    void Compact();

    const Time& m_Time;
    std::vector<std::unique_ptr<SequenceTask>> m_Tasks;
    uint64_t m_NextId = 0;
    size_t m_Live = 0;
    bool m_NeedsCompact = false;
};

}  // namespace platform
