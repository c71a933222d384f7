#include "app/WindowRunner.h"

#include <gtest/gtest.h>

#include "app/AppOptions.h"
#include "match/GameManager.h"
#include "platform/render/Screen.h"
#include "support/ScopedEnv.h"
#include "support/TestWorld.h"

namespace {

// A windowed run on SDL's dummy video driver: --frames closes it by itself, after the boot scene has
// handed over to the game, with the screen fitted to the window's play column.
TEST(WindowRunnerTest, RunsItsFramesFromTheBootSceneInTheWindowsPlayColumn) {
    const test::ScopedEnv driver{"SDL_VIDEODRIVER", "dummy"};
    test::TestWorld tw;
    ASSERT_TRUE(tw.LoadScene("Boot"));
    app::WindowOptions options;
    options.width = 1200;
    options.height = 700;
    options.vsync = false;
    options.frames = 3;
    EXPECT_EQ(app::RunWindow(tw.world(), options), app::kExitDone);
    EXPECT_EQ(tw.world().time().frame(), 3);
    EXPECT_NE(game::GameManager::Instance(tw.world()), nullptr);
    EXPECT_EQ(platform::Screen::Of(tw.world()).playColumn(), (platform::RectInt{403, 0, 394, 700}));
}

}  // namespace
