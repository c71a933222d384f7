#include "app/App.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "app/StopSignal.h"
#include "platform/services/Logger.h"
#include "platform/store/KeyValueStore.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace {

using namespace std::chrono_literals;
using test::ReadFile;
using test::TempDir;

// Enough frames for the first (tutorial) match to end, headless, however its rounds fall: at most five
// rounds of a 60 s setup, a 40 s fight and the ending pause, at 60 frames a second.
constexpr int c_FramesToFinishAMatch = 33000;

// The game run as `rigrumble --headless [--frames N] [--autoplay M] --seed 5489 --data-dir DIR` would run
// it, in a child process: its console goes to "console.txt" beside the save.
class GameProcess {
public:
    GameProcess(const std::filesystem::path& dataDir, std::optional<int> frames,
                std::optional<int> autoplay = std::nullopt)
        : m_Console(dataDir / "console.txt") {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        m_Pid = fork();
        if (m_Pid == 0) {
            close(fds[0]);
            std::FILE* console = std::fopen(m_Console.c_str(), "w");
            dup2(fileno(console), STDOUT_FILENO);
            dup2(fileno(console), STDERR_FILENO);
            // What main does first of all.
            app::StopSignal::Install();
            const char ready = 1;
            if (write(fds[1], &ready, 1) != 1) {
                _exit(100);
            }
            app::AppOptions options;
            options.headless = true;
            options.frames = frames;
            options.autoplay = autoplay;
            options.dataDir = dataDir;
            options.contentDir = test::ContentDir();
            // The same game every time, whatever the machine.
            options.seed = 5489u;
            options.seedGiven = true;
            const int code = app::Run(options);
            // As returning from main would: the console's buffered lines are written.
            std::fflush(nullptr);
            _exit(code);
        }
        close(fds[1]);
        char ready = 0;
        EXPECT_EQ(read(fds[0], &ready, 1), 1);
        close(fds[0]);
    }
    ~GameProcess() {
        if (m_Pid > 0 && !m_Status) {
            kill(m_Pid, SIGKILL);
            waitpid(m_Pid, nullptr, 0);
        }
    }

    void Signal(int number) { ASSERT_EQ(kill(m_Pid, number), 0); }

    // The exit code, or 128 + the signal that ended it; -1 when it was still running after `timeout`
    // (and was killed).
    int Wait(std::chrono::milliseconds timeout = 60s) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        int status = 0;
        while (waitpid(m_Pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                kill(m_Pid, SIGKILL);
                waitpid(m_Pid, &status, 0);
                return *(m_Status = -1);
            }
            std::this_thread::sleep_for(5ms);
        }
        return *(m_Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    }

    std::string console() const { return ReadFile(m_Console); }

private:
    std::filesystem::path m_Console;
    pid_t m_Pid = -1;
    std::optional<int> m_Status;
};

// Waits until the game has sent "level_finished".
bool WaitForFinishedMatch(const std::filesystem::path& dataDir) {
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (ReadFile(dataDir / "analytics.jsonl").find("\"level_finished\"") == std::string::npos) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

struct Counts {
    int run;
    int win;
};
Counts SavedCounts(const std::filesystem::path& dataDir) {
    platform::Logger log{platform::LoggerOptions{.console = false}};
    platform::Logger::Scope scope{log};
    const platform::KeyValueStore store(dataDir / "save.db");
    return {store.GetInt("RunCount", 0), store.GetInt("WinCount", 0)};
}

// A save whose tutorial is marked done while its first step never ran: the first match starts at once,
// as for a new player, and plays on its own with nobody at the controls.
void WriteUnguidedSave(const std::filesystem::path& dataDir) {
    platform::Logger log{platform::LoggerOptions{.console = false}};
    platform::Logger::Scope scope{log};
    platform::KeyValueStore store(dataDir / "save.db");
    store.SetInt("TutoDone", 1);
    store.Save();
}

TEST(AppTest, AWonMatchIsOnDiskAtOnce) {
    TempDir dir;
    WriteUnguidedSave(dir.path());
    GameProcess game(dir.path(), std::nullopt);
    ASSERT_TRUE(WaitForFinishedMatch(dir.path()));
    std::this_thread::sleep_for(1s);
    game.Signal(SIGKILL);
    EXPECT_EQ(game.Wait(), 128 + SIGKILL);
    const Counts counts = SavedCounts(dir.path());
    EXPECT_EQ(counts.run, 1);
    // Nobody plays the headless match, so either side may win it now that both trucks are armed: the
    // saved win count follows the result the game reported.
    const bool won = ReadFile(dir.path() / "analytics.jsonl").find("\"won\":true") != std::string::npos;
    EXPECT_EQ(counts.win, won ? 1 : 0);
}

// A stop signal at any moment, start-up included, ends the run normally with its progress saved.
TEST(AppTest, AStopSignalIsACleanStop) {
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        for (const auto delay : {0ms, 3ms, 30ms, 300ms}) {
            SCOPED_TRACE(std::string(strsignal(number)) + " after " + std::to_string(delay.count()) + " ms");
            TempDir dir;
            GameProcess game(dir.path(), std::nullopt);
            std::this_thread::sleep_for(delay);
            game.Signal(number);
            EXPECT_EQ(game.Wait(), app::kExitDone) << game.console();
        }
    }
    TempDir dir;
    WriteUnguidedSave(dir.path());
    GameProcess game(dir.path(), std::nullopt);
    ASSERT_TRUE(WaitForFinishedMatch(dir.path()));
    game.Signal(SIGTERM);
    EXPECT_EQ(game.Wait(), app::kExitDone) << game.console();
    EXPECT_EQ(SavedCounts(dir.path()).run, 1);
}

