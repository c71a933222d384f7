#include "app/WindowRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "app/AppOptions.h"
#include "app/StopSignal.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "platform/render/sdl/SdlRumble.h"
#include "platform/render/sdl/SdlWindow.h"
#include "platform/scene/World.h"
#include "platform/services/Haptics.h"

namespace app {

int RunWindow(platform::World& world, const WindowOptions& options) {
    platform::SdlWindow window;
    std::string error;
    platform::SdlWindow::Options windowOptions;
    windowOptions.size = {std::max(1, options.width), std::max(1, options.height)};
    windowOptions.fullscreen = options.fullscreen;
    windowOptions.vsync = options.vsync;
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

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!StopSignal::Requested() && window.PumpEvents(world.input())) {
        platform::Screen::Of(world).SetPixelSize(window.pixelSize());
        const auto now = Clock::now();
        const float elapsed = std::chrono::duration<float>(now - last).count();
        last = now;
        world.Step(elapsed);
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

}  // namespace app
