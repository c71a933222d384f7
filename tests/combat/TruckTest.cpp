#include "combat/Truck.h"

#include <gtest/gtest.h>

#include "combat/PlayerTruck.h"
#include "combat/WeaponSlot.h"
#include "core/Constants.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// Full life drags the current life along with it; current life never exceeds full life and may go
// below zero.
TEST(TruckTest, LifeFollowsFullLife) {
    struct Case {
        const char* what;
        std::string_view key;
        float value;
        ModifierType modifier;
        float life;
        float total;
    };
    const Case cases[] = {
        {"raise full life by 50", Constants::c_StatTotalLife, 50, ModifierType::OFFSET, 130, 150},
        {"lower full life by 50", Constants::c_StatTotalLife, -50, ModifierType::OFFSET, 30, 50},
        {"full life below current life", Constants::c_StatTotalLife, 40, ModifierType::OVERRIDE, 20, 40},
        {"heal past full life", Constants::c_StatLife, 30, ModifierType::OFFSET, 100, 100},
        {"overkill", Constants::c_StatLife, -500, ModifierType::OFFSET, -420, 100},
    };
    for (const Case& c : cases) {
        test::TestWorld world;
        auto* truck = world.Instantiate("prefabs/trucks/PlayerTruck")->GetComponent<PlayerTruck>();
        ASSERT_NE(truck, nullptr);
        truck->ApplyStatModifier(Constants::c_StatTotalLife, 100, ModifierType::OVERRIDE);
        truck->ApplyStatModifier(Constants::c_StatLife, 80, ModifierType::OVERRIDE);
        truck->ApplyStatModifier(c.key, c.value, c.modifier);
        EXPECT_EQ(truck->GetStat(Constants::c_StatLife), c.life) << c.what;
        EXPECT_EQ(truck->GetStat(Constants::c_StatTotalLife), c.total) << c.what;
        EXPECT_EQ(truck->GetLifePercent(), c.life / c.total) << c.what;
    }
}

TEST(TruckTest, TheCooldownFactorGoesToEveryWeaponSlot) {
    test::TestWorld world;
    auto* truck = world.Instantiate("prefabs/trucks/PlayerTruck")->GetComponent<PlayerTruck>();
    truck->ApplyStatModifier(Constants::c_StatCooldownFactor, 0.5f, ModifierType::OVERRIDE);
    ASSERT_EQ(truck->GetWeaponSlots().size(), 3u);
    for (const auto& slot : truck->GetWeaponSlots()) {
        EXPECT_EQ(slot->GetStat(Constants::c_StatCooldownFactor), 0.5f);
    }
    EXPECT_EQ(truck->GetStat(Constants::c_StatCooldownFactor), 0.0f) << "the truck keeps none itself";
}

TEST(TruckTest, HitsAndDeathsOutsideAFightAreIgnored) {
    test::TestWorld world;
    auto* truck = world.Instantiate("prefabs/trucks/PlayerTruck")->GetComponent<PlayerTruck>();
    truck->ApplyStatModifier(Constants::c_StatTotalLife, 100, ModifierType::OVERRIDE);
    truck->ApplyStatModifier(Constants::c_StatLife, 100, ModifierType::OVERRIDE);
    int deaths = 0;
    platform::Subscription sub = truck->onDie.Subscribe([&] { ++deaths; });
    truck->TakeDamage(100);
    truck->Die();
    EXPECT_EQ(truck->GetStat(Constants::c_StatLife), 100);
    EXPECT_EQ(deaths, 0);
}

}  // namespace
}  // namespace game
