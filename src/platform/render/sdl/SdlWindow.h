#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/math/Vec2.h"
#include "platform/math/Vec2Int.h"
#include "platform/render/sdl/SdlHandles.h"

namespace platform {

class Input;
class Screen;

// The game's window: resizable down to a minimum size, high-DPI aware, with the game's icon and an
// accelerated renderer (vsync on request) or, where the machine has none, the software one. It opens
// hidden, so the first thing a player sees is a drawn frame (Show). It turns SDL's events into Input
// calls: the left mouse button (and touches, which SDL reports as the mouse) is the pointer, in the
// screen's pixels (the play column's, y up); keys and typed text go through as they are.
class SdlWindow {
public:
    struct Options {
        std::string title = "Rig Rumble";
        Vec2Int size{540, 960};
        // The smallest size (in points) a player can shrink it to.
        Vec2Int minimumSize{270, 480};
        // An image file SDL_image reads (PNG, SVG); empty or unreadable leaves SDL's default icon.
        std::filesystem::path icon;
        bool fullscreen = false;
        bool vsync = true;
    };

    // What one PumpEvents saw besides input.
    struct Pumped {
        bool quit = false;          // the window was asked to close
        bool background = false;    // it lost the focus or was hidden or minimised: a moment to save
        std::optional<bool> focus;  // the focus was lost (false) or came back (true), the last of the batch
    };

    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window, hidden. False with `error` set when there is no display or no renderer; a
    // machine without a display (SDL falls back to its offscreen driver) counts as none unless
    // SDL_VIDEODRIVER asks for that driver. An icon that cannot be read is one warning line.
    bool Open(const Options& options, std::string& error);
    // Shows the window (once its first frame is drawn).
    void Show();

    // Feeds this frame's events to `input`, with pointer positions in `screen`'s pixels; a resize
    // refits `screen` at once, so later events of the same batch land in the new play column.
    Pumped PumpEvents(Input& input, Screen& screen);
    // Opens or closes text entry to match `input.textInputActive()`.
    void SyncTextInput(const Input& input);

    SDL_Window* window() const { return m_Window.get(); }
    SDL_Renderer* renderer() const { return m_Renderer.get(); }
    bool accelerated() const { return m_Accelerated; }
    // The drawable size in pixels.
    Vec2Int pixelSize() const;

private:
    // A window position (points, y down) in drawable pixels with y up.
    Vec2 ToPixels(int x, int y) const;
    void SetIcon(const std::filesystem::path& file);

    bool m_VideoStarted = false;
    SdlWindowPtr m_Window;
    SdlRendererPtr m_Renderer;
    bool m_Accelerated = false;
    bool m_TextInput = false;
};

}  // namespace platform
