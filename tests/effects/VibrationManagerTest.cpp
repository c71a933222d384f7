#include "effects/VibrationManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>

#include "core/SaveManager.h"
#include "platform/content/Instantiate.h"
#include "platform/services/Haptics.h"
#include "platform/store/KeyValueStore.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using platform::HapticImpact;

// Managers built as the game scene builds them, with minimum intervals of 0.11 s (light), 0.21 s
// (medium) and 0.31 s (heavy): none a whole number of 1/60 s frames, so no frame sits on the boundary.
class VibrationManagerTest : public ::testing::Test {
protected:
    void Build(bool storedSetting) {
        if (storedSetting) {
            m_World.world().store().SetInt("VibrationEnabled", 1);
        }
        const nlohmann::json document = {{"name", "Managers"},
                                         {"components",
                                          {{{"type", "SaveManager"}},
                                           {{"type", "VibrationManager"},
                                            {"m_MinLightFrequency", 0.11},
                                            {"m_MinMediumFrequency", 0.21},
                                            {"m_MinHardFrequency", 0.31}}}}};
        ASSERT_NE(platform::InstantiateDocument(document, m_World.scene(), m_World.world().resources()),
                  nullptr);
        ASSERT_TRUE(m_World.logLines().empty());
    }

    VibrationManager& Vibration() { return *VibrationManager::Instance(m_World.world()); }
    platform::Haptics& Haptics() { return m_World.world().haptics(); }
    std::array<int, 3> Counts() {
        return {Haptics().count(HapticImpact::Light), Haptics().count(HapticImpact::Medium),
                Haptics().count(HapticImpact::Heavy)};
    }
    double Now() { return m_World.world().time().now(); }

    test::TestWorld m_World;
};

TEST_F(VibrationManagerTest, RequestsOfOneStrengthGiveOnePulsePerInterval) {
    Build(true);
    m_World.StepSeconds(1.0f);
    for (int i = 0; i < 10; ++i) {
        Vibration().PlayLightHaptic();
    }
    m_World.Step();
    ASSERT_EQ(Haptics().count(HapticImpact::Light), 1);
    const double firstPulse = Now();

    // Requests through the next 0.05 s stay pending and give exactly one pulse, in the first frame more
    // than the interval after the first pulse.
    while (Now() - firstPulse < 0.05) {
        Vibration().PlayLightHaptic();
        m_World.Step();
        EXPECT_EQ(Haptics().count(HapticImpact::Light), 1);
    }
    while (Now() - firstPulse <= 0.11) {
        EXPECT_EQ(Haptics().count(HapticImpact::Light), 1) << Now() - firstPulse;
        m_World.Step();
    }
    EXPECT_EQ(Haptics().count(HapticImpact::Light), 2);
    m_World.StepSeconds(1.0f);
    EXPECT_EQ(Haptics().total(), 2);
}

TEST_F(VibrationManagerTest, OnePulsePerFrameStrongestFirst) {
    Build(true);
    m_World.StepSeconds(1.0f);
    Vibration().PlayLightHaptic();
    Vibration().PlayMediumHaptic();
    Vibration().PlayHardHaptic();
    m_World.Step();
    EXPECT_EQ(Counts(), (std::array{0, 0, 1}));
    m_World.Step();
    EXPECT_EQ(Counts(), (std::array{0, 1, 1}));
    m_World.Step();
    EXPECT_EQ(Counts(), (std::array{1, 1, 1}));
    m_World.Step();
    EXPECT_EQ(Counts(), (std::array{1, 1, 1}));
}

TEST_F(VibrationManagerTest, NoPulseBeforeGameTimePassesItsInterval) {
    Build(true);
    struct Case {
        void (VibrationManager::*request)();
        HapticImpact impact;
        double interval;
    };
    const Case cases[] = {
        {&VibrationManager::PlayLightHaptic, HapticImpact::Light, 0.11},
        {&VibrationManager::PlayMediumHaptic, HapticImpact::Medium, 0.21},
        {&VibrationManager::PlayHardHaptic, HapticImpact::Heavy, 0.31},
    };
    m_World.Step();
    for (const Case& c : cases) {
        (Vibration().*c.request)();
    }
    // Paused, the game clock stands still and nothing plays however long it lasts.
    m_World.world().time().SetScale(0.0f);
    m_World.StepSeconds(2.0f);
    EXPECT_EQ(Haptics().total(), 0);
    m_World.world().time().SetScale(1.0f);

    // Each strength plays in the first frame whose game time exceeds its interval, one a frame.
    std::array<double, 3> playedAt{-1.0, -1.0, -1.0};
    while (Haptics().total() < 3 && Now() < 1.0) {
        m_World.Step();
        for (std::size_t i = 0; i < 3; ++i) {
            if (playedAt[i] < 0.0 && Haptics().count(cases[i].impact) == 1) {
                playedAt[i] = Now();
            }
        }
    }
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_GT(playedAt[i], cases[i].interval) << i;
        EXPECT_LT(playedAt[i], cases[i].interval + 2.5 * test::TestWorld::kStep) << i;
    }
}

TEST_F(VibrationManagerTest, AFreshInstallHasHapticsOff) {
    Build(false);
    m_World.StepSeconds(1.0f);
    EXPECT_FALSE(Vibration().IsVibrationEnabled());
    Vibration().PlayLightHaptic();
    Vibration().PlayHardHaptic();
    m_World.Step();
    EXPECT_EQ(Haptics().total(), 0);
}

TEST_F(VibrationManagerTest, RequestsWhileOffAreDroppedNotReplayed) {
    Build(false);
    m_World.StepSeconds(1.0f);
    Vibration().PlayMediumHaptic();
    Vibration().EnableVibrations(true);
    EXPECT_EQ(m_World.world().store().GetInt("VibrationEnabled", -1), 1);
    EXPECT_TRUE(Vibration().IsVibrationEnabled());
    m_World.StepSeconds(1.0f);
    EXPECT_EQ(Haptics().total(), 0);

    Vibration().PlayMediumHaptic();
    m_World.Step();
    EXPECT_EQ(Haptics().count(HapticImpact::Medium), 1);

    // Switching off cancels what is pending: a request made while off clears the flag.
    m_World.StepSeconds(1.0f);
    Vibration().PlayLightHaptic();
    Vibration().EnableVibrations(false);
    Vibration().PlayLightHaptic();
    Vibration().EnableVibrations(true);
    m_World.StepSeconds(1.0f);
    EXPECT_EQ(Haptics().count(HapticImpact::Light), 0);
}

TEST_F(VibrationManagerTest, TheStoredSettingIsReadBeforeTheFirstFrame) {
    Build(true);
    m_World.StepSeconds(1.0f);
    Vibration().PlayLightHaptic();
    m_World.Step();
    EXPECT_EQ(Haptics().count(HapticImpact::Light), 1);
}

// A scene without the save store (a test scene, a trimmed menu) has haptics off until switched on.
TEST_F(VibrationManagerTest, WithoutASaveStoreHapticsStartOffAndCanBeSwitchedOn) {
    ASSERT_NE(m_World.Build(R"({"name": "Haptics", "components": [{"type": "VibrationManager"}]})"), nullptr);
    m_World.StepSeconds(1.0f);
    EXPECT_FALSE(Vibration().IsVibrationEnabled());
    Vibration().PlayLightHaptic();
    m_World.Step();
    EXPECT_EQ(Haptics().total(), 0);

    Vibration().EnableVibrations(true);
    Vibration().PlayLightHaptic();
    m_World.Step();
    EXPECT_EQ(Haptics().count(HapticImpact::Light), 1);
}

}  // namespace
}  // namespace game
