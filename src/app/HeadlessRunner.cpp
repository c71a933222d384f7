/*
 * Runs the World in a plain loop with no frame pacing, capturing sound along the way if asked, and
 * lets a failed sound file change the exit code.
 */
#include "app/HeadlessRunner.h"

#include <cstdio>
#include <optional>
#include <string>

#include "app/StopSignal.h"
#include "platform/audio/WavRecorder.h"
#include "platform/scene/World.h"

namespace app {

int RunHeadless(platform::World& world, const AppOptions& options) {
    constexpr float kStep = 1.0f / 60.0f;
    // Without --frames it runs until stopped by a signal, which ends the run normally.
    std::optional<platform::WavRecorder> recorder;
    if (options.audioOut) {
        recorder.emplace(*options.audioOut);
    }
    for (int i = 0; !StopSignal::Requested() && (!options.frames || i < *options.frames); ++i) {
        world.Step(kStep);
        // One capture per step, of the same length, ties the sound to game time and not to the
        // clock: 600 frames stand for 10 s.
        if (recorder) {
            recorder->Capture(world.audio(), kStep);
        }
    }
    return FinishAudio(recorder, kExitDone);
}

int FinishAudio(const std::optional<platform::WavRecorder>& recorder, int code) {
    std::string error;
    if (recorder && !recorder->Finish(error)) {
        std::fprintf(stderr, "rigrumble: --audio-out: %s\n", error.c_str());
        // An earlier failure keeps its own code.
        return code == kExitDone ? kExitRuntimeError : code;
    }
    return code;
}

}  // namespace app
