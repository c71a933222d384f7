#pragma once

#include <cstdint>
#include <memory>

#include "app/AppOptions.h"
#include "platform/content/ContentDocuments.h"
#include "platform/content/ContentErrors.h"
#include "platform/scene/World.h"

namespace app {

// Runs the game as the options say (headless, window, screenshot, content check); returns the exit code.
int Run(const AppOptions& options);

// The seed of this launch: the one --seed gave, else a fresh random one (written to the log).
uint32_t LaunchSeed(const AppOptions& options);

// The content of a run, read once: every file checked the way the game uses it, and the files as parsed,
// for the World that plays them. Reading it again after the files changed reads them anew.
struct CheckedContent {
    platform::ContentErrors errors;
    std::shared_ptr<platform::ContentDocuments> documents;
    // What the check loaded, when it found nothing wrong: the World plays from it.
    std::shared_ptr<platform::Resources> resources;
};
CheckedContent ReadContent(const AppOptions& options);

// The World settings the options ask for, seeded with `seed`, building from `documents` when given.
platform::WorldOptions MakeWorldOptions(const AppOptions& options, uint32_t seed,
                                        std::shared_ptr<platform::ContentDocuments> documents = nullptr);

// The last save of a run (the scene goes first, so what it writes on its way out is in it): `exitCode`,
// or 1 when a run that succeeded could not save its progress.
int SaveAtExit(platform::World& world, int exitCode);

}  // namespace app
