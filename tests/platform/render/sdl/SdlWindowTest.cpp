#include "platform/render/sdl/SdlWindow.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "support/ScopedEnv.h"
#include "support/TestWorld.h"

namespace {

// SDL's dummy video driver stands in for a display; the window counts it as one when asked to.
class SdlWindowTest : public ::testing::Test {
protected:
    static void PushButton(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }

    test::ScopedEnv driver{"SDL_VIDEODRIVER", "dummy"};
    test::TestWorld tw;
};

TEST_F(SdlWindowTest, OpensWithItsIconAndMinimumAndGivesThePointerInPlayColumnPixels) {
    platform::SdlWindow window;
    platform::SdlWindow::Options options;
    options.size = {1200, 700};
    options.vsync = false;
    options.icon = test::ContentDir() / "sprites/app/icon.svg";
    std::string error;
    ASSERT_TRUE(window.Open(options, error)) << error;
    EXPECT_FALSE(tw.Logged("window icon"));
    int w = 0, h = 0;
    SDL_GetWindowMinimumSize(window.window(), &w, &h);
    EXPECT_EQ(w, 270);
    EXPECT_EQ(h, 480);
    EXPECT_NE(SDL_GetWindowFlags(window.window()) & SDL_WINDOW_HIDDEN, 0u);  // until its first frame
    window.Show();
    EXPECT_EQ(SDL_GetWindowFlags(window.window()) & SDL_WINDOW_HIDDEN, 0u);

    // A press at the column's top-left pixel (window point x = 403, y = 0 from the top) and a release
    // on the left bar.
    platform::Screen& screen = platform::Screen::Of(tw.world());
    platform::Input& input = tw.world().input();
    PushButton(SDL_MOUSEBUTTONDOWN, 403, 0);
    PushButton(SDL_MOUSEBUTTONUP, 10, 350);
    const platform::SdlWindow::Pumped pumped = window.PumpEvents(input, screen);
    EXPECT_FALSE(pumped.quit);
    EXPECT_EQ(screen.playColumn(), (platform::RectInt{403, 0, 394, 700}));
    input.BeginFrame();
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_EQ(input.pointerPosition(), (platform::Vec2{0.5f, 699.5f}));
    input.BeginFrame();
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_EQ(input.pointerPosition(), (platform::Vec2{-392.5f, 349.5f}));

    // Losing the focus is a moment to save and to go quiet; getting it back brings the sound back;
    // closing ends the run.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    const platform::SdlWindow::Pumped lost = window.PumpEvents(input, screen);
    EXPECT_TRUE(lost.background);
    EXPECT_EQ(lost.focus, std::optional<bool>(false));
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&focus);
    const platform::SdlWindow::Pumped gained = window.PumpEvents(input, screen);
    EXPECT_FALSE(gained.background);
    EXPECT_EQ(gained.focus, std::optional<bool>(true));
    EXPECT_EQ(window.PumpEvents(input, screen).focus, std::nullopt);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_TRUE(window.PumpEvents(input, screen).quit);
}

// A screenshot of a window reads back the whole window, bars included, not just the play column.
TEST_F(SdlWindowTest, AScreenshotOfALetterboxedWindowHoldsTheWholeWindow) {
    platform::SdlWindow window;
    platform::SdlWindow::Options options;
    options.size = {1000, 600};
    options.vsync = false;
    std::string error;
    ASSERT_TRUE(window.Open(options, error)) << error;
    platform::SdlRenderer renderer(window.renderer());
    const platform::RectInt column = platform::Screen::PlayColumnOf(renderer.targetSize());
    ASSERT_LT(column.width, 1000);
    renderer.BeginFrame(platform::Color::White(), column, platform::Color::Black());
    renderer.EndFrame();
    const auto file = tw.dataDir() / "window.png";
    ASSERT_TRUE(renderer.SaveScreenshot(file.string(), error)) << error;
    SDL_Surface* saved = IMG_Load(file.string().c_str());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->w, 1000);
    EXPECT_EQ(saved->h, 600);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(saved, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* px = static_cast<const Uint8*>(rgba->pixels);
    const auto red = [&](int x, int y) { return px[y * rgba->pitch + x * 4]; };
    EXPECT_EQ(red(5, 100), 0);                              // a bar
    EXPECT_EQ(red(column.x + column.width / 2, 100), 255);  // the column
    EXPECT_EQ(red(column.x + column.width + 5, 100), 0);    // the other bar
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(saved);
}

TEST_F(SdlWindowTest, AnUnreadableIconIsOneWarningAndTheWindowStillOpens) {
    platform::SdlWindow window;
    platform::SdlWindow::Options options;
    options.vsync = false;
    options.icon = tw.dataDir() / "missing.png";
    std::string error;
    ASSERT_TRUE(window.Open(options, error)) << error;
    EXPECT_TRUE(tw.Logged("missing.png: cannot read the window icon"));
}

}  // namespace
