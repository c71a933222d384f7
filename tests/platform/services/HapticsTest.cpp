/*
 * Checks that a pulse is counted whether or not a backend is set, and that it is forwarded, in
 * order, while one is.
 */
#include "platform/services/Haptics.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

TEST(HapticsTest, CountsEveryPulseAndForwardsItToTheBackend) {
    Haptics haptics;
    haptics.Play(HapticImpact::Light);  // no backend yet: still counted
    std::vector<HapticImpact> played;
    haptics.SetBackend([&played](HapticImpact impact) { played.push_back(impact); });
    haptics.Play(HapticImpact::Heavy);
    haptics.Play(HapticImpact::Light);
    haptics.Play(HapticImpact::Medium);
    haptics.Play(HapticImpact::Light);
    // An empty function removes the backend, so the last Heavy is counted but not forwarded: six
    // pulses in total, four in played.
    haptics.SetBackend({});
    haptics.Play(HapticImpact::Heavy);

    EXPECT_EQ(played, (std::vector{HapticImpact::Heavy, HapticImpact::Light, HapticImpact::Medium,
                                   HapticImpact::Light}));
    EXPECT_EQ(haptics.count(HapticImpact::Light), 3);
    EXPECT_EQ(haptics.count(HapticImpact::Medium), 1);
    EXPECT_EQ(haptics.count(HapticImpact::Heavy), 2);
    EXPECT_EQ(haptics.total(), 6);
}

}  // namespace
}  // namespace platform
