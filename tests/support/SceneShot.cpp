/*
 * Renders a TestWorld to a picture file through app::RunScreenshot and fails the running test if
 * that goes wrong.
 */
#include "support/SceneShot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/ScreenshotRunner.h"
#include "support/TestWorld.h"

namespace test {

void SceneShot(TestWorld& tw, const char* name) {
    const char* dir = std::getenv("RR_SHOT_DIR");
    const std::filesystem::path file = (dir != nullptr ? std::filesystem::path(dir) : tw.dataDir()) / name;
    std::filesystem::create_directories(file.parent_path());
    // A fatal failure returns from this function only; the calling test carries on.
    ASSERT_EQ(app::RunScreenshot(tw.world(), file, 2, 540, 960), 0);
    EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace test
