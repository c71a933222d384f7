#include "app/StopSignal.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace app {

namespace {

volatile std::sig_atomic_t g_Signal = 0;

extern "C" void OnStopSignal(int number) {
    g_Signal = number;
}

}  // namespace

void StopSignal::Install() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted reads and writes carry on; the loop sees the flag at the next frame.
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(number, &action, nullptr);
    }
}

bool StopSignal::Requested() {
    return g_Signal != 0;
}

int StopSignal::Number() {
    return g_Signal;
}

}  // namespace app
