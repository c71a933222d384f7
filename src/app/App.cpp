#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "app/AutoplayRunner.h"
#include "app/HeadlessRunner.h"
#include "app/ReplayRunner.h"
#include "app/Replayer.h"
#include "app/ScreenshotRunner.h"
#include "app/SessionRecorder.h"
#include "app/Simulator.h"
#include "app/StopSignal.h"
#include "app/WindowRunner.h"
#include "app/WindowTools.h"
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

int RunIn(platform::World& world, const AppOptions& options, SessionRecorder* recorder) {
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
    // In the window the run is always recorded, so that F2 can write what led up to it.
    WindowTools tools(world, *recorder, options.scene, options.watchContent);
    WindowOptions window{options.windowWidth, options.windowHeight, options.fullscreen, true, options.frames};
    window.step = [&tools](float elapsed) { return tools.Step(elapsed); };
    window.afterFrame = [&tools](float) { tools.AfterFrame(); };
    if (options.autoplay) {
        // A person watches the bot play in the window.
        AutoplayRunner runner(world, *options.autoplay, stdout);
        window.beforeFrame = [&runner]() { return runner.BeforeFrame(); };
        window.afterFrame = [&runner, &tools](float step) {
            runner.AfterFrame(step);
            tools.AfterFrame();
        };
        const auto start = std::chrono::steady_clock::now();
        const int code = RunWindow(world, window);
        const int played =
            runner.Finish(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        return code != kExitDone ? code : played;
    }
    return RunWindow(world, window);
}

// Writes --record's file once the run is over: a failed write fails a run that succeeded.
int WriteRecording(const AppOptions& options, const SessionRecorder* recorder, int exitCode) {
    if (!options.record || recorder == nullptr) {
        return exitCode;
    }
    std::string error;
    if (!recorder->Write(*options.record, error)) {
        std::fprintf(stderr, "rigrumble: --record: %s\n", error.c_str());
        return exitCode == kExitDone ? kExitRuntimeError : exitCode;
    }
    return exitCode;
}

}  // namespace

// The scene goes first, so whatever it writes on its way out is in it (the World's own shutdown then
// finds nothing left to write). A run whose progress is not all on disk does not end as a success: there
// is no later save to catch up.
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
    content.errors = platform::CheckContent(options.contentDir, options.scene, content.documents,
                                            kGameStarters, &content.resources);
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
    // A recording that is not one stops the run before anything is read or written.
    std::optional<platform::Recording> recording;
    if (options.replay && !(recording = ReadRecording(*options.replay))) {
        return kExitBadArguments;
    }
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

    if (recording) {
        return RunReplay(options, *recording);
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

    // On the heap: in the browser the World outlives this function, in the frames the page drives.
    platform::WorldOptions worldOptions = MakeWorldOptions(options, seed, content.documents);
    worldOptions.resources = content.resources;
    auto owned = std::make_unique<platform::World>(std::move(worldOptions));
    platform::World& world = *owned;
    // One line to repeat this run with.
    world.logger().Info("Random seed " + std::to_string(seed) + " (--seed " + std::to_string(seed) +
                        " plays this run again)");
    // Made before the first scene wakes, so the save it notes is the one the run starts from.
    std::optional<SessionRecorder> recorder;
    const bool window = !options.headless && !options.screenshot;
    bool record = options.record.has_value() || window;
#ifdef __EMSCRIPTEN__
    // In the browser the window's frames run after this function has returned: no recorder lives so long.
    record = record && !window;
#endif
    if (record) {
        recorder.emplace(world, options.scene);
        if (!window) {
            recorder->events().NoteStep(Replayer::c_DefaultStep);
        }
    }
    if (!world.LoadSceneNow(options.scene)) {
        std::fprintf(stderr, "rigrumble: the scene \"%s\" could not be built from %s\n",
                     options.scene.c_str(), options.contentDir.string().c_str());
        return kExitContentErrors;
    }
#ifdef __EMSCRIPTEN__
    if (options.autoplay && !options.headless) {
        // The bot's window run loops in main, which a page cannot.
        std::fprintf(stderr, "rigrumble: --autoplay in the browser needs --headless\n");
        return kExitBadArguments;
    }
    if (window) {
        StartWindowInBrowser(std::move(owned),
                             WindowOptions{options.windowWidth, options.windowHeight, options.fullscreen,
                                           true, options.frames},
                             SaveAtExit);
        return kExitDone;
    }
#endif
    const int code = SaveAtExit(world, RunIn(world, options, recorder ? &*recorder : nullptr));
    return WriteRecording(options, recorder ? &*recorder : nullptr, code);
}

}  // namespace app
