#pragma once

#include <optional>

#include "app/AppOptions.h"
#include "platform/audio/WavRecorder.h"

namespace platform {
class World;
}

namespace app {

// Steps the World with a fixed 1/60 s step, as fast as the machine goes: --frames N frames, or until a
// stop signal (StopSignal). The app makes the last save.
int RunHeadless(platform::World& world, const AppOptions& options);
// Writes the --audio-out file, if any: `code`, or 1 (after one line naming the file) when it could not.
int FinishAudio(const std::optional<platform::WavRecorder>& recorder, int code);

}  // namespace app
