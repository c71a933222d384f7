#pragma once

#include <functional>
#include <optional>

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

}  // namespace app
