/*
 * Plays a recording back in a World of its own. ReadRecording loads and parses the file; RunReplay
 * writes the recorded starting save into a scratch folder, makes a World on that folder with the
 * recorded seed, screen size and scene, and steps it. A screenshot run, a headless loop or a
 * window drives the frames, and in each the Replayer's BeforeFrame supplies the step length. The
 * order matters: the save must be on disk before the World is made, and the scene loaded before
 * the first step.
 */
#include "app/ReplayRunner.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/App.h"
#include "app/ContentReloader.h"
#include "app/Replayer.h"
#include "app/ScreenshotRunner.h"
#include "app/StopSignal.h"
#include "app/Version.h"
#include "app/WindowRunner.h"
#include "platform/content/ContentHash.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/scene/World.h"
#include "platform/services/Logger.h"
#include "platform/store/KeyValueStore.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Far beyond any run's recording; a bigger file is not one.
constexpr std::uintmax_t kMaxRecordingBytes = 64u << 20;

// The scratch data folder: --out DIR (which must hold no save yet), else a new temporary one.
std::optional<fs::path> ScratchFolder(const AppOptions& options) {
    std::error_code ec;
    if (options.outGiven) {
        // WriteSave sets the recorded keys and removes none, so values from an older save could
        // stay and change the replay.
        if (fs::exists(options.outDir / "save.db", ec)) {
            std::fprintf(stderr, "rigrumble: --out %s already holds a save; a replay starts from its own\n",
                         options.outDir.string().c_str());
            return std::nullopt;
        }
        fs::create_directories(options.outDir, ec);
        return options.outDir;
    }
    std::string pattern = (fs::temp_directory_path(ec) / "rigrumble-replay-XXXXXX").string();
    // mkdtemp needs a writable buffer: it replaces the six X's in place, so afterwards `pattern`
    // holds the real folder name.
    if (mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "rigrumble: cannot make a scratch folder for the replay in %s\n",
                     fs::temp_directory_path(ec).string().c_str());
        return std::nullopt;
    }
    return fs::path(pattern);
}

// The recording's starting save, written where the replay's World will open it.
bool WriteSave(const fs::path& file, const platform::Recording& recording) {
    // No World exists yet at this point, so the store gets a logger made here. Declared first, it
    // is destroyed last and outlives the store.
    platform::Logger log{platform::LoggerOptions{.console = true}};
    platform::Logger::Scope scope{log};
    platform::KeyValueStore store(file);
    for (const platform::Recording::SaveValue& s : recording.save) {
        if (const int* i = std::get_if<int>(&s.value)) {
            store.SetInt(s.key, *i);
        } else if (const float* f = std::get_if<float>(&s.value)) {
            store.SetFloat(s.key, *f);
        } else {
            // What is neither int nor float must be a string; std::get would throw on a further
            // type added to the variant.
            store.SetString(s.key, std::get<std::string>(s.value));
        }
    }
    return store.SaveAtExit();
}

}  // namespace

std::optional<platform::Recording> ReadRecording(const fs::path& file) {
    std::error_code ec;
    // A file of exactly 67,108,864 bytes still passes. If the size cannot be read, file_size
    // returns the largest possible value, so the file is refused here as well.
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) > kMaxRecordingBytes) {
        std::fprintf(stderr, "rigrumble: --replay: %s is not a recording (%s)\n", file.string().c_str(),
                     fs::is_regular_file(file, ec) ? "over 64 MiB" : "not a file");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened. An empty file marks only `text` as failed, so it
    // goes on to Parse as an empty string.
    if (!in) {
        std::fprintf(stderr, "rigrumble: --replay: cannot read %s\n", file.string().c_str());
        return std::nullopt;
    }
    std::string error;
    std::optional<platform::Recording> recording = platform::Recording::Parse(text.str(), error);
    if (!recording) {
        std::fprintf(stderr, "rigrumble: --replay: %s: %s\n", file.string().c_str(), error.c_str());
    }
    return recording;
}

