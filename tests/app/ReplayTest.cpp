#include "app/ReplayRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/App.h"
#include "app/AutoplayRunner.h"
#include "app/SessionRecorder.h"
#include "platform/services/Logger.h"
#include "platform/store/KeyValueStore.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;

app::AppOptions Headless(const fs::path& dataDir) {
    app::AppOptions options;
    options.headless = true;
    options.seed = 7;
    options.seedGiven = true;
    options.dataDir = dataDir;
    options.contentDir = test::ContentDir();
    return options;
}

int Record(const fs::path& dataDir, int matches, const fs::path& file) {
    app::AppOptions options = Headless(dataDir);
    options.autoplay = matches;
    options.record = file;
    return app::Run(options);
}

int Replay(const fs::path& file, const fs::path& scratch) {
    app::AppOptions options = Headless({});
    options.seedGiven = false;
    options.replay = file;
    options.outDir = scratch;
    options.outGiven = true;
    return app::Run(options);
}

std::vector<platform::KeyValueStore::Pair> StorePairs(const fs::path& dataDir) {
    platform::Logger log{platform::LoggerOptions{.console = false}};
    platform::Logger::Scope scope{log};
    return platform::KeyValueStore(dataDir / "save.db").Pairs();
}

// The bot's matches, recorded, play again headless to the same analytics lines and the same final save:
// from a fresh save through the guided first match and the Game scene's reload for the second, then
// from the save those left (the recording carries it). A whole match records in a few kilobytes.
TEST(ReplayTest, RecordedBotMatchesReplayToTheSameAnalyticsAndSave) {
    TempDir played;
    TempDir files;
    ASSERT_EQ(Record(played.path(), 2, files / "first.txt"), app::kExitDone);
    TempDir firstReplay;
    ASSERT_EQ(Replay(files / "first.txt", firstReplay / "scratch"), app::kExitDone);
    const std::string analytics = ReadFile(played / "analytics.jsonl");
    EXPECT_NE(analytics.find("\"level_finished\""), std::string::npos);
    EXPECT_EQ(ReadFile(firstReplay / "scratch/analytics.jsonl"), analytics);
    const auto firstSave = StorePairs(played.path());
    EXPECT_EQ(StorePairs(firstReplay / "scratch"), firstSave);
    EXPECT_LT(fs::file_size(files / "first.txt"), 2u * 100u * 1024u);

    // The same save played on: the recording starts from what the first run left.
    fs::remove(played / "analytics.jsonl");
    ASSERT_EQ(Record(played.path(), 1, files / "second.txt"), app::kExitDone);
    const std::string recording = ReadFile(files / "second.txt");
    EXPECT_NE(recording.find("save \"RunCount\" int 2\n"), std::string::npos);
    EXPECT_LT(recording.size(), 100u * 1024u);
    TempDir secondReplay;
    ASSERT_EQ(Replay(files / "second.txt", secondReplay / "scratch"), app::kExitDone);
    EXPECT_EQ(ReadFile(secondReplay / "scratch/analytics.jsonl"), ReadFile(played / "analytics.jsonl"));
    EXPECT_EQ(StorePairs(secondReplay / "scratch"), StorePairs(played.path()));
    EXPECT_NE(StorePairs(played.path()), firstSave);
}

