#pragma once

#include <functional>
#include <optional>

namespace platform {
class World;
}

namespace app {

// How the window opens.
struct WindowOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool vsync = true;
    // Closes by itself after this many frames (--frames); none runs until the window is closed.
    std::optional<int> frames;
    // Before each frame (the autoplay bot's input); returning false closes the window.
    std::function<bool()> beforeFrame;
    // After each frame, with the time it stepped.
    std::function<void(float)> afterFrame;
    // The time a frame steps, from the real time elapsed (a recording notes it, a replay replaces it);
    // none steps the real time.
    std::function<float(float)> step;
    // The window's pointer and keys reach the game; off while a replay feeds it instead.
    bool liveInput = true;
};

// Runs the World in a window until it is closed (or for its frames): each frame feeds the window's events to
// the World's input, steps it by the real time elapsed, and draws it. Haptics rumble a game controller when
// one is attached. Returns the exit code: 0 when the window was closed, 1 (after one line on stderr) when no
// window can be opened, such as on a machine without a display.
int RunWindow(platform::World& world, const WindowOptions& options);

}  // namespace app
