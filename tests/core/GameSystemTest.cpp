/*
 * Checks the GameSystem functions that work on a stat map or a feature map handed in by the
 * caller: reading and modifying stats, formatting them for display, and folding feature parameters
 * over their registrations. Each test starts with empty maps, so nothing carries over between
 * tests. The fixture captures log lines, because several rules concern what gets reported as well
 * as what gets returned.
 */
#include "core/GameSystem.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/services/Logger.h"

namespace game {
namespace {

using platform::Logger;

class GameSystemTest : public ::testing::Test {
protected:
    // Without a data directory or console output the lines are only read back through Lines(). The
    // logger must stay declared before the scope that refers to it: members are destroyed in
    // reverse order, so the scope ends first.
    Logger m_Logger{platform::LoggerOptions{.dataDir = {}, .console = false}};
    Logger::Scope m_Scope{m_Logger};

    const std::vector<Logger::LogLine>& Lines() const { return m_Logger.captured(); }
};

// Wraps one set of parameters in a shared pointer to const, the form in which features are
// registered.
FeatureParams Params(std::vector<float> values) {
    return std::make_shared<const std::vector<float>>(std::move(values));
}

TEST_F(GameSystemTest, ReadingAMissingStatGivesZeroAndAddsNothing) {
    StatMap stats;
    EXPECT_EQ(GameSystem::GetStat(stats, "Damage"), 0.0f);
    // The read must not insert the key, as operator[] on the map would.
    EXPECT_TRUE(stats.empty());
    stats["Damage"] = 4.0f;
    EXPECT_EQ(GameSystem::GetStat(stats, "Damage"), 4.0f);
    EXPECT_EQ(GameSystem::GetStat(stats, "damage"), 0.0f);  // keys are case-sensitive
    EXPECT_EQ(stats.size(), 1u);
}

TEST_F(GameSystemTest, ModifiersCombineWithTheStoredValueAndClampToTheirRange) {
    constexpr float kLowest = std::numeric_limits<float>::lowest();
    // One modifier call and the value the stat must have right after it; without a range the
    // result is not clamped.
    struct Step {
        ModifierType modifier;
        float value;
        std::optional<std::pair<float, float>> range;
        float expected;
    };
    struct Case {
        const char* name;
        std::optional<float> start;  // none: the key is missing
        std::vector<Step> steps;
    };
    // Percent offsets add a share of the stored value: 80 - 40 = 40 and 50 + 5 = 55. Clamping
    // comes after combining: 5 - 7 = -2 becomes 0. In the last case 5 + 10 = 15 is cut to 10, and
    // the next call, without a range, reaches 20.
    const Case cases[] = {
        {"offset creates, then clamps",
         std::nullopt,
         {{ModifierType::OFFSET, 5.0f, std::nullopt, 5.0f},
          {ModifierType::OFFSET, -7.0f, std::pair{0.0f, 10.0f}, 0.0f}}},
        {"offset percent", 80.0f, {{ModifierType::OFFSET_PERCENT, -0.5f, std::nullopt, 40.0f}}},
        {"offset percent adds ten percent",
         50.0f,
         {{ModifierType::OFFSET_PERCENT, 0.1f, std::nullopt, 55.0f}}},
        {"multiplier", 3.0f, {{ModifierType::MULTIPLIER, 2.0f, std::nullopt, 6.0f}}},
        {"multiplier clamps high", 3.0f, {{ModifierType::MULTIPLIER, 10.0f, std::pair{0.0f, 20.0f}, 20.0f}}},
        {"override creates", std::nullopt, {{ModifierType::OVERRIDE, 7.0f, std::nullopt, 7.0f}}},
        {"override replaces and clamps",
         1.0f,
         {{ModifierType::OVERRIDE, 150.0f, std::pair{kLowest, 100.0f}, 100.0f}}},
        {"range not kept for later modifiers",
         5.0f,
         {{ModifierType::OFFSET, 10.0f, std::pair{0.0f, 10.0f}, 10.0f},
          {ModifierType::OFFSET, 10.0f, std::nullopt, 20.0f}}},
    };
    for (const Case& c : cases) {
        StatMap stats;
        if (c.start) {
            stats["Life"] = *c.start;
        }
        for (const Step& step : c.steps) {
            // The bounds count only when the flag is set. Without a range both are passed as 0,
            // and an offset of 5 must still give 5.
            GameSystem::ApplyStatModifier(stats, "Life", step.value, step.modifier, step.range.has_value(),
                                          step.range ? step.range->first : 0.0f,
                                          step.range ? step.range->second : 0.0f);
            EXPECT_FLOAT_EQ(GameSystem::GetStat(stats, "Life"), step.expected) << c.name;
        }
        EXPECT_EQ(stats.size(), 1u) << c.name;
    }
}

TEST_F(GameSystemTest, MultiplyingOrOffsettingAMissingStatIsAnErrorAndChangesNothing) {
    StatMap stats;
    // Unlike an offset or an override, these two need a stored value to work from. Even the range
    // of 1 to 5 must not bring the stat into being at its lower bound.
    GameSystem::ApplyStatModifier(stats, "Damage", 2.0f, ModifierType::MULTIPLIER, true, 1.0f, 5.0f);
    GameSystem::ApplyStatModifier(stats, "Cooldown", 0.5f, ModifierType::OFFSET_PERCENT);
    EXPECT_TRUE(stats.empty());
    const std::vector<Logger::LogLine> expected = {
        {Logger::Level::Error, "Can't multiply on Damage"},
        {Logger::Level::Error, "Can't offset percent on Cooldown"},
    };
    // Compares level, text and order, so an extra line would fail the test too.
    EXPECT_EQ(Lines(), expected);
}

TEST_F(GameSystemTest, AModifierThatAppliesLogsNothing) {
    StatMap stats;
    // The plain offset comes first because it creates the stat the next two need: 2, then 4, then
    // 6.
    GameSystem::ApplyStatModifier(stats, "Life", 2.0f, ModifierType::OFFSET);
    GameSystem::ApplyStatModifier(stats, "Life", 2.0f, ModifierType::MULTIPLIER);
    GameSystem::ApplyStatModifier(stats, "Life", 0.5f, ModifierType::OFFSET_PERCENT);
    GameSystem::ApplyStatModifier(stats, "TotalLife", 1.5f, ModifierType::OVERRIDE);
    GameSystem::ApplyStatModifier(stats, "TotalLife", 100.0f, ModifierType::OVERRIDE);
    EXPECT_EQ(GameSystem::GetStat(stats, "TotalLife"), 100.0f);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(GameSystemTest, FormatsStatsForDisplay) {
    struct Case {
        float value;
        bool toPercent;
        bool isMultiplier;
        int digits;
        bool sign;
        const char* text;
    };
    // A multiplier is shown as its distance from 1: 1.25 gives +25% and 0.75 gives -25%. Without
    // the sign flag only the size remains, so 0.75 reads 25% and -2 reads 2. Zero gets no plus,
    // and -0.001 rounded to one digit loses its minus.
    const Case cases[] = {
        {1.25f, true, true, 0, true, "+25%"},    {0.3f, true, false, 1, false, "30.0%"},
        {-2.0f, false, false, 0, false, "2"},    {0.0f, true, false, 0, true, "0%"},
        {-2.0f, false, false, 0, true, "-2"},    {0.75f, true, true, 0, true, "-25%"},
        {0.75f, true, true, 0, false, "25%"},    {12.345f, false, false, 2, true, "+12.35"},
        {-0.001f, false, false, 1, true, "0.0"}, {3.0f, false, false, 0, true, "+3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameSystem::GetFormatedStatValue(c.value, c.toPercent, c.isMultiplier, c.digits, c.sign),
                  c.text)
            << c.value << " percent=" << c.toPercent << " multiplier=" << c.isMultiplier
            << " digits=" << c.digits << " sign=" << c.sign;
    }
}

TEST_F(GameSystemTest, FeatureParamsFoldOverRegistrationsAndFollowReplacementAndRemoval) {
    FeatureMap features;
    EXPECT_FALSE(GameSystem::IsFeatureEnabled(features, "Burn"));
    // A feature nobody registered reads as 0, so a caller can't tell it from a real 0 without
    // IsFeatureEnabled.
    EXPECT_EQ(GameSystem::GetFeatureParam(features, "Burn", 0, FeatureParamFilter::MIN), 0.0f);

    // The filter folds the values at one index across the registered sets. Index 0 holds 3 and 5,
    // so the minimum is 3, the maximum 5 and the average 4; index 1 holds 10 and 20, averaging 15.
    GameSystem::RegisterFeature(features, "Burn", 1, Params({3.0f, 10.0f}));
    GameSystem::RegisterFeature(features, "Burn", 2, Params({5.0f, 20.0f}));
    EXPECT_TRUE(GameSystem::IsFeatureEnabled(features, "Burn"));
    EXPECT_EQ(GameSystem::GetFeatureParam(features, "Burn", 0, FeatureParamFilter::MIN), 3.0f);
    EXPECT_EQ(GameSystem::GetFeatureParam(features, "Burn", 0, FeatureParamFilter::MAX), 5.0f);
    EXPECT_EQ(GameSystem::GetFeatureParam(features, "Burn", 0, FeatureParamFilter::AVERAGE), 4.0f);
    EXPECT_EQ(GameSystem::GetFeatureParam(features, "Burn", 1, FeatureParamFilter::AVERAGE), 15.0f);

    // Registering an identifier again replaces its set rather than adding one.
    GameSystem::RegisterFeature(features, "Burn", 1, Params({9.0f, 0.0f}));
    EXPECT_EQ(features.at("Burn").size(), 2u);
    // Index 0 now holds 9 and 5. The old 3 would still be the minimum had the first set been kept.
    EXPECT_EQ(GameSystem::GetFeatureParam(features, "Burn", 0, FeatureParamFilter::MIN), 5.0f);
    EXPECT_EQ(GameSystem::GetFeatureParam(features, "Burn", 0, FeatureParamFilter::MAX), 9.0f);

    GameSystem::UnregisterFeature(features, "Burn", 7);  // unknown identifier: nothing happens
    GameSystem::UnregisterFeature(features, "Stun", 1);  // unknown key: nothing happens
    GameSystem::UnregisterFeature(features, "Burn", 1);
    EXPECT_TRUE(GameSystem::IsFeatureEnabled(features, "Burn"));
    EXPECT_EQ(GameSystem::GetFeatureParam(features, "Burn", 0, FeatureParamFilter::MIN), 5.0f);
    GameSystem::UnregisterFeature(features, "Burn", 2);
    EXPECT_FALSE(GameSystem::IsFeatureEnabled(features, "Burn"));
    // Removing the last registration drops the key itself, not just its set.
    EXPECT_TRUE(features.empty());
    EXPECT_EQ(GameSystem::GetFeatureParam(features, "Burn", 0, FeatureParamFilter::MAX), 0.0f);
    // Reading an absent feature and removing unknown entries are normal uses and leave no line in
    // the log.
    EXPECT_TRUE(Lines().empty());
}

TEST_F(GameSystemTest, RegisteredParamsAreSharedWithTheRegisteringCaller) {
    FeatureMap features;
    // Kept as a pointer to a non-const vector so the test can change it after registering; the map
    // holds the same vector, not a copy, and the next read sees 6.
    auto params = std::make_shared<std::vector<float>>(std::vector<float>{2.0f});
    GameSystem::RegisterFeature(features, "Stun", 1, params);
    (*params)[0] = 6.0f;
    EXPECT_EQ(GameSystem::GetFeatureParam(features, "Stun", 0, FeatureParamFilter::MAX), 6.0f);
}

TEST_F(GameSystemTest, ASetWithoutTheAskedParameterIsReportedAndLeftOut) {
    FeatureMap features;
    GameSystem::RegisterFeature(features, "Crit", 1, Params({4.0f}));
    // An empty set and a null pointer are both handled as sets lacking the parameter.
    GameSystem::RegisterFeature(features, "Crit", 2, Params({}));
    GameSystem::RegisterFeature(features, "Crit", 3, nullptr);
    // The sets left out don't count in the divisor: the average is 4 / 1, not 4 / 3. This single
    // read reports each of the two sets once.
    EXPECT_EQ(GameSystem::GetFeatureParam(features, "Crit", 0, FeatureParamFilter::AVERAGE), 4.0f);
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Lines()[0].text, "[GameSystem] Feature Crit registered by 2 has no parameter 0");
}

}  // namespace
}  // namespace game
