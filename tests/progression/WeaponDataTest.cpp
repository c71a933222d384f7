// Shard goals, capacity, levels, prices and the display texts of weapon data.
#include "progression/WeaponData.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/SaveManager.h"
#include "shop/CurrencyManager.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// Tests a WeaponData built in memory, with no content file behind it. The weapon object holds the
// rules (goals, prices, stats), while the level, the shards and the unlock flag live in the save,
// which the weapon reads through the world passed to its methods. A test therefore sets the
// fields, writes the player's state with Store, and then asks the weapon. The two managers must
// exist before that, so the constructor builds them.
class WeaponDataTest : public ::testing::Test {
protected:
    WeaponDataTest() {
        world.Build(
            R"({"name": "Managers", "components": [{"type": "SaveManager"}, {"type": "CurrencyManager"}]})");
        // Must match the key used in Store and the "Weapon_w_Unlock" entry checked at the end, or
        // the weapon would read another weapon's state.
        weapon.m_Key = "w";
    }
    SaveManager& save() { return *SaveManager::Instance(world.world()); }
    // Writes straight to the save without the weapon's own checks, so a test can also set up
    // states such as more shards than fit or a level past the top.
    void Store(int _Level, int _Shards) {
        save().SetShardableLevel("w", _Level);
        save().SetShardableShardCount("w", _Shards);
    }

    test::TestWorld world;
    WeaponData weapon;
};

TEST_F(WeaponDataTest, ShardGoalsFollowTheFormulaTheCapOrTheScript) {
    // A cap of -1 means no cap, and an empty script means that the formula applies.
    struct Case {
        int base, increment, cap;
        std::vector<int> scripted;
        std::vector<int> goals;  // levels 0, 1, 2, ...
    };
    // The formula is base + increment * level. In the first row level 3 would need 25 and is held
    // at 20; in the third, -10 and -5 are raised to 0 before level 3 reaches 5. A script replaces
    // the formula and the cap, and its last entry repeats for the levels after it.
    const Case cases[] = {
        {10, 5, 20, {}, {10, 15, 20, 20, 20}},
        {10, 5, -1, {}, {10, 15, 20, 25, 30}},
        {-10, 5, 20, {}, {0, 0, 0, 5}},  // a negative goal under a cap is 0
        {10, 5, 20, {3, 6}, {3, 6, 6, 6}},
    };
    for (const Case& c : cases) {
        weapon.m_BaseShardGoal = c.base;
        weapon.m_ShardGoalIncrement = c.increment;
        weapon.m_MaxShardGoal = c.cap;
        weapon.m_HasScriptedGoals = !c.scripted.empty();
        weapon.m_ScriptedGoals = c.scripted;
        for (size_t level = 0; level < c.goals.size(); ++level) {
            EXPECT_EQ(weapon.GetShardGoal(static_cast<int>(level)), c.goals[level])
                << "base " << c.base << " cap " << c.cap << " level " << level;
        }
    }
}

// What fits is the goals of the levels still to climb, from the current level's goal to the top.
TEST_F(WeaponDataTest, CanGiveShardsCountsWhatStillFits) {
    // The level and count go into the save, asked is the number of shards offered, and maxAmount
    // is the expected value of the output argument.
    struct Case {
        int maxLevel, level, count, cap;
        bool scripted;
        int asked;
        bool fits;
        int maxAmount;
    };
    // Levels run from 0 to maxLevel - 1, so the goals counted are those from the current level up
    // to maxLevel - 2, less the shards already held. In the first row that is 15 + 20 - 12 = 23.
    // For level 7 of 10 both goals are capped: 60 + 60 - 30 = 90. A surplus is reported as a
    // negative amount: 20 - 30 = -10.
    const Case cases[] = {
        {4, 1, 12, -1, false, 23, true, 23},  // 15 + 20 = 35 fit
        {4, 1, 12, -1, false, 24, false, 23},
        {4, 1, 0, -1, true, 13, false, 12},  // the script's goals: 6 + 6
        {4, 0, 0, 12, false, 34, true, 34},  // capped: 10 + 12 + 12
        {4, 0, 0, 12, false, 35, false, 34},
        {10, 7, 30, 60, false, 90, true, 90},  // high up: two capped goals of 60 still to climb
        {4, 3, 0, -1, false, 1, false, 0},     // top level: nothing fits
        {4, 2, 30, -1, false, 1, false, -10},  // more than fits already
        {-1, 0, 0, -1, false, 1, false, 0},    // no top: never
    };
    for (const Case& c : cases) {
        weapon.m_MaxLevel = c.maxLevel;
        weapon.m_BaseShardGoal = 10;
        // The row with ten levels uses a steeper increment, so that its goals at levels 7 and 8
        // (80 and 90) lie above the cap of 60.
        weapon.m_ShardGoalIncrement = c.maxLevel == 10 ? 10 : 5;
        weapon.m_MaxShardGoal = c.cap;
        weapon.m_HasScriptedGoals = c.scripted;
        weapon.m_ScriptedGoals = {3, 6};
        Store(c.level, c.count);
        // Starts from a value no case expects, so the check also proves that the amount is written
        // when the shards are refused.
        int maxAmount = 999;
        EXPECT_EQ(weapon.CanGiveShards(world.world(), c.asked, maxAmount), c.fits)
            << c.level << " / " << c.asked;
        EXPECT_EQ(maxAmount, c.maxAmount) << c.level << " / " << c.asked;
    }
}

