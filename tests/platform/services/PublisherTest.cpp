/*
 * Drives a Publisher through its calls and compares what it records with exact JSON text. The
 * first Tick adds the init line and raises onInitialized with the two consent flags; LevelStarted
 * and LevelFinished add one line each. Lines are kept in memory for lines() and, when a data
 * folder is given, also appended to analytics.jsonl there. The last test shows that a file which
 * cannot be written costs one logged error and no events.
 */
#include "platform/services/Publisher.h"

#include <gtest/gtest.h>

#include "platform/services/Logger.h"
#include "support/TempDir.h"

namespace platform {
namespace {

using test::ReadFile;
using test::TempDir;

struct ConsentCase {
    bool ad;
    bool analytics;
    const char* line;
};
// Names the case in test listings instead of a byte dump.
void PrintTo(const ConsentCase& c, std::ostream* os) {
    *os << "ad=" << c.ad << " analytics=" << c.analytics;
}

class PublisherConsentTest : public ::testing::TestWithParam<ConsentCase> {};

TEST_P(PublisherConsentTest, FirstTickRaisesInitialisationOnceWithTheConsentFlags) {
    const ConsentCase& c = GetParam();
    Publisher publisher(PublisherOptions{.adConsent = c.ad, .analyticsConsent = c.analytics});
    std::vector<std::pair<bool, bool>> raised;
    // The publisher and `raised` are declared first, so both outlive the subscription, whose
    // lambda holds a reference to `raised`.
    const Subscription subscription = publisher.onInitialized.Subscribe(
        [&raised](bool ad, bool analytics) { raised.emplace_back(ad, analytics); });
    EXPECT_FALSE(publisher.initialized());
    EXPECT_TRUE(publisher.lines().empty());

    // The second Tick is there to expose a repeat: `raised` must still hold one pair and lines()
    // one entry.
    publisher.Tick();
    publisher.Tick();
    EXPECT_TRUE(publisher.initialized());
    // The order inside the pair matters: in the case {false, true} the callback must deliver
    // (false, true), so swapped flags fail here.
    EXPECT_EQ(raised, (std::vector<std::pair<bool, bool>>{{c.ad, c.analytics}}));
    EXPECT_EQ(publisher.lines(), std::vector<std::string>{c.line});
}

INSTANTIATE_TEST_SUITE_P(
    Flags, PublisherConsentTest,
    ::testing::Values(
        ConsentCase{true, true, R"({"event":"init","ad_consent":true,"analytics_consent":true})"},
        ConsentCase{false, true, R"({"event":"init","ad_consent":false,"analytics_consent":true})"},
        ConsentCase{true, false, R"({"event":"init","ad_consent":true,"analytics_consent":false})"}));

TEST(PublisherTest, DefaultsToFullConsent) {
    Publisher publisher;
    publisher.Tick();
    EXPECT_EQ(publisher.lines().at(0), R"({"event":"init","ad_consent":true,"analytics_consent":true})");
}

TEST(PublisherTest, AppendsEachEventAsOneJsonLine) {
    TempDir dir;
    const std::vector<std::string> expected{
        R"({"event":"init","ad_consent":true,"analytics_consent":true})",
        R"({"event":"level_started","level":0})",
        R"({"event":"level_finished","won":true,"score":0})",
        R"({"event":"level_started","level":12})",
        R"({"event":"level_finished","won":false,"score":-3})",
    };
    {
        Publisher publisher(PublisherOptions{.dataDir = dir.path()});
        publisher.Tick();
        publisher.LevelStarted(0);
        publisher.LevelFinished(true, 0);
        // Flushed line by line: complete while the publisher is still alive.
        EXPECT_EQ(ReadFile(dir / "analytics.jsonl"),
                  expected[0] + "\n" + expected[1] + "\n" + expected[2] + "\n");
    }
    // This publisher never ticks, so it adds no init line. The file grows from three lines to five
    // because it is appended to, while lines() holds just this object's own two, expected[3] and
    // expected[4].
    Publisher next(PublisherOptions{.dataDir = dir.path()});
    next.LevelStarted(12);
    next.LevelFinished(false, -3);
    std::string all;
    for (const auto& line : expected) {
        all += line + "\n";
    }
    EXPECT_EQ(ReadFile(dir / "analytics.jsonl"), all);
    EXPECT_EQ(next.lines(), std::vector<std::string>(expected.begin() + 3, expected.end()));
}

TEST(PublisherTest, UnwritableFileIsReportedOnceAndEventsStayInMemory) {
    TempDir dir;
    // A folder under the file's name makes opening it for writing fail, whatever rights the test
    // runs with.
    std::filesystem::create_directory(dir / "analytics.jsonl");
    Logger log(LoggerOptions{.console = false});
    Logger::Scope scope(log);
    Publisher publisher(PublisherOptions{.dataDir = dir.path()});
    publisher.Tick();
    publisher.LevelStarted(1);
    // Two events both stay in memory, yet the failure is logged once rather than once per event.
    EXPECT_EQ(publisher.lines().size(), 2u);
    ASSERT_EQ(log.captured().size(), 1u);
    EXPECT_EQ(log.captured()[0].level, Logger::Level::Error);
    EXPECT_TRUE(log.Contains((dir / "analytics.jsonl").string() + ": cannot write analytics events"));
}

}  // namespace
}  // namespace platform