// The first match of an autoplayed run, killed the moment the analytics say it finished: the save holds
// the match with everything it paid (the chest's shards too, though the chest was not opened yet).
TEST(AppTest, AKillRightAfterAMatchEndsKeepsTheMatchAndAllItPaid) {
    TempDir dir;
    GameProcess game(dir.path(), std::nullopt, 30);
    ASSERT_TRUE(WaitForFinishedMatch(dir.path()));
    game.Signal(SIGKILL);
    EXPECT_EQ(game.Wait(), 128 + SIGKILL);
    platform::Logger log{platform::LoggerOptions{.console = false}};
    platform::Logger::Scope scope{log};
    const platform::KeyValueStore store(dir.path() / "save.db");
    EXPECT_EQ(store.GetInt("RunCount", 0), 1);
    EXPECT_GT(store.GetInt("XP", 0) + store.GetInt("Player_Level", 0), 0);
    EXPECT_GT(store.GetInt("SoftCurrency", 0), 0);
    int shards = 0;
    for (const char* slot : {"Weapon_0", "Weapon_1", "Weapon_2"}) {
        shards += store.GetInt(store.GetString(slot, "") + "_ShardCount", 0);
    }
    EXPECT_GT(shards, 0);
}

// An autoplayed run stopped by a signal is done: its summary counts the matches the save holds, the one
// whose end screens were up included.
TEST(AppTest, AStoppedAutoplayExitsDoneCountingWhatTheSaveHolds) {
    for (const auto delay : {0ms, 20ms, 200ms}) {
        SCOPED_TRACE("SIGTERM " + std::to_string(delay.count()) + " ms after the first match");
        TempDir dir;
        GameProcess game(dir.path(), std::nullopt, 30);
        ASSERT_TRUE(WaitForFinishedMatch(dir.path()));
        std::this_thread::sleep_for(delay);
        game.Signal(SIGTERM);
        ASSERT_EQ(game.Wait(), app::kExitDone) << game.console();
        const int runs = SavedCounts(dir.path()).run;
        EXPECT_GE(runs, 1);
        EXPECT_NE(game.console().find("autoplay: " + std::to_string(runs) + " matches,"), std::string::npos)
            << game.console();
        EXPECT_NE(
            game.console().find("autoplay: stopped by signal 15 after " + std::to_string(runs) + " of 30"),
            std::string::npos)
            << game.console();
    }
}

