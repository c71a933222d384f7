#pragma once

#include "app/AppOptions.h"
#include "platform/scene/World.h"

namespace app {

// Runs the game as the options say (headless, window, screenshot, content check); returns the exit code.
int Run(const AppOptions& options);

// The World settings the options ask for.
platform::WorldOptions MakeWorldOptions(const AppOptions& options);

}  // namespace app
