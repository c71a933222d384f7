#pragma once

#include <chrono>
#include <memory>

#include "app/WindowOptions.h"
#include "platform/input/Input.h"

namespace platform {
class World;
class SdlWindow;
class SdlRenderer;
class SdlRumble;
}  // namespace platform

namespace app {

// The World shown in an open window, one frame at a time: whoever owns the frame loop (a plain loop on
// the desktop, the browser's animation frames on the web) calls Frame until it says the run is over.
class WindowSession {
public:
    WindowSession(platform::World& world, const WindowOptions& options);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // Opens the window and shows the first scene drawn. False (after one line on stderr) when no window
    // can be opened.
    bool Open();
    // One frame: the window's events to the input, a step by the real time since the last frame, the
    // drawing. False once the window was closed, a stop was asked for or the frames are done.
    bool Frame();
    // The frame rate the game asks for (0: as the display goes).
    int targetFrameRate() const;
    // The tab or window went out of sight: what is in memory goes to disk now, and the time spent away
    // is not stepped when it comes back.
    void Background();
    void Foreground();
    // Lets go of the window (also on destruction).
    void Close();

private:
    using Clock = std::chrono::steady_clock;

    platform::World& m_World;
    WindowOptions m_Options;
    std::unique_ptr<platform::SdlWindow> m_Window;
    std::unique_ptr<platform::SdlRenderer> m_Renderer;
    std::unique_ptr<platform::SdlRumble> m_Rumble;
    platform::Input m_Unheard;  // the window's events while a replay drives the game
    Clock::time_point m_Last;
    int m_Frame = 0;
    bool m_Open = false;
};

}  // namespace app