// A save of ours (the store writes it), then changed by `sql`.
void WriteSave(const std::filesystem::path& file, const char* sql = nullptr) {
    {
        platform::Logger log{platform::LoggerOptions{.console = false}};
        platform::Logger::Scope scope{log};
        platform::KeyValueStore store(file);
        store.SetInt("SoftCurrency", 40);
        store.Save();
    }
    if (sql == nullptr) {
        return;
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A save that cannot be written: the run says so and does not exit as a success, and the file is
// left as it was.
TEST(AppTest, ARunThatCouldNotSaveExitsNonZero) {
    struct Case {
        const char* name;
        void (*fault)(const std::filesystem::path& dataDir);
        const char* said;
    };
    const Case cases[] = {
        {"kv is a view",
         [](const std::filesystem::path& dataDir) {
             WriteSave(dataDir / "save.db",
                       "CREATE TABLE kv_rows (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                       "INSERT INTO kv_rows SELECT * FROM kv; DROP TABLE kv;"
                       "CREATE VIEW kv AS SELECT key, value FROM kv_rows;");
         },
         "progress was not saved"},
        {"save.db-wal is a folder",
         [](const std::filesystem::path& dataDir) {
             WriteSave(dataDir / "save.db");
             std::filesystem::create_directory(dataDir / "save.db-wal");
         },
         "progress will not be saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.fault(dir.path());
        const std::string before = ReadFile(dir / "save.db");
        GameProcess game(dir.path(), c_FramesToFinishAMatch);
        EXPECT_EQ(game.Wait(), app::kExitRuntimeError) << game.console();
        EXPECT_NE(game.console().find(c.said), std::string::npos) << game.console();
        EXPECT_TRUE(ReadFile(dir / "save.db") == before);
    }
    TempDir dir;
    WriteUnguidedSave(dir.path());
    GameProcess game(dir.path(), c_FramesToFinishAMatch);
    EXPECT_EQ(game.Wait(), app::kExitDone) << game.console();
    EXPECT_EQ(SavedCounts(dir.path()).run, 1);
}

// A launch on a fresh data folder: the made-up player name it saved and the seed its log names.
struct FreshLaunch {
    std::string pseudo;
    std::string seedLine;
};
FreshLaunch LaunchFresh(std::optional<uint32_t> seed) {
    TempDir dir;
    app::AppOptions options;
    options.headless = true;
    options.frames = 2;
    options.dataDir = dir.path();
    options.contentDir = test::ContentDir();
    if (seed) {
        options.seed = *seed;
        options.seedGiven = true;
    }
    EXPECT_EQ(app::Run(options), app::kExitDone);
    const std::string log = ReadFile(dir / "rigrumble.log");
    const std::size_t at = log.find("Random seed ");
    platform::Logger quiet{platform::LoggerOptions{.console = false}};
    platform::Logger::Scope scope{quiet};
    const platform::KeyValueStore store(dir / "save.db");
    return {store.GetString("PlayerPseudo", ""),
            at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at)};
}

// Without --seed every launch is seeded afresh, so new players do not all share one name, and the log
// names the seed; with the same --seed a launch plays the same game.
TEST(AppTest, EachLaunchHasItsOwnSeedUnlessOneIsGiven) {
    std::set<std::string> pseudos, seedLines;
    for (int launch = 0; launch < 3; ++launch) {
        const FreshLaunch fresh = LaunchFresh(std::nullopt);
        EXPECT_TRUE(fresh.pseudo.starts_with("Player_")) << fresh.pseudo;
        EXPECT_FALSE(fresh.seedLine.empty());
        pseudos.insert(fresh.pseudo);
        seedLines.insert(fresh.seedLine);
    }
    // Four digits each: three launches share one name about once in 80 million.
    EXPECT_GT(pseudos.size(), 1u);
    EXPECT_EQ(seedLines.size(), 3u);

    const FreshLaunch first = LaunchFresh(7u), again = LaunchFresh(7u);
    EXPECT_EQ(first.pseudo, again.pseudo);
    EXPECT_EQ(first.seedLine, "Random seed 7 (--seed 7 plays this run again)");
    // The seed a run logged plays that run again.
    const FreshLaunch unseeded = LaunchFresh(std::nullopt);
    const std::string digits = unseeded.seedLine.substr(12, unseeded.seedLine.find(' ', 12) - 12);
    EXPECT_EQ(LaunchFresh(static_cast<uint32_t>(std::stoul(digits))).pseudo, unseeded.pseudo);
}

// A run killed while the first tutorial step is on screen: the next run plays that step again from its
// start, and what the save held before is still there.
TEST(AppTest, ARunKilledInTheFirstTutorialStepPlaysItAgain) {
    TempDir dir;
    {
        platform::Logger log{platform::LoggerOptions{.console = false}};
        platform::Logger::Scope scope{log};
        platform::KeyValueStore store(dir / "save.db");
        store.SetString("PlayerPseudo", "Rex");
        store.SetInt("SoftCurrency", 42);
        store.Save();
    }
    const auto started = [&] {
        return ReadFile(dir / "rigrumble.log").find("Tutorial step \"UseBlocks\" started") !=
               std::string::npos;
    };
    {
        GameProcess game(dir.path(), std::nullopt);
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (!started() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(5ms);
        }
        ASSERT_TRUE(started()) << game.console();
        // Well into the step: the game is paused half a second after it begins.
        std::this_thread::sleep_for(300ms);
        game.Signal(SIGKILL);
        EXPECT_EQ(game.Wait(), 128 + SIGKILL);
    }
    std::filesystem::remove(dir / "rigrumble.log");
    GameProcess again(dir.path(), 120);
    EXPECT_EQ(again.Wait(), app::kExitDone) << again.console();
    EXPECT_TRUE(started()) << again.console();
    platform::Logger log{platform::LoggerOptions{.console = false}};
    platform::Logger::Scope scope{log};
    const platform::KeyValueStore store(dir / "save.db");
    EXPECT_EQ(store.GetInt("TutoUseBlocks", 0), 0);
    EXPECT_EQ(store.GetString("PlayerPseudo", ""), "Rex");
    EXPECT_EQ(store.GetInt("SoftCurrency", 0), 42);
}

}  // namespace
