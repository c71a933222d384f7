/*
 * Lets coroutine sequences await each other and suspend on timed or conditional waits. Each
 * suspension records the current leaf coroutine and its wait in the SequenceTask, then calls the
 * scheduler's Look. Entering or finishing a child transfers control directly; a plain wait returns
 * control to the resumer.
 */
#include "platform/scene/Sequence.h"

#include <cstdio>
#include <exception>

#include "platform/scene/SequenceScheduler.h"

namespace platform {

// If A awaits B, B's end makes A the leaf and resumes it at once; A, having no parent, then marks
// the task finished.
coro::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    SequenceTask* task = p.Task();
    if (p.HasParent()) {
        // Back to the sequence that awaited this one, in the same frame.
        const Handle parent = p.Parent();
        if (task != nullptr) {
            task->leaf = parent;
            task->wait = WaitKind::NextFrame;  // until the parent says otherwise
            task->scheduler->Look();
        }
        return parent;
    }
    if (task != nullptr) {
        task->finished = true;
        task->scheduler->Look();
    }
    // With no parent to resume, control returns to whoever resumed the chain.
    return coro::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
    std::fputs("fatal: an exception escaped a sequence\n", stderr);
    std::terminate();
}

coro::coroutine_handle<> Sequence::Awaiter::await_suspend(Handle caller) noexcept {
    promise_type& p = child.promise();
    p.SetParent(caller);
    if (SequenceTask* task = p.Task(); task != nullptr) {
        task->leaf = child;
        task->wait = WaitKind::NextFrame;  // until the child says otherwise
        task->scheduler->Look();
    }
    return child;
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (m_Handle) {
            m_Handle.destroy();
        }
        // Emptying the source keeps one owner per frame, so it is destroyed once.
        m_Handle = std::exchange(other.m_Handle, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (m_Handle) {
        m_Handle.destroy();
    }
}

void FailWaitOutsideATask() {
    std::fputs("fatal: a sequence waited without being started by a component\n", stderr);
    std::terminate();
}

void WaitAwaiter::await_suspend(Sequence::Handle h) {
    SequenceTask* task = TaskOf(h);
    task->leaf = h;
    task->wait = kind;
    task->waitSeconds = seconds;
    task->scheduler->Look();
}

void UntilAwaiter::await_suspend(Sequence::Handle h) {
    SequenceTask* task = TaskOf(h);
    task->leaf = h;
    task->wait = WaitKind::Until;
    // Points into the awaiter, which lives in the suspended coroutine's frame, so it must not be
    // used after resumption.
    task->predicate = &predicate;
    task->scheduler->Look();
}

}  // namespace platform
