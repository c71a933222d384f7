// Work spread over a few threads, the caller's among them, where the build has threads.
#pragma once

#include <functional>

namespace platform {

// Whether this build can start threads (a web build without threads cannot).
inline constexpr bool kThreads =
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    false;
#else
    true;
#endif

// `job(0)` on the calling thread and `job(1)` … `job(count - 1)` each on a thread of its own, returning
// when all have; where the build has no threads, all of them in turn on the caller.
void RunOnThreads(int count, const std::function<void(int)>& job);

}  // namespace platform