// A scene loaded from outside the game (the autoplay runner's own reload) is in the recording, and the
// replay loads it at the same frame: it ends as the live run did.
TEST(ReplayTest, ASceneLoadedFromOutsideTheGameReplaysAtItsFrame) {
    TempDir played;
    TempDir files;
    {
        platform::WorldOptions wo = app::MakeWorldOptions(Headless(played.path()), 7);
        wo.logToConsole = false;
        platform::World world(wo);
        app::SessionRecorder recorder(world, "Boot");
        recorder.events().NoteStep(1.0f / 60.0f);
        ASSERT_TRUE(world.LoadSceneNow("Boot"));
        app::AutoplayRunner runner(world, 1, nullptr);
        for (int frame = 0; runner.BeforeFrame(); ++frame) {
            if (frame == 200) {  // in the middle of the first round's setup
                world.LoadScene("Game");
                recorder.events().NoteScene("Game");
            }
            world.Step(1.0f / 60.0f);
        }
        ASSERT_FALSE(runner.stuck());
        ASSERT_EQ(app::SaveAtExit(world, app::kExitDone), app::kExitDone);
        std::string error;
        ASSERT_TRUE(recorder.Write(files / "reload.txt", error)) << error;
    }
    EXPECT_NE(ReadFile(files / "reload.txt").find("\n200 scene \"Game\"\n"), std::string::npos);
    TempDir replayed;
    ASSERT_EQ(Replay(files / "reload.txt", replayed / "scratch"), app::kExitDone);
    EXPECT_EQ(ReadFile(replayed / "scratch/analytics.jsonl"), ReadFile(played / "analytics.jsonl"));
    EXPECT_EQ(StorePairs(replayed / "scratch"), StorePairs(played.path()));
}

// A replay in the window (SDL's dummy video driver here) plays at the recording's pace to the same save
// and analytics as the headless run it came from.
TEST(ReplayTest, AReplayInTheWindowEndsAsTheRecordedRun) {
    const test::ScopedEnv driver{"SDL_VIDEODRIVER", "dummy"};
    TempDir played;
    TempDir files;
    app::AppOptions options = Headless(played.path());
    options.autoplay = 1;
    options.frames = 240;  // cut short: the bot's run then fails, and its recording is written all the same
    options.record = files / "short.txt";
    testing::internal::CaptureStdout();
    EXPECT_EQ(app::Run(options), app::kExitRuntimeError);
    testing::internal::GetCapturedStdout();
    TempDir replayed;
    app::AppOptions replay = Headless({});
    replay.headless = false;
    replay.replay = files / "short.txt";
    replay.outDir = replayed / "scratch";
    replay.outGiven = true;
    ASSERT_EQ(app::Run(replay), app::kExitDone);
    EXPECT_EQ(ReadFile(replayed / "scratch/analytics.jsonl"), ReadFile(played / "analytics.jsonl"));
    EXPECT_EQ(StorePairs(replayed / "scratch"), StorePairs(played.path()));
}

// A recording made with other content or another version plays anyway, after one warning line.
TEST(ReplayTest, OtherContentOrAnotherVersionIsOneWarningLine) {
    TempDir files;
    std::ofstream(files / "old.txt")
        << "rigrumble-recording 1\nversion \"0.0.1\"\nseed 7\ncontent 0000000000000000\n"
           "scene \"Boot\"\nscreen 540 960\nevents\n0 step 0.016666668\nend 5\n";
    testing::internal::CaptureStderr();
    EXPECT_EQ(Replay(files / "old.txt", files / "scratch"), app::kExitDone);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("rigrumble: warning: " + (files / "old.txt").string() +
                            " was recorded with version 0.0.1 and content 0000000000000000, this is version ",
                        0),
              0u)
        << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_TRUE(fs::exists(files / "scratch/save.db"));
}

// A hand-edited recording that is not right stops the run with exit 2 before anything is written: no
// scratch folder, no save, no log.
TEST(ReplayTest, AMalformedRecordingStopsBeforeAnythingIsWritten) {
    TempDir files;
    std::ofstream(files / "bad.txt") << "rigrumble-recording 1\nseed 7\nevents\nend 3\n";
    testing::internal::CaptureStderr();
    EXPECT_EQ(Replay(files / "bad.txt", files / "scratch"), app::kExitBadArguments);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "rigrumble: --replay: " + (files / "bad.txt").string() +
                       ": line 3: the events begin before the header's \"version\" line\n");
    EXPECT_FALSE(fs::exists(files / "scratch"));
}

}  // namespace
