#pragma once

#include <filesystem>
#include <functional>

namespace platform {
class World;
}

namespace app {

// Steps the World `frames` times (at least once) at a fixed 1/60 s, drawing every frame into an offscreen
// software renderer of `width` × `height` pixels, and writes the last frame to `file` as a PNG. Needs no
// display. Returns the exit code: 0 when the picture was written, 1 (after one line on stderr) when not.
// `beforeFrame`, when given, runs before each frame and returns the time it steps (a replay).
int RunScreenshot(platform::World& world, const std::filesystem::path& file, int frames, int width,
                  int height, const std::function<float()>& beforeFrame = {});

}  // namespace app
