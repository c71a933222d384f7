#pragma once

#include <cstdint>
#include <vector>
#include "platform/scene/Coroutine.h"

#include "platform/scene/Sequence.h"
#include "platform/scene/Time.h"

namespace platform {

class Component;
class Time;

// Runs the World's sequences: resumes those whose wait is over, once per frame, and frees them when they
// end or are stopped.
//
// A waiting sequence costs nothing until it is due: those that look every frame sit in the every-frame
// list (next frame, by their frame, without reading their task) or the condition list, those waiting for a
// time sit in a queue by due time (one for scaled time, one for real time) of which only the front is read
// while nothing is due. Whatever is due in a frame resumes in the order the sequences were started, as if
// every sequence were visited in that order: the conditions and the due timed waits are sorted by start
// order and merged into the every-frame list.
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

    // The running sequence wrote something down on its task (called by the awaiters).
    void Look() { m_Look = true; }

private:
    // A sequence waiting for the next frame: its task and the frame to resume.
    struct Ready {
        coro::coroutine_handle<> leaf;
        SequenceTask* task;
    };
    // A timed wait in its queue: the earliest time it may be due (a hair early, so that the exact test
    // decides), when it began and the task.
    struct Timed {
        double due;
        double start;
        SequenceTask* task;
    };
    // A queue of timed waits on one clock, earliest first. Stopped tasks stay in it, counted, until
    // their time comes or they are many.
    struct TimedQueue {
        std::vector<Timed> heap;
        size_t dead = 0;

        void Push(SequenceTask* task, double start);
        // Moves the tasks due at `now` in frame `frame` to `out`; frees the stopped ones it meets.
        void PopDue(double now, int64_t frame, std::vector<SequenceTask*>& out, std::vector<Timed>& notYet);
        void DropDead();
    };

    // Resumes the task's frame `leaf`; true when the task wrote something down (it must be looked at).
    // Safe from inside a running sequence (a start from inside one).
    bool Resume(SequenceTask* task, coro::coroutine_handle<> leaf);
    // Resumes the every-frame entries [from, to) of the pass, those that are not empty; returns how many.
    size_t ResumeEveryFrame(size_t from, size_t to);
    // The task's coroutine has handed control back after writing something down: it ends, or its wait
    // began now and it joins the list or queue of that wait (`joining` for the next frame).
    void Settle(SequenceTask* task, std::vector<SequenceTask*>& joining);
    void Park(SequenceTask* task, std::vector<SequenceTask*>& joining);
    // A condition or timed wait's turn in the pass; returns whether it resumed.
    bool Visit(SequenceTask* task);
    // Puts the joining tasks into the every-frame list in start order and closes its holes.
    void Rebuild();
    void Free(SequenceTask* task);
    bool IsRunning(const SequenceTask* task) const;
    TimedQueue& QueueOf(const SequenceTask& task) {
        return task.wait == WaitKind::RealSeconds ? m_RealTimed : m_ScaledTimed;
    }

    const Time& m_Time;
    // The every-frame waits in start order; a task that leaves leaves an empty entry until the end of the
    // pass. Beside it the start order of each entry (kept in an empty one): the pass finds where each due
    // condition or timed wait falls among them by a search, so that between those it only resumes.
    std::vector<Ready> m_EveryFrame;
    std::vector<uint64_t> m_EveryFrameIds;
    size_t m_Holes = 0;
    // Tasks that begin an every-frame wait in the pass, in start order: they join the list at its end.
    std::vector<SequenceTask*> m_Joining;
    // Sequences just started that wait for the next frame or a condition, in start order; they are
    // looked at from the frame after their start.
    std::vector<SequenceTask*> m_Started;
    std::vector<SequenceTask*> m_Until;      // the condition waits, in start order
    std::vector<SequenceTask*> m_UntilNext;  // those of the running pass still waiting
    std::vector<SequenceTask*> m_DueTimed;   // the timed waits due in the running pass
    std::vector<SequenceTask*> m_Others;     // the conditions and due timed waits of the pass, in start order
    std::vector<Timed> m_NotYet;
    TimedQueue m_ScaledTimed;
    TimedQueue m_RealTimed;
    // The task whose frame is executing (null between resumes), and those it runs inside (a sequence
    // started from a running one), innermost last.
    SequenceTask* m_Current = nullptr;
    std::vector<SequenceTask*> m_Outer;
    int64_t m_LastPassFrame = -1;
    uint64_t m_NextId = 0;
    size_t m_Live = 0;
    size_t m_ResumedLastFrame = 0;
    uint64_t m_StopsWhileRunning = 0;
    bool m_Look = false;
};

}  // namespace platform