// Filling a weapon with all that fits and upgrading whenever it can takes it to its top level, with
// no shard left over, whatever the shape of its goals.
TEST_F(WeaponDataTest, UpgradingAsSoonAsPossibleReachesTheTopLevel) {
    struct Case {
        const char* what;
        int increment, cap;
        std::vector<int> scripted;
    };
    // The scripts are shorter than the climb, so their last entry has to carry the remaining
    // levels, on either side of the formula's values.
    const Case cases[] = {
        {"capped formula", 10, 60, {}},
        {"uncapped formula", 10, -1, {}},
        {"script below the formula", 10, 60, {3, 20, 30, 40, 50, 60}},
        {"script above the formula", 0, -1, {40, 50}},
    };
    platform::World& w = world.world();
    for (const Case& c : cases) {
        weapon.m_MaxLevel = 10;
        weapon.m_BaseShardGoal = 10;
        weapon.m_ShardGoalIncrement = c.increment;
        weapon.m_MaxShardGoal = c.cap;
        weapon.m_HasScriptedGoals = !c.scripted.empty();
        weapon.m_ScriptedGoals = c.scripted;
        Store(0, 0);
        // The limit of 100 chests turns a weapon that gets stuck into a failed check below instead
        // of an endless loop.
        for (int chest = 0; chest < 100 && !weapon.IsMax(w); ++chest) {
            int fits = 0;
            weapon.CanGiveShards(w, 7, fits);  // a chest of 7, or what still fits
            ASSERT_GE(fits, 0) << c.what;
            weapon.SetShardCount(w, weapon.GetShardCount(w) + fits);
            // A loop and not a single test, so that a chest covering more than one goal would be
            // spent in full. IsMax is asked first because the top level has nothing left to pay
            // for.
            while (!weapon.IsMax(w) && weapon.GetShardCount(w) >= weapon.GetShardGoal(w)) {
                weapon.LevelUp(w);
            }
        }
        // With 10 levels counted from 0, the top one is 9.
        EXPECT_EQ(weapon.GetLevel(w), 9) << c.what;
        EXPECT_EQ(weapon.GetShardCount(w), 0) << c.what;
        EXPECT_FALSE(weapon.CanGiveShards(w, 1)) << c.what;
    }
}

TEST_F(WeaponDataTest, IsMaxFromTheLastLevelAndNeverWithoutATop) {
    weapon.m_MaxLevel = 5;
    // The top of 5 levels is level 4. Levels 5 and 6 are past the range, as an old save might
    // hold, and must still count as the top.
    for (int level = 0; level < 7; ++level) {
        Store(level, 0);
        EXPECT_EQ(weapon.IsMax(world.world()), level >= 4) << level;
    }
    weapon.m_MaxLevel = -1;
    Store(1000, 0);
    EXPECT_FALSE(weapon.IsMax(world.world()));
}

