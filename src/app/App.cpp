#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "app/AutoplayRunner.h"
#include "app/HeadlessRunner.h"
#include "app/ScreenshotRunner.h"
#include "app/Simulator.h"
#include "app/StopSignal.h"
#include "app/WindowRunner.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/ContentErrors.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/services/Logger.h"
#include "platform/store/KeyValueStore.h"

namespace app {

namespace {

// Prints every content problem, one line each; true when there were any.
bool ReportContentErrors(const platform::ContentErrors& errors) {
    for (const std::string& line : errors.lines()) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    return !errors.empty();
}

int RunIn(platform::World& world, const AppOptions& options) {
    if (options.screenshot) {
        return RunScreenshot(world, *options.screenshot, *options.frames, options.windowWidth,
                             options.windowHeight);
    }
    if (options.autoplay && options.headless) {
        return AutoplayRunner::RunHeadless(world, *options.autoplay, options.frames, options.audioOut);
    }
    if (options.headless) {
        return RunHeadless(world, options);
    }
    if (options.autoplay) {
        // A person watches the bot play in the window.
        AutoplayRunner runner(world, *options.autoplay, stdout);
        WindowOptions window{options.windowWidth, options.windowHeight, options.fullscreen, true,
                             options.frames};
        window.beforeFrame = [&runner]() { return runner.BeforeFrame(); };
        window.afterFrame = [&runner](float step) { runner.AfterFrame(step); };
        const auto start = std::chrono::steady_clock::now();
        const int code = RunWindow(world, window);
        const int played =
            runner.Finish(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        return code != kExitDone ? code : played;
    }
    return RunWindow(world, WindowOptions{options.windowWidth, options.windowHeight, options.fullscreen, true,
                                          options.frames});
}

// The last save of the run. The scene goes first, so whatever it writes on its way out is in it (the
// World's own shutdown then finds nothing left to write). A run whose progress is not all on disk does
// not end as a success: there is no later save to catch up.
int SaveAtExit(platform::World& world, int exitCode) {
    {
        platform::WorldScope scope(world);
        world.scene().DestroyAll();
    }
    if (!world.store().SaveAtExit() && exitCode == kExitDone) {
        return kExitRuntimeError;
    }
    return exitCode;
}

}  // namespace

uint32_t LaunchSeed(const AppOptions& options) {
    if (options.seedGiven) {
        return options.seed;
    }
    // Each launch plays its own game: the first name, opponents and pieces differ from run to run.
    std::random_device device;
    return static_cast<uint32_t>(device());
}

CheckedContent ReadContent(const AppOptions& options) {
    CheckedContent content;
    content.documents = std::make_shared<platform::ContentDocuments>();
    content.errors = platform::CheckContent(options.contentDir, options.scene, content.documents);
    return content;
}

platform::WorldOptions MakeWorldOptions(const AppOptions& options, uint32_t seed,
                                        std::shared_ptr<platform::ContentDocuments> documents) {
    platform::WorldOptions wo;
    wo.contentDir = options.contentDir;
    wo.documents = std::move(documents);
    wo.dataDir = options.dataDir;
    wo.remoteConfigFile = options.remoteConfig;
    wo.verboseConsole = options.verbose;
    wo.seed = seed;
    return wo;
}

int Run(const AppOptions& options) {
    // Before anything else, so that a stop at any moment of start-up is a clean stop.
    StopSignal::Install();
    // The game refuses to start half-configured: every content file is checked first, and the World then
    // builds from the files the check parsed.
    const CheckedContent content = ReadContent(options);
    const platform::ContentErrors& errors = content.errors;
    if (options.checkContent) {
        if (ReportContentErrors(errors)) {
            std::fprintf(stderr, "rigrumble: %zu content problem(s) in %s\n", errors.size(),
                         options.contentDir.string().c_str());
            return kExitContentErrors;
        }
        std::printf("rigrumble: content is fine (%s)\n", options.contentDir.string().c_str());
        return kExitDone;
    }
    if (ReportContentErrors(errors)) {
        std::fprintf(stderr, "rigrumble: refusing to start with %zu content problem(s); see above\n",
                     errors.size());
        return kExitContentErrors;
    }

    const uint32_t seed = LaunchSeed(options);
    if (options.simulate) {
        Simulator::Options so;
        so.players = *options.simulate;
        so.matches = options.matches;
        so.threads =
            options.threads.value_or(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
        so.seed = seed;
        so.contentDir = options.contentDir;
        so.outDir = options.outDir;
        return Simulator::Run(so);
    }

    platform::World world(MakeWorldOptions(options, seed, content.documents));
    // One line to repeat this run with.
    world.logger().Info("Random seed " + std::to_string(seed) + " (--seed " + std::to_string(seed) +
                        " plays this run again)");
    if (!world.LoadSceneNow(options.scene)) {
        std::fprintf(stderr, "rigrumble: the scene \"%s\" could not be built from %s\n",
                     options.scene.c_str(), options.contentDir.string().c_str());
        return kExitContentErrors;
    }
    return SaveAtExit(world, RunIn(world, options));
}

}  // namespace app
