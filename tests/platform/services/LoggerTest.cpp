/*
 * Checks where a logger's lines end up: in memory, in a log file and on the console, and which
 * logger the static Log functions reach. Each test builds its own logger, usually with the console
 * off, and reads back the captured lines or the file. Tests that touch files work in a temporary
 * directory. The current logger belongs to a thread and is set either by nested scopes or
 * directly.
 */
#include "platform/services/Logger.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/services/CaptureSink.h"
#include "platform/services/Log.h"
#include "support/TempDir.h"

namespace platform {
namespace {

using Level = Logger::Level;
using test::ReadFile;
using test::TempDir;

TEST(LoggerTest, CapturesEachLineWithItsLevel) {
    Logger log(LoggerOptions{.console = false});
    log.Info("round 1 started");
    log.Warning("no weapon on slot 2");
    log.Error("content/Weapons/x.json: m_Key: expected text");
    const std::vector<Logger::LogLine> expected{
        {Level::Info, "round 1 started"},
        {Level::Warning, "no weapon on slot 2"},
        {Level::Error, "content/Weapons/x.json: m_Key: expected text"}};
    EXPECT_EQ(log.captured(), expected);
    EXPECT_TRUE(log.Contains("slot 2"));
    EXPECT_FALSE(log.Contains("slot 3"));
    log.ClearCaptured();
    EXPECT_TRUE(log.captured().empty());
    EXPECT_FALSE(log.Contains("slot 2"));
}

TEST(LoggerTest, WritesPlainLinesToTheLogFileAndKeepsThePreviousRun) {
    TempDir dir;
    {
        // The inner block ends this logger before the next one opens the same directory; the
        // second start then moves the first run's file to the ".1" name.
        Logger log(LoggerOptions{.dataDir = dir.path(), .console = false});
        log.Info("first run");
    }
    Logger log(LoggerOptions{.dataDir = dir.path(), .console = false});
    // The braces must come out unchanged: a message is plain text, not a format string.
    log.Info("hello {} world");
    log.Warning("careful");
    log.Error("broken");
    // Lines are flushed as they are written, so the file is complete while the logger lives.
    EXPECT_EQ(ReadFile(dir / "rigrumble.log"), "[info] hello {} world\n[warning] careful\n[error] broken\n");
    EXPECT_EQ(ReadFile(dir / "rigrumble.1.log"), "[info] first run\n");
}

TEST(LoggerTest, TheConsoleShowsWarningsAndErrorsUnlessAskedForEveryLine) {
    struct Case {
        LogLevel consoleLevel;
        const char* console;
    };
    // The level is a lower bound: Warning lets two of the three lines through, Info all three,
    // Error one.
    for (const Case& c : {Case{LogLevel::Warning, "[warning] careful\n[error] broken\n"},
                          Case{LogLevel::Info, "[info] hello\n[warning] careful\n[error] broken\n"},
                          Case{LogLevel::Error, "[error] broken\n"}}) {
        TempDir dir;
        // Capture begins before the logger exists and is read after it is destroyed, so all it
        // wrote to stderr is included.
        testing::internal::CaptureStderr();
        {
            Logger log(LoggerOptions{.dataDir = dir.path(), .console = true, .consoleLevel = c.consoleLevel});
            log.Info("hello");
            log.Warning("careful");
            log.Error("broken");
            // The log file and the captured lines keep everything, whatever the console shows.
            EXPECT_EQ(log.captured().size(), 3u);
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.console);
        EXPECT_EQ(ReadFile(dir / "rigrumble.log"), "[info] hello\n[warning] careful\n[error] broken\n");
    }
}

TEST(LoggerTest, UnwritableLogFileIsReportedAndCaptureGoesOn) {
    TempDir dir;
    // A directory under the log file's name makes opening the file fail.
    std::filesystem::create_directory(dir / "rigrumble.log");
    Logger log(LoggerOptions{.dataDir = dir.path(), .console = false});
    log.Info("still captured");
    ASSERT_EQ(log.captured().size(), 2u);
    // The failure is reported while the logger is constructed, so it comes before the test's own
    // line.
    EXPECT_EQ(log.captured()[0].level, Level::Error);
    EXPECT_TRUE(log.Contains((dir / "rigrumble.log").string() + ": cannot write the log file"));
    EXPECT_EQ(log.captured()[1].text, "still captured");
}

TEST(LoggerTest, FacadeWritesToTheCurrentLoggerOfThisThread) {
    Logger first(LoggerOptions{.console = false});
    Logger second(LoggerOptions{.console = false});
    {
        Logger::Scope outer(first);
        Log::Info("to first");
        {
            Logger::Scope inner(second);
            EXPECT_EQ(&Logger::Current(), &second);
            Log::Warning("to second");
        }
        // Leaving the inner scope makes first current again, so this line lands there and not in
        // second.
        Log::Error("first again");
        // Another thread has its own current logger: none, so the process console.
        std::thread([&first] { EXPECT_NE(&Logger::Current(), &first); }).join();
    }
    EXPECT_NE(&Logger::Current(), &first);
    EXPECT_NE(&Logger::Current(), &second);
    const std::vector<Logger::LogLine> firstLines{{Level::Info, "to first"}, {Level::Error, "first again"}};
    const std::vector<Logger::LogLine> secondLines{{Level::Warning, "to second"}};
    EXPECT_EQ(first.captured(), firstLines);
    EXPECT_EQ(second.captured(), secondLines);
}

TEST(LoggerTest, DestroyedCurrentLoggerIsNoLongerCurrent) {
    auto log = std::make_unique<Logger>(LoggerOptions{.console = false});
    Logger::SetCurrent(log.get());
    // Destruction must also clear the thread's current logger, or the next Log call would go
    // through a dangling pointer.
    log.reset();
    Log::Info("goes to the process console, not a dead logger");
    // The fallback logger captures lines too, which is what makes the redirected message visible
    // here.
    EXPECT_TRUE(Logger::Current().Contains("goes to the process console"));
}

}  // namespace
}  // namespace platform

TEST(LoggerTest, CaptureKeepsTheNewestLinesOfALongSession) {
    platform::Logger log(platform::LoggerOptions{.console = false});
    // Ten lines more than the capture holds, so the oldest must be dropped.
    const size_t total = platform::CaptureSink::kMaxLines + 10;
    for (size_t i = 0; i < total; ++i) {
        log.Info("line " + std::to_string(i));
    }
    EXPECT_LE(log.captured().size(), platform::CaptureSink::kMaxLines);
    EXPECT_EQ(log.captured().back().text, "line " + std::to_string(total - 1));
    EXPECT_NE(log.captured().front().text, "line 0");
}
