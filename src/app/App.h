#pragma once

#include <cstdint>

#include "app/AppOptions.h"
#include "platform/scene/World.h"

namespace app {

// Runs the game as the options say (headless, window, screenshot, content check); returns the exit code.
int Run(const AppOptions& options);

// The seed of this launch: the one --seed gave, else a fresh random one (written to the log).
uint32_t LaunchSeed(const AppOptions& options);

// The World settings the options ask for, seeded with `seed`.
platform::WorldOptions MakeWorldOptions(const AppOptions& options, uint32_t seed);

// The last save of a run (the scene goes first, so what it writes on its way out is in it): `exitCode`,
// or 1 when a run that succeeded could not save its progress.
int SaveAtExit(platform::World& world, int exitCode);

}  // namespace app
