/*
 * Opens a window on SDL's dummy driver, pushes one synthetic event at a time into SDL's queue, and
 * checks that PumpEvents turns those that cost the player's attention into a flag that
 * TakeWentToBackground reads and clears.
 */
#include "platform/render/sdl/SdlWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/input/Input.h"

namespace platform {
namespace {

// Losing the player's attention is a save point: the window reports it once per time it happens.
TEST(SdlWindowTest, GoingToTheBackgroundIsReportedOnce) {
    // The dummy driver opens windows without a display (and without GPU drivers).
    struct DummyVideo {
        DummyVideo() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
        ~DummyVideo() { unsetenv("SDL_VIDEODRIVER"); }
    } dummyVideo;
    // The guard object is declared before the window, so the variable is set before Open runs and,
    // as locals die in reverse order, is cleared only after the window is gone.
    SdlWindow window;
    std::string error;
    if (!window.Open({}, error)) {
        GTEST_SKIP() << "no window here: " << error;
    }
    Input input;
    struct Case {
        const char* name;
        Uint32 type;
        Uint8 windowEvent;
        bool background;
    };
    const Case cases[] = {
        {"focus lost", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, true},
        {"hidden", SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, true},
        {"minimised", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true},
        {"app to the background", SDL_APP_WILLENTERBACKGROUND, 0, true},
        {"focus gained", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, false},
        {"moved", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED, false},
    };
    // Opening a window can queue events of its own, so they are pumped and the flag taken once
    // here, or they could count towards the first case.
    window.PumpEvents(input);
    window.TakeWentToBackground();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Event event{};
        event.type = c.type;
        event.window.windowID = SDL_GetWindowID(window.window());
        event.window.event = c.windowEvent;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        EXPECT_TRUE(window.PumpEvents(input));
        EXPECT_EQ(window.TakeWentToBackground(), c.background);
        // Nothing is pumped between the two takes, so a second true would mean that reading does
        // not clear the flag.
        EXPECT_FALSE(window.TakeWentToBackground());
    }
}

}  // namespace
}  // namespace platform
