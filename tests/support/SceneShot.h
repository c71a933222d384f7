#pragma once

#include <memory>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"

namespace platform {
class SdlRenderer;
}

namespace test {

class TestWorld;

// Draws two more frames of the World offscreen at 540x960 and writes the last one as `name`: into the
// folder $RR_SHOT_DIR when it is set (to look at), else into the World's data folder. Every label drawn
// in that frame, on the interface and in the world, is expected at 12 pixels or more (here and in
// ShootPicture).
void SceneShot(TestWorld& tw, const char* name);
// The smallest text a 540x960 screen shows.
inline constexpr int kSmallestReadablePixels = 12;

// The same as SceneShot, keeping the picture to be sampled (null, with a test failure, when no picture could be made).
std::unique_ptr<platform::SdlRenderer> ShootPicture(TestWorld& tw, const char* name);
// The picture's colour at a screen point (pixels, origin bottom-left, rounded to the nearest pixel);
// transparent black outside it.
platform::Color PixelAt(const platform::SdlRenderer& picture, platform::Vec2 at);
// Sum of the absolute differences of the red, green and blue parts.
float ColourDistance(platform::Color a, platform::Color b);

}  // namespace test
