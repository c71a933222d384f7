#pragma once

#include <SDL2/SDL.h>

#include <string>

#include "platform/math/Vec2Int.h"
#include "platform/render/sdl/SdlHandles.h"

namespace platform {

class Input;

// The game's window: resizable, high-DPI aware, with an accelerated renderer (vsync on request) or,
// where the machine has none, the software one. It turns SDL's events into Input calls: the left mouse
// button (and touches, which SDL reports as the mouse) is the pointer, in drawable pixels with y up;
// keys and typed text go through as they are.
class SdlWindow {
public:
    struct Options {
        std::string title = "Rig Rumble";
        Vec2Int size{540, 960};
        bool fullscreen = false;
        bool vsync = true;
    };

    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window. False with `error` set when there is no display or no renderer; a machine
    // without a display (SDL falls back to its offscreen driver) counts as none unless SDL_VIDEODRIVER
    // asks for that driver.
    bool Open(const Options& options, std::string& error);

    // Feeds this frame's events to `input`; false once the window was asked to close.
    bool PumpEvents(Input& input);
    // Opens or closes text entry to match `input.textInputActive()`.
    void SyncTextInput(const Input& input);

    SDL_Window* window() const { return m_Window.get(); }
    SDL_Renderer* renderer() const { return m_Renderer.get(); }
    bool accelerated() const { return m_Accelerated; }
    // The drawable size in pixels.
    Vec2Int pixelSize() const;

private:
    // A window position (points, y down) in drawable pixels with y up.
    struct Point {
        float x;
        float y;
    };
    Point ToPixels(int x, int y) const;

    bool m_VideoStarted = false;
    SdlWindowPtr m_Window;
    SdlRendererPtr m_Renderer;
    bool m_Accelerated = false;
    bool m_TextInput = false;
};

}  // namespace platform
