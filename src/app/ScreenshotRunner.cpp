/*
 * Attaches an offscreen renderer to the World for the length of a stepping loop, then saves what
 * that renderer holds, unless a stop signal came in.
 */
#include "app/ScreenshotRunner.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/AppOptions.h"
#include "app/StopSignal.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "platform/scene/World.h"

namespace app {

int RunScreenshot(platform::World& world, const std::filesystem::path& file, int frames, int width,
                  int height, const std::function<float()>& beforeFrame) {
    std::string error;
    std::unique_ptr<platform::SdlRenderer> renderer =
        platform::SdlRenderer::CreateOffscreen({width, height}, error);
    if (!renderer) {
        std::fprintf(stderr, "rigrumble: %s\n", error.c_str());
        return kExitRuntimeError;
    }
    platform::Screen::Of(world).SetWindowSize({width, height});
    platform::RenderSystem& drawing = platform::RenderSystem::Of(world);
    drawing.Attach(renderer.get());
    constexpr float kStep = 1.0f / 60.0f;
    int stepped = 0;
    for (; stepped < std::max(1, frames) && !StopSignal::Requested(); ++stepped) {
        // Without a callback the frame steps the fixed kStep; with one, the callback runs first
        // and its result is the step.
        world.Step(beforeFrame ? beforeFrame() : kStep);
    }
    // Must come before every return below: the renderer is a local that dies with this function,
    // while the World belongs to the caller and would keep a dangling pointer.
    drawing.Attach(nullptr);
    // Tested again after the loop, so a signal that arrives during the last frame also leaves the
    // file unwritten.
    if (StopSignal::Requested()) {
        std::fprintf(stderr, "rigrumble: stopped by signal %d after %d of %d frames; no screenshot written\n",
                     StopSignal::Number(), stepped, std::max(1, frames));
        return kExitRuntimeError;
    }
    if (!renderer->SaveScreenshot(file.string(), error)) {
        std::fprintf(stderr, "rigrumble: %s\n", error.c_str());
        return kExitRuntimeError;
    }
    std::printf("rigrumble: wrote %s (%dx%d, %d frames)\n", file.string().c_str(), width, height,
                std::max(1, frames));
    return kExitDone;
}

}  // namespace app
