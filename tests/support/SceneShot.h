#pragma once

namespace test {

class TestWorld;

// Draws two more frames of the World offscreen at 540x960 and writes the last one as `name`: into the
// folder $RR_SHOT_DIR when it is set (to look at), else into the World's data folder. Every label drawn
// in that frame, on the interface and in the world, is expected at 12 pixels or more.
void SceneShot(TestWorld& tw, const char* name);

// The smallest text a 540x960 screen shows.
inline constexpr int kSmallestReadablePixels = 12;

}  // namespace test
