#pragma once

#include "platform/scene/Coroutine.h"
#include <cstdint>
#include <vector>

#include "platform/scene/Sequence.h"
#include "platform/scene/Time.h"

namespace platform {

class Component;
class Time;

// Runs the World's sequences: resumes those whose wait is over, once per frame, and frees them when they
// end or are stopped.
//
// A waiting sequence costs nothing until it is due: those that look every frame (the next frame, a
// condition) sit in one list, those waiting for a time sit in a queue by due time (one for scaled time,
// one for real time) and only the queue's front is read while nothing is due. Whatever is due in a frame
// resumes in the order the sequences were started, as if every sequence were visited in that order: the
// due ones from the queues are sorted by start order and merged into the every-frame list.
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
    // Resumes every task whose wait is over (once a frame, after the updates).
    void ResumeDue();

    // Sequences started and not yet ended.
    size_t RunningCount() const { return m_Live; }
    // How many were resumed by the last ResumeDue.
    size_t resumedLastFrame() const { return m_ResumedLastFrame; }

private:
    // A timed wait in its queue: the earliest time it may be due (a hair early, so that the exact test
    // below decides) and the task.
    struct Timed {
        double due;
        SequenceTask* task;
    };
    // A queue of timed waits on one clock, earliest first. Stopped tasks stay in it, counted, until
    // their time comes or they are many.
    struct TimedQueue {
        std::vector<Timed> heap;
        size_t dead = 0;

        void Push(SequenceTask* task);
        // Moves the tasks due at `now` in frame `frame` to `out`; frees the stopped ones it meets.
        void PopDue(double now, int64_t frame, std::vector<SequenceTask*>& out,
                    std::vector<SequenceTask*>& notYet);
        void DropDead();
    };

    static bool IsTimeDue(const SequenceTask& task, double now, int64_t frame);
    // The task's coroutine has handed control back: the wait it recorded began now; it joins the list or
    // queue of its wait (`list` for the every-frame waits).
    void Park(SequenceTask* task, std::vector<SequenceTask*>& list);
    // One due task's turn in the frame: a condition is asked first; then it resumes and parks again.
    // Returns whether it resumed.
    bool Visit(SequenceTask* task);
    void Free(SequenceTask* task);
    TimedQueue& QueueOf(const SequenceTask& task) {
        return task.wait == WaitKind::RealSeconds ? m_RealTimed : m_ScaledTimed;
    }

    const Time& m_Time;
    // Every-frame waits begun in an earlier frame's pass, in start order: next frame's list.
    std::vector<SequenceTask*> m_EveryFrame;
    // Every-frame waits of sequences that were just started (outside the pass or during it), in start
    // order; they join the list from the frame after their start.
    std::vector<SequenceTask*> m_Started;
    std::vector<SequenceTask*> m_Visiting;  // the list of the running pass
    std::vector<SequenceTask*> m_DueTimed;  // the timed waits due in the running pass, in start order
    std::vector<SequenceTask*> m_NotYet;
    TimedQueue m_ScaledTimed;
    TimedQueue m_RealTimed;
    int64_t m_LastPassFrame = -1;
    uint64_t m_NextId = 0;
    size_t m_Live = 0;
    size_t m_ResumedLastFrame = 0;
};

}  // namespace platform