int RunReplay(const AppOptions& options, const platform::Recording& recording) {
    const std::string hash = platform::ContentHash(options.contentDir);
    // A mismatch only warns, and the replay goes ahead with the content at hand.
    if (hash != recording.contentHash || recording.version != kVersion) {
        std::fprintf(stderr,
                     "rigrumble: warning: %s was recorded with version %s and content %s, this is version %s "
                     "with content %s: the replay may play differently\n",
                     options.replay->string().c_str(), recording.version.c_str(),
                     recording.contentHash.c_str(), kVersion, hash.c_str());
    }
    const std::optional<fs::path> scratch = ScratchFolder(options);
    if (!scratch || !WriteSave(*scratch / "save.db", recording)) {
        return kExitRuntimeError;
    }
    AppOptions run = options;
    // Changed in a copy: `options` keeps what the user gave, while the World saves into the
    // scratch folder and not into the usual data folder.
    run.dataDir = *scratch;
    run.remoteConfig.reset();
    platform::World world(MakeWorldOptions(run, recording.seed));
    world.logger().Info("Replaying " + options.replay->string() + " (seed " + std::to_string(recording.seed) +
                        ", " + std::to_string(recording.endFrame) + " frames)");
    platform::Screen::Of(world).SetWindowSize(recording.screen);
    if (!world.LoadSceneNow(recording.scene)) {
        std::fprintf(stderr, "rigrumble: the scene \"%s\" of the recording could not be built from %s\n",
                     recording.scene.c_str(), options.contentDir.string().c_str());
        return kExitContentErrors;
    }
    // No recorder here, so Apply notes nothing: the Replayer is handed the reloader to repeat the
    // swaps already in the recording.
    ContentReloader reloader(world, recording.scene, nullptr);
    Replayer replayer(world, recording, &reloader);
    platform::RenderSystem::Of(world).debugOverlay().SetShowPointer(true);
    const int width = options.windowGiven ? options.windowWidth : recording.screen.x;
    const int height = options.windowGiven ? options.windowHeight : recording.screen.y;

    int code = kExitDone;
    if (options.screenshot) {
        // This branch needs options.frames to hold a value, since it is read without a test.
        code = RunScreenshot(world, *options.screenshot, *options.frames, width, height,
                             [&replayer]() { return replayer.BeforeFrame(); });
    } else if (options.headless) {
        // Ends at whichever comes first: the recording's end, a stop signal or the frame limit.
        // With --frames 100, a recording of 500 frames stops after 100 steps.
        for (int i = 0;
             !replayer.done() && !StopSignal::Requested() && (!options.frames || i < *options.frames); ++i) {
            world.Step(replayer.BeforeFrame());
        }
    } else {
        float step = Replayer::c_DefaultStep;
        WindowOptions window{width, height, options.fullscreen, true, options.frames};
        window.liveInput = false;
        // Both callbacks share `step` by reference: beforeFrame stores the recorded length and the
        // step callback returns it, ignoring the time the window passes in. So beforeFrame has to
        // run first in each frame; until it has, the default step applies.
        window.beforeFrame = [&]() {
            if (replayer.done()) {
                return false;
            }
            step = replayer.BeforeFrame();
            return true;
        };
        window.step = [&step](float) { return step; };
        code = RunWindow(world, window);
    }
    // All three ways of running meet here, so a run that ended with an error code still reaches
    // the last save; the early returns above do not.
    code = SaveAtExit(world, code);
    // The scratch folder is left in place, and this line tells the user where it is. Frame and end
    // differ when the replay was cut short.
    std::printf("rigrumble: replayed %s to frame %lld of %lld; its analytics and save are in %s\n",
                options.replay->string().c_str(), static_cast<long long>(world.time().frame()),
                static_cast<long long>(recording.endFrame), scratch->string().c_str());
    return code;
}

}  // namespace app
