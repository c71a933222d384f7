#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

app::ParseResult Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "rigrumble");
    std::vector<const char*> argv;
    for (const auto& a : args) {
        argv.push_back(a.c_str());
    }
    return app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLineTest, BadArgumentsGiveOneLineAndExitCode2) {
    const std::vector<std::vector<std::string>> cases = {
        {"--frames", "abc"},
        {"--frames", "-3"},
        {"--seed", "-1"},
        {"--seed", "99999999999"},
        {"--seed", "12x"},
        {"--window", "540"},
        {"--window", "10x10"},
        {"--window", "540x960x2"},
        {"--no-such-flag"},
        {"--screenshot", "a.png"},
        {"--content", "/no/such/dir"},
    };
    for (const auto& args : cases) {
        const app::ParseResult r = Parse(args);
        EXPECT_TRUE(r.exit) << args[0];
        EXPECT_EQ(r.exitCode, app::kExitBadArguments) << args[0];
        EXPECT_EQ(r.message.find('\n'), std::string::npos) << r.message;
        EXPECT_EQ(r.message.rfind("rigrumble: ", 0), 0u) << r.message;
    }
}

TEST(CommandLineTest, GoodArgumentsFillTheOptions) {
    const app::ParseResult r = Parse({"--headless", "--frames", "30", "--seed", "4294967295", "--window",
                                      "720x1280", "--data-dir", "/tmp/rr-data"});
    ASSERT_FALSE(r.exit) << r.message;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 30);
    EXPECT_TRUE(r.options.seedGiven);
    EXPECT_EQ(r.options.seed, 4294967295u);
    EXPECT_EQ(r.options.windowWidth, 720);
    EXPECT_EQ(r.options.windowHeight, 1280);
    EXPECT_EQ(r.options.dataDir, "/tmp/rr-data");
    // The shipped content is found from the executable, not the working directory.
    EXPECT_FALSE(r.options.contentDir.empty());
    EXPECT_TRUE(r.options.contentDir.is_absolute());
}

TEST(CommandLineTest, HelpExitsCleanly) {
    const app::ParseResult r = Parse({"--help"});
    EXPECT_TRUE(r.exit);
    EXPECT_EQ(r.exitCode, app::kExitDone);
    EXPECT_NE(r.message.find("--headless"), std::string::npos);
}

}  // namespace
