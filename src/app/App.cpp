#include "app/App.h"

#include <cstdio>

#include "platform/scene/World.h"

namespace app {

int Run(const AppOptions& options) {
    platform::WorldOptions wo;
    wo.contentDir = options.contentDir;
    wo.dataDir = options.dataDir;
    wo.seed = options.seed;
    platform::World world(wo);
    if (options.frames) {
        for (int i = 0; i < *options.frames; ++i) {
            world.Step(1.0f / 60.0f);
        }
    }
    return kExitDone;
}

}  // namespace app
