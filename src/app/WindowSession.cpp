/*
 * Ties an SDL window, its renderer and the rumble to a World and advances them a frame at a time.
 * Open creates the three and hooks them into the World, Frame pumps events, runs the optional
 * callbacks around one step, and Close unhooks and destroys them. m_Open guards both ends: Frame
 * refuses to run without a successful Open, and Close does nothing the second time.
 */
#include "app/WindowSession.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/AppOptions.h"
#include "app/StopSignal.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "platform/render/sdl/SdlRumble.h"
#include "platform/render/sdl/SdlWindow.h"
#include "platform/scene/World.h"
#include "platform/services/Haptics.h"
#include "platform/store/KeyValueStore.h"

namespace app {

namespace {

constexpr const char* kWindowIcon = "sprites/app/icon.svg";

}  // namespace

WindowSession::WindowSession(platform::World& world, const WindowOptions& options)
    : m_World(world), m_Options(options) {}

WindowSession::~WindowSession() {
    Close();
}

bool WindowSession::Open() {
    m_Window = std::make_unique<platform::SdlWindow>();
    std::string error;
    platform::SdlWindow::Options windowOptions;
    windowOptions.size = {std::max(1, m_Options.width), std::max(1, m_Options.height)};
    windowOptions.fullscreen = m_Options.fullscreen;
    windowOptions.vsync = m_Options.vsync;
    windowOptions.icon = m_World.contentDir() / kWindowIcon;
    if (!m_Window->Open(windowOptions, error)) {
        std::fprintf(stderr,
                     "rigrumble: cannot open the window: %s; run with --headless, or render a picture with "
                     "--screenshot FILE --frames N\n",
                     error.c_str());
        // m_Open is still false here, so Close will return early; the window is dropped at once
        // instead.
        m_Window.reset();
        return false;
    }
    m_Renderer = std::make_unique<platform::SdlRenderer>(m_Window->renderer());
    m_Rumble = std::make_unique<platform::SdlRumble>();
    platform::RenderSystem& drawing = platform::RenderSystem::Of(m_World);
    drawing.Attach(m_Renderer.get());
    m_World.haptics().SetBackend(m_Rumble->backend());
    m_Open = true;

    platform::Screen::Of(m_World).SetWindowSize(m_Window->pixelSize());
    // The window shows up with a drawn frame of the first scene (the boot title), never a blank one;
    // drawn again once shown, since a frame presented before that may not reach the screen.
    drawing.Draw();
    m_Window->Show();
    drawing.Draw();
    // The clock starts after the opening draws, so the time they took is not part of the first
    // step.
    m_Last = Clock::now();
    return true;
}

bool WindowSession::Frame() {
    // The count is compared before it is raised: with a limit of 3, three calls get past this line
    // and the fourth returns false.
    if (!m_Open || (m_Options.frames && m_Frame >= *m_Options.frames)) {
        return false;
    }
    ++m_Frame;
    // Events are pumped even during a replay, since quit, focus and background still matter; only
    // the input goes to m_Unheard, where the game does not see it.
    const platform::SdlWindow::Pumped pumped = m_Window->PumpEvents(
        m_Options.liveInput ? m_World.input() : m_Unheard, platform::Screen::Of(m_World));
    if (pumped.background) {
        // The player switched away (or the window was hidden): what is in memory goes to disk now.
        m_World.store().Save();
    }
    if (pumped.focus) {
        // Quiet in the background, back with the focus.
        m_World.audio().SetFocused(*pumped.focus);
    }
    // Comes after the save and focus handling, so a background notice pumped together with a quit
    // is still acted on.
    if (pumped.quit || StopSignal::Requested()) {
        return false;
    }
    if (m_Options.beforeFrame && !m_Options.beforeFrame()) {
        return false;
    }
    const auto now = Clock::now();
    float elapsed = std::chrono::duration<float>(now - m_Last).count();
    // Moved on before the step hook can replace the elapsed time, so the next frame is again
    // measured in real time from this one.
    m_Last = now;
    if (m_Options.step) {
        elapsed = m_Options.step(elapsed);
    }
    m_World.Step(elapsed);
    if (m_Options.afterFrame) {
        m_Options.afterFrame(elapsed);
    }
    // Runs after the step, so the window follows the input state this frame has just produced.
    m_Window->SyncTextInput(m_World.input());
    return true;
}

int WindowSession::targetFrameRate() const {
    return m_World.time().targetFrameRate();
}

void WindowSession::Background() {
    m_World.store().Save();
}

void WindowSession::Foreground() {
    // Restarting the clock keeps the time away out of the next frame's elapsed time.
    m_Last = Clock::now();
}

void WindowSession::Close() {
    if (!m_Open) {
        return;
    }
    // Cleared first, so a second call, such as the destructor's, returns at once. The World then
    // lets go of the rumble and renderer before they are destroyed, and the window goes last
    // because the renderer was built on the window's own.
    m_Open = false;
    m_World.haptics().SetBackend({});
    platform::RenderSystem::Of(m_World).Attach(nullptr);
    m_Rumble.reset();
    m_Renderer.reset();
    m_Window.reset();
}

}  // namespace app
