#include "app/HeadlessRunner.h"

#include <atomic>
#include <csignal>

#include "platform/scene/World.h"

namespace app {

namespace {
std::atomic<bool> g_StopRequested{false};
extern "C" void OnStopSignal(int) {
    g_StopRequested = true;
}
}  // namespace

int RunHeadless(platform::World& world, const AppOptions& options) {
    constexpr float kStep = 1.0f / 60.0f;
    // Without --frames it runs until interrupted; an interrupt still ends normally, so the World saves.
    g_StopRequested = false;
    auto previousInt = std::signal(SIGINT, OnStopSignal);
    auto previousTerm = std::signal(SIGTERM, OnStopSignal);
    for (int i = 0; !g_StopRequested && (!options.frames || i < *options.frames); ++i) {
        world.Step(kStep);
    }
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    return kExitDone;
}

}  // namespace app
