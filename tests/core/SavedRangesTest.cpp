// Values in a save that the game could never have written: each reads as the nearest value the game
// can have, with one warning naming its key, and a menu, a match and its end play on them with no
// overflow (the sanitizer build stops on one).
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "ai/AIManager.h"
#include "core/FSMManager.h"
#include "core/SaveManager.h"
#include "match/GameManager.h"
#include "platform/scene/World.h"
#include "platform/services/RemoteConfig.h"
#include "platform/store/KeyValueStore.h"
#include "progression/LeagueManager.h"
#include "progression/WeaponData.h"
#include "progression/WeaponManager.h"
#include "support/TestWorld.h"

namespace game {
namespace {

struct Case {
    const char* name;
    // The save as the game finds it.
    std::function<void(platform::KeyValueStore&)> store;
    // The key the one warning names ("" when none is expected).
    std::string warnedKey;
    // What the game reads, checked in the menu.
    std::function<void(platform::World&)> check;
};

SaveManager& Save(platform::World& _World) {
    return *SaveManager::Instance(_World);
}

WeaponData& Weapon(platform::World& _World, const std::string& _Key) {
    return *WeaponManager::Instance(_World)->GetWeapon(_Key);
}

int CountWarnings(const test::TestWorld& _World, const std::string& _Key) {
    int n = 0;
    for (const auto& line : _World.logLines()) {
        if (line.level == platform::Logger::Level::Warning &&
            line.text.find("\"" + _Key + "\"") != std::string::npos) {
            ++n;
        }
    }
    return n;
}

void FillDeck(platform::KeyValueStore& _Store, const char* _Weapon) {
    for (const char* slot : {"Weapon_0", "Weapon_1", "Weapon_2"}) {
        _Store.SetString(slot, _Weapon);
    }
}

std::vector<std::string> Deck(platform::World& _World) {
    std::vector<std::string> deck;
    for (int slot = 0; slot < 3; ++slot) {
        deck.push_back(Save(_World).GetWeaponOnSlot(slot));
    }
    return deck;
}

TEST(SavedRangesTest, EachBadValueReadsAsTheNearestGoodOneWithOneWarningNamingItsKey) {
    const std::string longKey(10000, 'w');
    const Case cases[] = {
        {"negative run count", [](auto& s) { s.SetInt("RunCount", -3); }, "RunCount",
         [](auto& w) { EXPECT_EQ(Save(w).GetRunCount(), 0); }},
        {"more wins than runs", [](auto& s) { s.SetInt("RunCount", 5), s.SetInt("WinCount", 9); }, "WinCount",
         [](auto& w) { EXPECT_EQ(Save(w).GetWinCount(), 5); }},
        {"negative win count", [](auto& s) { s.SetInt("RunCount", 5), s.SetInt("WinCount", INT_MIN); },
         "WinCount", [](auto& w) { EXPECT_EQ(Save(w).GetWinCount(), 0); }},
        {"every win counted", [](auto& s) { s.SetInt("RunCount", 5), s.SetInt("WinCount", 5); }, "",
         [](auto& w) { EXPECT_EQ(Save(w).GetWinCount(), 5); }},
        {"negative player level", [](auto& s) { s.SetInt("Player_Level", -4); }, "Player_Level",
         [](auto& w) { EXPECT_EQ(Save(w).GetPlayerLevel(), 0); }},
        {"huge player level", [](auto& s) { s.SetInt("Player_Level", INT_MAX); }, "Player_Level",
         [](auto& w) { EXPECT_EQ(Save(w).GetPlayerLevel(), SaveManager::c_MaxLevel); }},
        {"negative gems, which spending more than there is gives",
         [](auto& s) { s.SetInt("SoftCurrency", -10); }, "",
         [](auto& w) { EXPECT_EQ(Save(w).GetCurrency("SoftCurrency"), -10); }},
        {"most gems", [](auto& s) { s.SetInt("SoftCurrency", INT_MAX), s.SetInt("XP", INT_MAX); }, "",
         [](auto& w) { EXPECT_EQ(Save(w).GetCurrency("SoftCurrency"), INT_MAX); }},
        {"league points at the lowest int", [](auto& s) { s.SetInt("LeaguePoint", INT_MIN); }, "",
         [](auto& w) { EXPECT_EQ(Save(w).GetCurrency("LeaguePoint"), INT_MIN); }},
        {"weapon level past its top", [](auto& s) { s.SetInt("harpoon_Level", INT_MAX); }, "harpoon_Level",
         [](auto& w) {
             WeaponData& harpoon = Weapon(w, "harpoon");
             EXPECT_EQ(harpoon.GetLevel(w), harpoon.m_MaxLevel - 1);
             EXPECT_TRUE(harpoon.IsMax(w));
         }},
        {"weapon level below 0", [](auto& s) { s.SetInt("harpoon_Level", INT_MIN); }, "harpoon_Level",
         [](auto& w) {
             EXPECT_EQ(Weapon(w, "harpoon").GetLevel(w), 0);
             EXPECT_GE(Weapon(w, "harpoon").GetSCPrice(w), 0);
         }},
        {"negative shards", [](auto& s) { s.SetInt("harpoon_ShardCount", -7); }, "harpoon_ShardCount",
         [](auto& w) { EXPECT_EQ(Weapon(w, "harpoon").GetShardCount(w), 0); }},
        {"most shards", [](auto& s) { s.SetInt("harpoon_ShardCount", INT_MAX); }, "",
         [](auto& w) { EXPECT_EQ(Weapon(w, "harpoon").GetShardCount(w), INT_MAX); }},
        {"league below the first", [](auto& s) { s.SetInt("CurrentLeague", -2); }, "CurrentLeague",
         [](auto& w) { EXPECT_EQ(LeagueManager::Instance(w)->GetCurrentLeagueIndex(), 0); }},
        {"balancing past its range", [](auto& s) { s.SetFloat("BalancingLevel_EnemyLevel", 1e30f); },
         "BalancingLevel_EnemyLevel",
         [](auto& w) { EXPECT_LE(AIManager::Instance(w)->GetEnemyLevel(0), 2); }},
        {"deck slot naming no weapon", [](auto& s) { s.SetString("Weapon_1", "nope"); }, "Weapon_1",
         [](auto& w) {
             EXPECT_EQ(Deck(w), (std::vector<std::string>{"harpoon", "", "tesla_canon"}));
         }},
        {"deck slot with a 10 kB key", [&longKey](auto& s) { s.SetString("Weapon_2", longKey); }, "Weapon_2",
         [](auto& w) { EXPECT_EQ(Deck(w)[2], ""); }},
        {"one weapon on three slots", [](auto& s) { FillDeck(s, "grenade_launcher"); }, "Weapon_1",
         [](auto& w) {
             EXPECT_EQ(Deck(w), (std::vector<std::string>{"grenade_launcher", "", ""}));
         }},
        {"a locked weapon in the deck", [](auto& s) { s.SetString("Weapon_0", "saw_launcher"); }, "Weapon_0",
         [](auto& w) {
             EXPECT_EQ(Deck(w), (std::vector<std::string>{"", "grenade_launcher", "tesla_canon"}));
         }},
        {"nothing usable in the deck", [](auto& s) { FillDeck(s, "nope"); }, "Weapon_0",
         [](auto& w) {
             EXPECT_EQ(Deck(w), (std::vector<std::string>{"harpoon", "", ""}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld tw;
        {
            platform::KeyValueStore& store = tw.world().store();
            // A player past the tutorial, with the three starting weapons on the deck.
            store.SetInt("TutoUseBlocks", 1);
            for (const char* weapon : {"harpoon", "grenade_launcher", "tesla_canon"}) {
                store.SetInt(std::string("Weapon_") + weapon + "_Unlock", 1);
            }
            store.SetString("Weapon_0", "harpoon");
            store.SetString("Weapon_1", "grenade_launcher");
            store.SetString("Weapon_2", "tesla_canon");
            c.store(store);
        }
        tw.world().remoteConfig().Tick();
        ASSERT_TRUE(tw.LoadScene("Game"));
        tw.Step();
        ASSERT_EQ(FSMManager::Instance(tw.world())->CurrentPhase(), GamePhase::PREPARATION);
        c.check(tw.world());
        c.check(tw.world());
        if (!c.warnedKey.empty()) {
            EXPECT_EQ(CountWarnings(tw, c.warnedKey), 1) << "one warning, however often it is read";
        }
        // A match on it, to its end and the chest: nothing overflows, nothing is an error.
        GameManager::Instance(tw.world())->OnPlayButton();
        tw.StepSeconds(8.0f);
        FSMManager::Instance(tw.world())->ChangePhase(GamePhase::SUCCESS);
        tw.StepSeconds(1.0f);
        for (const auto& line : tw.logLines()) {
            EXPECT_NE(line.level, platform::Logger::Level::Error) << line.text;
            if (c.warnedKey.empty()) {
                EXPECT_NE(line.level, platform::Logger::Level::Warning) << line.text;
            }
        }
    }
}

}  // namespace
}  // namespace game
