#pragma once

namespace test {

class TestWorld;

// Draws two more frames of the World offscreen at 540x960 and writes the last one as `name`: into the
// folder $RR_SHOT_DIR when it is set (to look at), else into the World's data folder.
void SceneShot(TestWorld& tw, const char* name);

}  // namespace test
