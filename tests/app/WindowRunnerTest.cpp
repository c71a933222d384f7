#include "app/WindowRunner.h"

#include <gtest/gtest.h>

#include "app/AppOptions.h"
#include "match/GameManager.h"
#include "platform/audio/Audio.h"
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

// No sound card at all, whether SDL is told there is none or its driver fails to open: the window
// plays on (the boot scene hands over, the menu's music runs in the mixer), and says so in one line.
TEST(WindowRunnerTest, WithoutASoundDeviceItPlaysAndSaysSoOnce) {
    for (const char* driver : {"dummy", "no-such-sound-driver"}) {
        const test::ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
        const test::ScopedEnv audio{"SDL_AUDIODRIVER", driver};
        test::TestWorld tw;
        ASSERT_TRUE(tw.LoadScene("Boot"));
        app::WindowOptions options;
        options.vsync = false;
        options.frames = 30;
        EXPECT_EQ(app::RunWindow(tw.world(), options), app::kExitDone) << driver;
        EXPECT_NE(game::GameManager::Instance(tw.world()), nullptr) << driver;
        EXPECT_NE(tw.world().audio().mixer().music(), nullptr) << driver;
        int warnings = 0;
        for (const platform::Logger::LogLine& line : tw.logLines()) {
            if (line.text.find("sound device") != std::string::npos) {
                ++warnings;
                EXPECT_EQ(line.level, platform::Logger::Level::Warning) << line.text;
            }
        }
        EXPECT_EQ(warnings, 1) << driver;
    }
}

}  // namespace
