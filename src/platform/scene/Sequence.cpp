#include "platform/scene/Sequence.h"

#include <cstdio>
#include <exception>

#include "platform/scene/SequenceScheduler.h"

namespace platform {

coro::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        // Back to the sequence that awaited this one, in the same frame.
        if (p.task != nullptr) {
            p.task->leaf = p.parent;
        }
        return p.parent;
    }
    if (p.task != nullptr) {
        p.task->finished = true;
    }
    return coro::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
    std::fputs("fatal: an exception escaped a sequence\n", stderr);
    std::terminate();
}

coro::coroutine_handle<> Sequence::Awaiter::await_suspend(Handle caller) noexcept {
    promise_type& p = child.promise();
    p.task = caller.promise().task;
    p.parent = caller;
    if (p.task != nullptr) {
        p.task->leaf = child;
    }
    return child;
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (m_Handle) {
            m_Handle.destroy();
        }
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

}  // namespace platform
