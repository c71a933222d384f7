#pragma once

#include "app/AppOptions.h"

namespace platform {
class World;
}

namespace app {

// Steps the World with a fixed 1/60 s step, as fast as the machine goes: --frames N frames, or until a
// stop signal (StopSignal). The app makes the last save.
int RunHeadless(platform::World& world, const AppOptions& options);

}  // namespace app
