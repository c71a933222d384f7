#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include "platform/scene/Coroutine.h"

#include "platform/scene/SlabPool.h"
#include "platform/scene/Time.h"

namespace platform {

class Component;
class SequenceScheduler;
struct NextFrameAwaiter;
struct SequenceTask;

// A timed sequence: a coroutine that runs across frames. A member function returns Sequence and uses
// co_await NextFrame(), Seconds(s), RealSeconds(s), WaitUntil(pred) or another Sequence. A Sequence does
// nothing until it is started (Component::StartSequence) or awaited; it owns its coroutine frame.
class Sequence {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        coro::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    // Frames live in the SlabPool: a sequence started every frame reuses the frame the last one left,
    // and the frames of sequences started together sit side by side.
    //
    // One word links a frame to its task (a root) or to the sequence that awaits it (a child, marked by
    // the low bit), so that a frame of a few locals fits one cache line.
    struct promise_type : SlabAllocated {
        uintptr_t link = 0;

        void SetTask(SequenceTask* task) { link = reinterpret_cast<uintptr_t>(task); }
        void SetParent(Handle parent) { link = reinterpret_cast<uintptr_t>(parent.address()) | 1u; }
        bool HasParent() const { return (link & 1u) != 0; }
        Handle Parent() const { return Handle::from_address(reinterpret_cast<void*>(link & ~uintptr_t{1})); }
        // The task of the root this frame runs under (null before it is started).
        SequenceTask* Task() const {
            const promise_type* p = this;
            while (p->HasParent()) {
                p = &p->Parent().promise();
            }
            return reinterpret_cast<SequenceTask*>(p->link);
        }

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // The next-frame wait is checked here, where the frame is at hand, that it runs in a task (see
        // NextFrameAwaiter); every other awaitable passes through as it is.
        NextFrameAwaiter await_transform(NextFrameAwaiter wait) const;
        template <class A>
        A&& await_transform(A&& awaitable) const noexcept {
            return static_cast<A&&>(awaitable);
        }
    };

    // Awaiting a sequence starts it at once and resumes the caller when it ends.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        coro::coroutine_handle<> await_suspend(Handle caller) noexcept;
        void await_resume() const noexcept {}
    };

    Sequence() = default;
    explicit Sequence(Handle h) : m_Handle(h) {}
    Sequence(Sequence&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    Awaiter operator co_await() && noexcept { return Awaiter{m_Handle}; }
    Awaiter operator co_await() & noexcept { return Awaiter{m_Handle}; }

    Handle Release() { return std::exchange(m_Handle, {}); }
    bool IsValid() const { return static_cast<bool>(m_Handle); }

private:
    Handle m_Handle;
};

// What a suspended sequence is waiting for.
enum class WaitKind : uint8_t { None, NextFrame, Seconds, RealSeconds, Until };

// What a wait does when its sequence suspends: records itself on the sequence's own task (whichever
// World is current).
[[noreturn]] void FailWaitOutsideATask();

// The next frame: what most sequences wait for, so its awaiter carries nothing.
struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle) const noexcept {}  // checked before, by the promise (below)
    void await_resume() const noexcept {}
};

// A wait on scaled or real time.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0.0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

// A wait on a condition. The predicate stays in the awaiter, in the waiting coroutine's frame, and the
// task points at it: the common waits carry no std::function.
struct UntilAwaiter {
    std::function<bool()> predicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
inline NextFrameAwaiter NextFrame() {
    return {};
}
// Resumes in the first later frame where this much scaled time has passed since the wait began.
// A paused game (time scale 0) holds it.
inline WaitAwaiter Seconds(float s) {
    return {WaitKind::Seconds, static_cast<double>(s)};
}
// The same on unscaled (real) time: menus, fades and banners keep running while the game is paused.
inline WaitAwaiter RealSeconds(float s) {
    return {WaitKind::RealSeconds, static_cast<double>(s)};
}
// Resumes in the first later frame where the predicate holds (checked once per frame).
inline UntilAwaiter WaitUntil(std::function<bool()> predicate) {
    return {std::move(predicate)};
}

// One started sequence: the root coroutine (owned), the frame currently suspended in it, and what it
// waits for, in one cache line (64 bytes, from the SlabPool's line-aligned blocks, so that the tasks
// started one after another sit side by side).
//
// What the scheduler reads of a task once a frame costs a cache line per sequence, so a sequence that
// waits for the next frame again and again is never read: its waits record nothing, and the scheduler
// keeps its frame beside it in the every-frame list. Everything else a sequence does (another wait, a
// sequence awaited or ended, its own end, a stop while it runs) writes it down here and tells the
// scheduler to look (`SequenceScheduler::Look`).
struct SequenceTask : SlabAllocated {
    coro::coroutine_handle<> leaf;
    Sequence::Handle root;  // empty once the task has ended; its memory goes when the scheduler next meets it
    uint64_t id = 0;        // start order: what orders the tasks due in one frame
    int64_t waitFrame = 0;
    SequenceScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    union {
        double waitSeconds = 0.0;                // Seconds, RealSeconds
        const std::function<bool()>* predicate;  // Until: the awaiter's, in the waiting frame
    };
    uint32_t slot = 0;  // its index in the every-frame list, while there
    WaitKind wait = WaitKind::None;
    bool finished = false;
    // Where the task is: the scheduler frees it at once from the every-frame list, elsewhere when it
    // next meets it.
    enum class Place : uint8_t { None, EveryFrame, Queued, Elsewhere } place = Place::None;
};

inline SequenceTask* TaskOf(Sequence::Handle h) {
    SequenceTask* task = h.promise().Task();
    if (task == nullptr) {
        FailWaitOutsideATask();
    }
    return task;
}

// Records nothing: a sequence that suspends without telling its scheduler waits for the next frame. A
// frame runs only once started (its root then has a task) or awaited (it then has a parent), so an empty
// link is the one sign of a wait outside a task, read on the frame itself without walking to the root:
// this is the wait a sequence makes every frame.
inline NextFrameAwaiter Sequence::promise_type::await_transform(NextFrameAwaiter wait) const {
    if (link == 0) [[unlikely]] {
        FailWaitOutsideATask();
    }
    return wait;
}

// Names one started sequence, so that its owner can stop it. Empty when default-constructed.
struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace platform
