#include "app/WindowRunner.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <thread>

#include "app/AppOptions.h"
#include "app/WindowSession.h"
#include "platform/audio/Audio.h"
#include "platform/scene/World.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/store/BrowserStorage.h"
#endif

namespace app {

int RunWindow(platform::World& world, const WindowOptions& options) {
    world.audio().OpenDevice();
    int code = kExitRuntimeError;
    {
        WindowSession session(world, options);
        if (session.Open()) {
            code = kExitDone;
            for (;;) {
                const auto start = std::chrono::steady_clock::now();
                if (!session.Frame()) {
                    break;
                }
                // Hold the frame rate the game asked for; vsync alone may run faster on high-rate screens.
                if (const int fps = session.targetFrameRate(); fps > 0) {
                    std::this_thread::sleep_until(start + std::chrono::duration<double>(1.0 / fps));
                }
            }
        }
    }
    world.audio().CloseDevice();
    // With the window, its renderer and the rumble gone, SDL lets go of the rest (its session bus
    // connection among them), which quitting the subsystems one by one keeps.
    SDL_Quit();
    return code;
}

#ifdef __EMSCRIPTEN__

namespace {

// Everything the browser's frames touch, on the heap: the function that started them has long returned.
struct BrowserRun {
    std::unique_ptr<platform::World> world;
    std::unique_ptr<WindowSession> session;
    std::function<int(platform::World&, int)> finish;
};

void EndBrowserRun(BrowserRun* run, int code) {
    emscripten_cancel_main_loop();
    emscripten_set_visibilitychange_callback(nullptr, false, nullptr);
    run->session.reset();
    run->world->audio().CloseDevice();
    run->finish(*run->world, code);
    delete run;
    platform::BrowserStorage::Persist();
}

void BrowserFrame(void* arg) {
    auto* run = static_cast<BrowserRun*>(arg);
    if (!run->session->Frame()) {
        EndBrowserRun(run, kExitDone);
    }
}

// A hidden tab saves at once (the browser may drop it without another frame) and steps nothing while away.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* arg) {
    auto* run = static_cast<BrowserRun*>(arg);
    if (event->hidden) {
        run->session->Background();
        emscripten_pause_main_loop();
    } else {
        run->session->Foreground();
        emscripten_resume_main_loop();
    }
    return EM_FALSE;
}

}  // namespace

void StartWindowInBrowser(std::unique_ptr<platform::World> world, const WindowOptions& options,
                          std::function<int(platform::World&, int)> finish) {
    auto* run = new BrowserRun{std::move(world), nullptr, std::move(finish)};
    run->world->audio().OpenDevice();
    run->session = std::make_unique<WindowSession>(*run->world, options);
    if (!run->session->Open()) {
        EndBrowserRun(run, kExitRuntimeError);
        return;
    }
    emscripten_set_visibilitychange_callback(run, false, OnVisibility);
    // The page's animation frames pace the loop (0: the display's rate); main returns, the page lives on.
    emscripten_set_main_loop_arg(BrowserFrame, run, 0, false);
}

#endif

}  // namespace app
