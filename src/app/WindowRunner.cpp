#include "app/WindowRunner.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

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

int RunOpenWindow(platform::World& world, const WindowOptions& options) {
    platform::SdlWindow window;
    std::string error;
    platform::SdlWindow::Options windowOptions;
    windowOptions.size = {std::max(1, options.width), std::max(1, options.height)};
    windowOptions.fullscreen = options.fullscreen;
    windowOptions.vsync = options.vsync;
    windowOptions.icon = world.contentDir() / kWindowIcon;
    if (!window.Open(windowOptions, error)) {
        std::fprintf(stderr,
                     "rigrumble: cannot open the window: %s; run with --headless, or render a picture with "
                     "--screenshot FILE --frames N\n",
                     error.c_str());
        return kExitRuntimeError;
    }
    platform::SdlRenderer renderer(window.renderer());
    platform::SdlRumble rumble;
    platform::RenderSystem& drawing = platform::RenderSystem::Of(world);
    drawing.Attach(&renderer);
    world.haptics().SetBackend(rumble.backend());

    platform::Screen& screen = platform::Screen::Of(world);
    screen.SetWindowSize(window.pixelSize());
    // The window shows up with a drawn frame of the first scene (the boot title), never a blank one;
    // drawn again once shown, since a frame presented before that may not reach the screen.
    drawing.Draw();
    window.Show();
    drawing.Draw();

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    platform::Input unheard;  // the window's events while a replay drives the game
    for (int frame = 0; !options.frames || frame < *options.frames; ++frame) {
        const platform::SdlWindow::Pumped pumped =
            window.PumpEvents(options.liveInput ? world.input() : unheard, screen);
        if (pumped.background) {
            // The player switched away (or the window was hidden): what is in memory goes to disk now.
            world.store().Save();
        }
        if (pumped.focus) {
            // Quiet in the background, back with the focus.
            world.audio().SetFocused(*pumped.focus);
        }
        if (pumped.quit || StopSignal::Requested()) {
            break;
        }
        if (options.beforeFrame && !options.beforeFrame()) {
            break;
        }
        const auto now = Clock::now();
        float elapsed = std::chrono::duration<float>(now - last).count();
        last = now;
        if (options.step) {
            elapsed = options.step(elapsed);
        }
        world.Step(elapsed);
        if (options.afterFrame) {
            options.afterFrame(elapsed);
        }
        window.SyncTextInput(world.input());
        // Hold the frame rate the game asked for; vsync alone may run faster on high-rate screens.
        if (const int fps = world.time().targetFrameRate(); fps > 0) {
            std::this_thread::sleep_until(now + std::chrono::duration<double>(1.0 / fps));
        }
    }

    world.haptics().SetBackend({});
    drawing.Attach(nullptr);
    return kExitDone;
}

}  // namespace

int RunWindow(platform::World& world, const WindowOptions& options) {
    world.audio().OpenDevice();
    const int code = RunOpenWindow(world, options);
    world.audio().CloseDevice();
    // With the window, its renderer and the rumble gone, SDL lets go of the rest (its session bus
    // connection among them), which quitting the subsystems one by one keeps.
    SDL_Quit();
    return code;
}

}  // namespace app
