#pragma once

#include "app/AppOptions.h"

namespace platform {
class World;
}

namespace app {

// Steps the World with a fixed 1/60 s step, as fast as the machine goes: --frames N frames, or until the
// process is stopped. The World saves when it is destroyed.
int RunHeadless(platform::World& world, const AppOptions& options);

}  // namespace app
