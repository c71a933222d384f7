#include "app/HeadlessRunner.h"

#include "app/StopSignal.h"
#include "platform/scene/World.h"

namespace app {

int RunHeadless(platform::World& world, const AppOptions& options) {
    constexpr float kStep = 1.0f / 60.0f;
    // Without --frames it runs until stopped by a signal, which ends the run normally.
    for (int i = 0; !StopSignal::Requested() && (!options.frames || i < *options.frames); ++i) {
        world.Step(kStep);
    }
    return kExitDone;
}

}  // namespace app
