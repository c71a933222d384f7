#include "app/AutoplayRunner.h"

#include <gtest/gtest.h>

#include <string>

#include "app/App.h"
#include "platform/services/Logger.h"
#include "platform/store/KeyValueStore.h"
#include "support/ContentCopy.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace {

using test::ReadFile;
using test::TempDir;

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

int RunBot(const std::filesystem::path& dataDir, int matches, uint32_t seed) {
    app::AppOptions options;
    options.headless = true;
    options.autoplay = matches;
    options.seed = seed;
    options.seedGiven = true;
    options.dataDir = dataDir;
    options.contentDir = test::ContentDir();
    return app::Run(options);
}

// The bot plays two whole matches through the pointer alone, from a fresh save: the first is the guided
// one, and the menu before the second teaches the upgrade. The save and the analytics hold what the
// game says about them, and the same seed plays the same matches.
TEST(AutoplayRunnerTest, TwoWholeMatchesFromAFreshSaveTheSameForTheSameSeed) {
    TempDir first;
    TempDir second;
    ASSERT_EQ(RunBot(first.path(), 2, 7), app::kExitDone);
    ASSERT_EQ(RunBot(second.path(), 2, 7), app::kExitDone);

    const std::string analytics = ReadFile(first.path() / "analytics.jsonl");
    EXPECT_EQ(Count(analytics, "\"level_started\""), 2);
    EXPECT_EQ(Count(analytics, "\"level_finished\""), 2);
    EXPECT_EQ(analytics, ReadFile(second.path() / "analytics.jsonl"));

    platform::Logger log{platform::LoggerOptions{.console = false}};
    platform::Logger::Scope scope{log};
    const platform::KeyValueStore store(first.path() / "save.db");
    EXPECT_EQ(store.GetInt("RunCount", 0), 2);
    EXPECT_EQ(store.GetInt("WinCount", 0), Count(analytics, "\"won\":true"));
    // Through the end screen and the chest: rewards and shards were given, the deck is saved.
    EXPECT_GT(store.GetInt("XP", 0), 0);
    EXPECT_GT(store.GetInt("SoftCurrency", 0), 0);
    int shards = 0;
    int levels = 0;
    for (const char* slot : {"Weapon_0", "Weapon_1", "Weapon_2"}) {
        const std::string weapon = store.GetString(slot, "");
        EXPECT_FALSE(weapon.empty()) << slot;
        shards += store.GetInt(weapon + "_ShardCount", 0);
        levels += store.GetInt(weapon + "_Level", 0);
    }
    EXPECT_GT(shards, 0);
    // Both tutorial steps played to their end, and the upgrade step's one upgrade is the only one.
    EXPECT_EQ(store.GetInt("TutoUseBlocks", 0), 1);
    EXPECT_EQ(store.GetInt("TutoUpgrade", 0), 1);
    EXPECT_EQ(store.GetInt("TutoDone", 0), 1);
    EXPECT_EQ(levels, 1);
}

// A bot with nothing to press gives up after its frames, naming the screen, and the run fails.
TEST(AutoplayRunnerTest, NothingToPressIsStuckAfterItsFramesNamingTheScreen) {
    test::TestWorld t;
    app::AutoplayRunner runner(t.world(), 1, nullptr);
    int frames = 0;
    while (runner.BeforeFrame()) {
        t.Step();
        ++frames;
    }
    EXPECT_TRUE(runner.stuck());
    EXPECT_EQ(frames, app::AutoplayRunner::c_StuckFrames - 1);
    EXPECT_NE(runner.StuckLine().find("phase none (no game scene), buttons up: none"), std::string::npos)
        << runner.StuckLine();
    EXPECT_EQ(runner.Finish(1.0), app::kExitRuntimeError);
}

// The chest screen's prefab without its components: its buttons are up from the start, over the round
// setup, and do nothing when pressed. The bot presses them again and again and gives up after its frames
// all the same, naming the screen, however busy it kept (it used to wait for ever).
TEST(AutoplayRunnerTest, AScreenWhoseButtonsDoNothingIsStuckAfterItsFrames) {
    const test::ContentCopy content;
    content.Edit("prefabs/ui/ChestOpeningView.json",
                 [](nlohmann::json& prefab) { prefab["components"] = nlohmann::json::array(); });
    test::TestWorld t(test::TestWorld::Options{.contentDir = content.dir()});
    ASSERT_TRUE(t.LoadScene("Game"));
    app::AutoplayRunner runner(t.world(), 1, nullptr);
    constexpr int kMostFrames = 60 * 60 * 30;
    int frames = 0;
    while (runner.BeforeFrame() && frames < kMostFrames) {
        t.Step();
        ++frames;
    }
    EXPECT_TRUE(runner.stuck());
    const std::string line = runner.StuckLine();
    EXPECT_NE(line.find("frames with nothing changing on screen, in match 1: phase ROUND_SETUP"),
              std::string::npos)
        << line;
    EXPECT_NE(line.find("Open/Button"), std::string::npos) << line;
    EXPECT_EQ(runner.Finish(1.0), app::kExitRuntimeError);
}

}  // namespace
