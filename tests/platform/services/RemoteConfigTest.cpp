/*
 * Feeds RemoteConfig files of different kinds and checks what it serves after Tick. Construction
 * alone reads nothing into view: until a Tick has accepted the file, IsReady is false and
 * GetString gives the caller's default. A file is taken whole or not at all, and a rejected one
 * leaves a single log line however often Tick runs. The fixture supplies the folder for the files
 * and a logger that captures those lines.
 */
#include "platform/services/RemoteConfig.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "platform/services/Logger.h"
#include "support/TempDir.h"

namespace platform {
namespace {

using test::TempDir;

class RemoteConfigTest : public ::testing::Test {
protected:
    // The temporary stream is destroyed at the end of its statement, so the content is flushed and
    // closed before the path is returned. A second call replaces the earlier content.
    std::filesystem::path Write(const std::string& content) const {
        const std::filesystem::path file = m_Dir / "remote_config.json";
        std::ofstream(file) << content;
        return file;
    }

    TempDir m_Dir;
    // Must stay above m_Scope, which is built from it and has to be destroyed before it.
    Logger m_Log{LoggerOptions{.console = false}};
    Logger::Scope m_Scope{m_Log};
};

TEST_F(RemoteConfigTest, ReadyOnceTheFileIsReadWithEveryValueAsText) {
    RemoteConfig config(Write(R"({"Leaderboard": "0", "Count": 3, "Ratio": 0.5, "On": true, "Off": false})"));
    EXPECT_FALSE(config.IsReady());
    EXPECT_EQ(config.GetString("Leaderboard", "unset"), "unset");
    config.Tick();
    EXPECT_TRUE(config.IsReady());
    EXPECT_EQ(config.GetString("Leaderboard"), "0");
    // Numbers and booleans come back as their JSON spelling: 3 as "3", 0.5 as "0.5", true as
    // "true".
    EXPECT_EQ(config.GetString("Count"), "3");
    EXPECT_EQ(config.GetString("Ratio"), "0.5");
    EXPECT_EQ(config.GetString("On"), "true");
    EXPECT_EQ(config.GetString("Off"), "false");
    EXPECT_EQ(config.GetString("Absent"), "");
    EXPECT_EQ(config.GetString("Absent", "fallback"), "fallback");
    EXPECT_TRUE(m_Log.captured().empty());
}

TEST_F(RemoteConfigTest, NoFileMeansNeverReadyAndNoComplaint) {
    // Covers both ways of having no file: no path at all, and a path where nothing exists.
    for (const std::optional<std::filesystem::path>& file :
         {std::optional<std::filesystem::path>{}, std::optional{m_Dir / "missing.json"}}) {
        RemoteConfig config(file);
        config.Tick();
        config.Tick();
        EXPECT_FALSE(config.IsReady());
        EXPECT_EQ(config.GetString("Leaderboard", "d"), "d");
    }
    EXPECT_TRUE(m_Log.captured().empty());
}

TEST_F(RemoteConfigTest, MalformedFileGivesOneErrorAndIsNeverReady) {
    struct Case {
        const char* content;
        const char* reason;
    };
    // The first two cases fail in parsing, the third has the wrong outer type, and the last two
    // hold a value that is not plain text, number or boolean. In the fourth, "Leaderboard" itself
    // is fine but still reads as "d", because one bad value rejects the whole file.
    for (const Case& c : {Case{R"({"Leaderboard": "1",)", "not valid JSON"}, Case{"", "not valid JSON"},
                          Case{R"(["Leaderboard", "1"])", "must be a JSON object"},
                          Case{R"({"Leaderboard": "1", "Nested": {"a": 1}})", "\"Nested\": expected text"},
                          Case{R"({"Leaderboard": null})", "\"Leaderboard\": expected text"}}) {
        SCOPED_TRACE(c.content);
        // The log is shared by the loop, so it is emptied to make the count of one below apply to
        // this case alone.
        m_Log.ClearCaptured();
        const std::filesystem::path file = Write(c.content);
        RemoteConfig config(file);
        config.Tick();
        config.Tick();
        EXPECT_FALSE(config.IsReady());
        EXPECT_EQ(config.GetString("Leaderboard", "d"), "d");
        ASSERT_EQ(m_Log.captured().size(), 1u);
        EXPECT_EQ(m_Log.captured()[0].level, Logger::Level::Error);
        EXPECT_TRUE(m_Log.Contains(file.string() + ": ")) << m_Log.captured()[0].text;
        EXPECT_TRUE(m_Log.Contains(c.reason)) << m_Log.captured()[0].text;
    }
}

TEST_F(RemoteConfigTest, WhatIsNotARegularFileOrIsTooLargeIsIgnoredWithOneWarning) {
    // A pipe nobody writes to would block a plain open; a device never ends.
    const std::filesystem::path pipe = m_Dir / "pipe.json";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::filesystem::path folder = m_Dir / "folder.json";
    std::filesystem::create_directory(folder);
    const std::filesystem::path large = m_Dir / "large.json";
    // The text around the value adds 19 bytes, so this file is kMaxBytes + 19 long: valid JSON
    // that is refused for its size alone.
    std::ofstream(large) << R"({"Leaderboard": ")" << std::string(RemoteConfig::kMaxBytes, 'x') << R"("})";
    struct Case {
        std::filesystem::path file;
        const char* reason;
    };
    for (const Case& c : {Case{pipe, "ignored: a pipe, not a regular file"},
                          Case{"/dev/urandom", "ignored: a device, not a regular file"},
                          Case{folder, "ignored: a folder, not a regular file"},
                          Case{large, "ignored: larger than 1024 KiB"}}) {
        SCOPED_TRACE(c.file);
        m_Log.ClearCaptured();
        RemoteConfig config(c.file);
        config.Tick();
        config.Tick();
        EXPECT_FALSE(config.IsReady());
        EXPECT_EQ(config.GetString("Leaderboard", "d"), "d");
        ASSERT_EQ(m_Log.captured().size(), 1u);
        // These are warnings, unlike the errors for malformed content.
        EXPECT_EQ(m_Log.captured()[0].level, Logger::Level::Warning);
        EXPECT_EQ(m_Log.captured()[0].text, c.file.string() + ": remote configuration " + c.reason);
    }
}

TEST_F(RemoteConfigTest, AFileJustUnderTheCapIsRead) {
    // With the 19 bytes around the value, the file is kMaxBytes - 32 + 19, which is 13 bytes below
    // the cap.
    const std::string value(RemoteConfig::kMaxBytes - 32, 'x');
    RemoteConfig config(Write(R"({"Leaderboard": ")" + value + R"("})"));
    config.Tick();
    ASSERT_TRUE(config.IsReady());
    EXPECT_EQ(config.GetString("Leaderboard"), value);
}

}  // namespace
}  // namespace platform
