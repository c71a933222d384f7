/*
 * Runs numbered jobs side by side, or in turn where threads are unavailable.
 */
#include "platform/services/Threads.h"

#include <thread>
#include <vector>

namespace platform {

void RunOnThreads(int count, const std::function<void(int)>& job) {
    if constexpr (!kThreads) {
        for (int t = 0; t < count; ++t) {
            job(t);
        }
    } else {
        std::vector<std::thread> others;
        // Starts at 1: a count of 3 makes two threads while the caller runs job 0.
        for (int t = 1; t < count; ++t) {
            others.emplace_back(job, t);
        }
        if (count > 0) {
            job(0);
        }
        for (std::thread& other : others) {
            other.join();
        }
    }
}

}  // namespace platform
