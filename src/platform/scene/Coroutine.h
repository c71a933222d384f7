#pragma once

// The coroutine library under one name: `coro::coroutine_handle`, `coro::suspend_always`. Standard
// libraries that predate C++20's <coroutine> (the web build's libc++) carry the same types in
// <experimental/coroutine>, which the compiler then uses for co_await.
#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace platform::coro
#else
#include <experimental/coroutine>
namespace platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace platform::coro
#endif
