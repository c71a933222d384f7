#pragma once

#include "app/AppOptions.h"

namespace app {

// Runs the game as the options say (headless, window, screenshot, content check); returns the exit code.
int Run(const AppOptions& options);

}  // namespace app