TEST_F(WeaponDataTest, AnUpgradeNeedsTheShardsTheGemsAndALevelAbove) {
    weapon.m_MaxLevel = 5;
    weapon.m_BaseShardGoal = 20;
    weapon.m_BaseSCPrice = 100;
    weapon.m_SCPriceIncrement = 50;
    Store(3, 25);
    // The price grows with the stored level: 100 + 50 * 3 = 250.
    EXPECT_EQ(weapon.GetSCPrice(world.world()), 250);
    // One coin short and then the exact price, with enough shards both times, so only the currency
    // decides.
    save().SetCurrency("SoftCurrency", 249);
    EXPECT_FALSE(weapon.IsUpgradable(world.world()));
    save().SetCurrency("SoftCurrency", 250);
    EXPECT_TRUE(weapon.IsUpgradable(world.world()));
    // The currency is still 250 here, so the refusal comes from the shards alone: 19 against a
    // goal of 20.
    Store(3, 19);
    EXPECT_FALSE(weapon.IsUpgradable(world.world()));

    Store(3, 25);
    weapon.LevelUp(world.world());
    EXPECT_EQ(weapon.GetLevel(world.world()), 4);
    // Levelling up takes only the goal from the shards, 25 - 20 = 5, and the rest counts towards
    // the next level.
    EXPECT_EQ(weapon.GetShardCount(world.world()), 5);
    // At the top level shards left over do not allow another level.
    Store(4, 40);
    EXPECT_FALSE(weapon.IsUpgradable(world.world()));
}

TEST_F(WeaponDataTest, DisplayedStatsShowTheNextLevelsGainInGreen) {
    struct Case {
        float base, factor;
        bool percent, sendToUnit, isMax;
        const char* suffix;
        int level;
        const char* text;
    };
    // The value is base * factor to the power of the level, times 100 for a percentage. In the
    // last row 14 * 1.21 = 16.94 shows as 17, and the gain of 1.69 as 2. Whether a gain is shown
    // is decided before rounding: 0.4 appears as "(+0)", while a gain of exactly 0 or below adds
    // nothing. The top level and stats not sent to the unit show no gain either.
    const Case cases[] = {
        {0.1f, 1.1f, true, true, false, "%", 0, "10% <color=green>(+1)</color>"},
        {0.1f, 1.1f, true, true, true, "%", 0, "10%"},
        {0.1f, 1.1f, true, false, false, "%", 0, "10%"},
        {10.0f, 1.04f, false, true, false, "", 0, "10 <color=green>(+0)</color>"},  // a gain of 0.4
        {2.0f, 0.9f, false, true, false, "s", 0, "2s"},                             // shrinking: no gain
        {2.5f, 1.0f, false, true, false, "", 0, "2"},                               // half to even, gain 0
        {14.0f, 1.1f, false, true, false, "", 2, "17 <color=green>(+2)</color>"},   // 16.94 then 18.63
    };
    for (const Case& c : cases) {
        WeaponStat stat;
        stat.m_BaseValue = c.base;
        stat.m_LevelPercent = c.factor;
        stat.m_IsPercent = c.percent;
        stat.m_SendToUnit = c.sendToUnit;
        stat.m_DisplaySuffix = c.suffix;
        EXPECT_EQ(stat.GetDisplayStat(c.level, c.isMax), c.text) << c.base << " x " << c.factor;
    }
    // The weapon's text uses the stored level and whether it is the top one.
    weapon.m_MaxLevel = 3;
    weapon.m_Stats = {WeaponStat{.m_SendToUnit = true, .m_BaseValue = 10.0f, .m_LevelPercent = 2.0f}};
    Store(1, 0);
    // At level 1 the value is 10 * 2 = 20 and the next is 40, a gain of 20. Level 2 is the top of
    // 3 levels, so the gain disappears there.
    EXPECT_EQ(weapon.GetDisplayStat(world.world(), 0), "20 <color=green>(+20)</color>");
    Store(2, 0);
    EXPECT_EQ(weapon.GetDisplayStat(world.world(), 0), "40");
    // An index past the list of stats gives an empty text, so a caller may ask for more stats than
    // the weapon has.
    EXPECT_EQ(weapon.GetDisplayStat(world.world(), 1), "");
}

// With 5 levels the result stays within 0 to 4. Without a top there is no upper bound, so 12
// passes unchanged.
TEST_F(WeaponDataTest, TheEnemyLevelStaysWithinTheWeaponsLevels) {
    weapon.m_MaxLevel = 5;
    EXPECT_EQ(weapon.ClampLevel(7), 4);
    EXPECT_EQ(weapon.ClampLevel(-1), 0);
    weapon.m_MaxLevel = -1;
    EXPECT_EQ(weapon.ClampLevel(12), 12);
}

TEST_F(WeaponDataTest, UnlockIsTheWeaponsOwnFlag) {
    EXPECT_FALSE(weapon.IsUnlocked(world.world()));
    weapon.Unlock(world.world());
    EXPECT_TRUE(weapon.IsUnlocked(world.world()));
    // The save key is built from the weapon's key, so changing either the key or this pattern
    // would lose the unlocks of existing saves.
    EXPECT_EQ(save().GetInt("Weapon_w_Unlock", 0), 1);
}

}  // namespace
}  // namespace game
