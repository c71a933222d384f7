// Values in a save that the game could never have written: each reads as the nearest value the game
// can have, with one warning naming its key, is saved so in its place, and a menu, a match and its end
// play on them with no overflow (the sanitizer build stops on one).
#include <gtest/gtest.h>
#include <sqlite3.h>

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
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using Disk = platform::KeyValueStore;

// One bad save and what must become of it. `store` and then `sql` prepare the file before the
// world exists, `check` runs in the menu, and `saved` runs on a new store opened after the flush.
struct Case {
    const char* name;
    // The save as the game finds it: written through the store, then an SQL "key, value" pair for
    // what the store cannot write (a number beyond an int, a blob); "" for none.
    std::function<void(platform::KeyValueStore&)> store;
    std::string sql;
    // The key the one warning names ("" when none is expected).
    std::string warnedKey;
    // What the game reads, checked in the menu.
    std::function<void(platform::World&)> check;
    // What the save file holds once the menu has saved.
    std::function<void(const Disk&)> saved;
};

// Stands in `store` for rows whose value comes from SQL alone.
void None(platform::KeyValueStore&) {}

// Writes a row straight into the save file, past the store's typed setters. `_Pair` is pasted into
// the statement as SQL, so the row in the table supplies the quotes and literal syntax itself, as
// in 'RunCount', 2.5. A failed ASSERT here leaves only this helper; the calling test goes on.
void Sql(const std::filesystem::path& _File, const std::string& _Pair) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(_File.string().c_str(), &db), SQLITE_OK);
    const std::string sql = "INSERT OR REPLACE INTO kv (key, value) VALUES (" + _Pair + ")";
    // The error text belongs to the connection, so it is read before the close below.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Usable only once the scene is loaded, as the result of the lookup is dereferenced at once. The
// same holds for Weapon.
SaveManager& Save(platform::World& _World) {
    return *SaveManager::Instance(_World);
}

WeaponData& Weapon(platform::World& _World, const std::string& _Key) {
    return *WeaponManager::Instance(_World)->GetWeapon(_Key);
}

// Counts only warnings that name the key in double quotes, so warnings about other keys, or about
// a longer key containing this one, do not disturb the count.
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

// Puts one weapon on all three slots, which serves both the row with repeats and the row where no
// slot is usable.
void FillDeck(platform::KeyValueStore& _Store, const char* _Weapon) {
    for (const char* slot : {"Weapon_0", "Weapon_1", "Weapon_2"}) {
        _Store.SetString(slot, _Weapon);
    }
}

// The deck as the manager reports it, after any correction, in slot order.
std::vector<std::string> Deck(platform::World& _World) {
    std::vector<std::string> deck;
    for (int slot = 0; slot < 3; ++slot) {
        deck.push_back(Save(_World).GetWeaponOnSlot(slot));
    }
    return deck;
}

// The deck as the file holds it, with no manager in between. A slot that is missing or not text
// shows as "?", which matches no expected deck.
std::vector<std::string> Deck(const Disk& _Disk) {
    return {_Disk.GetString("Weapon_0", "?"), _Disk.GetString("Weapon_1", "?"),
            _Disk.GetString("Weapon_2", "?")};
}

// The deck seeded for each row and also the one expected after most repairs, so the order matters:
// slot 0, 1, 2.
const std::vector<std::string> c_StartDeck = {"harpoon", "grenade_launcher", "tesla_canon"};

// The int the file holds under `_Key`, as a checker of `saved`.
std::function<void(const Disk&)> Holds(std::string _Key, int _Value) {
    // Captures copies because the returned function is called long after the parameters are gone.
    // The kind is checked as well as the value: where 0 is expected, a missing key would otherwise
    // pass through the fallback 0.
    return [_Key, _Value](const Disk& _Disk) {
        EXPECT_EQ(_Disk.KindOf(_Key), platform::KeyValueStore::Kind::Int) << _Key;
        EXPECT_EQ(_Disk.GetInt(_Key, 0), _Value) << _Key;
    };
}

std::function<void(const Disk&)> HoldsDeck(std::vector<std::string> _Deck) {
    return [_Deck](const Disk& _Disk) { EXPECT_EQ(Deck(_Disk), _Deck); };
}

// Each row gets its own directory, save file and world. The bad value is planted, the scene is
// loaded, the value is read in the menu, flushed and read from disk, and then a match is played on
// it.
TEST(SavedRangesTest, EachBadValueReadsAsTheNearestGoodOneIsSavedSoAndWarnsOnceNamingItsKey) {
    // A row's lambda holds this by reference, so it has to outlive the loop over the table.
    const std::string longKey(10000, 'w');
    const auto level = [](const char* _Weapon) {
        return [_Weapon](platform::World& _World) { return Weapon(_World, _Weapon).GetLevel(_World); };
    };
    // Shows the limits by example. A run count of 2.5 becomes 3, and 1099511627776 becomes
    // INT_MAX. Wins are bounded by runs, so 9 wins in 5 runs become 5, while 5 in 5 is legal and
    // has no warned key. Currencies and shards may reach INT_MAX unchanged. Values with no nearest
    // number, such as text or a blob, fall back to a default, and a balancing level held as text
    // is removed from the file.
    const Case cases[] = {
        {"run count as text", [](auto& s) { s.SetString("RunCount", "x"); }, "", "RunCount",
         [](auto& w) { EXPECT_EQ(Save(w).GetRunCount(), 0); }, Holds("RunCount", 0)},
        {"fractional run count", None, "'RunCount', 2.5", "RunCount",
         [](auto& w) { EXPECT_EQ(Save(w).GetRunCount(), 3); }, Holds("RunCount", 3)},
        {"negative run count", [](auto& s) { s.SetInt("RunCount", -3); }, "", "RunCount",
         [](auto& w) { EXPECT_EQ(Save(w).GetRunCount(), 0); }, Holds("RunCount", 0)},
        {"run count beyond an int", None, "'RunCount', 1099511627776", "RunCount",
         [](auto& w) { EXPECT_EQ(Save(w).GetRunCount(), INT_MAX); }, Holds("RunCount", INT_MAX)},
        {"more wins than runs", [](auto& s) { s.SetInt("RunCount", 5), s.SetInt("WinCount", 9); }, "",
         "WinCount", [](auto& w) { EXPECT_EQ(Save(w).GetWinCount(), 5); }, Holds("WinCount", 5)},
        {"wins at the lowest int", [](auto& s) { s.SetInt("RunCount", 5), s.SetInt("WinCount", INT_MIN); },
         "", "WinCount", [](auto& w) { EXPECT_EQ(Save(w).GetWinCount(), 0); }, Holds("WinCount", 0)},
        {"every win counted", [](auto& s) { s.SetInt("RunCount", 5), s.SetInt("WinCount", 5); }, "", "",
         [](auto& w) { EXPECT_EQ(Save(w).GetWinCount(), 5); }, Holds("WinCount", 5)},
        {"negative player level", [](auto& s) { s.SetInt("Player_Level", -4); }, "", "Player_Level",
         [](auto& w) { EXPECT_EQ(Save(w).GetPlayerLevel(), 0); }, Holds("Player_Level", 0)},
        {"player level at the largest int", [](auto& s) { s.SetInt("Player_Level", INT_MAX); }, "",
         "Player_Level", [](auto& w) { EXPECT_EQ(Save(w).GetPlayerLevel(), SaveManager::c_MaxLevel); },
         Holds("Player_Level", SaveManager::c_MaxLevel)},
        {"negative gems", [](auto& s) { s.SetInt("SoftCurrency", -10); }, "", "SoftCurrency",
         [](auto& w) { EXPECT_EQ(Save(w).GetCurrency("SoftCurrency"), 0); }, Holds("SoftCurrency", 0)},
        {"most gems and experience",
         [](auto& s) { s.SetInt("SoftCurrency", INT_MAX), s.SetInt("XP", INT_MAX); }, "", "",
         [](auto& w) { EXPECT_EQ(Save(w).GetCurrency("SoftCurrency"), INT_MAX); },
         Holds("SoftCurrency", INT_MAX)},
        {"experience as text", [](auto& s) { s.SetString("XP", "lots"); }, "", "XP",
         [](auto& w) { EXPECT_EQ(Save(w).GetCurrency("XP"), 0); }, Holds("XP", 0)},
        {"league points at the lowest int", [](auto& s) { s.SetInt("LeaguePoint", INT_MIN); }, "",
         "LeaguePoint", [](auto& w) { EXPECT_EQ(Save(w).GetCurrency("LeaguePoint"), 0); },
         Holds("LeaguePoint", 0)},
        {"weapon level past its top", [](auto& s) { s.SetInt("harpoon_Level", INT_MAX); }, "",
         "harpoon_Level",
         [level](auto& w) {
             // Levels count from 0, so the highest is one below m_MaxLevel. The file is then
             // expected to hold 9.
             EXPECT_EQ(level("harpoon")(w), Weapon(w, "harpoon").m_MaxLevel - 1);
             EXPECT_TRUE(Weapon(w, "harpoon").IsMax(w));
         },
         Holds("harpoon_Level", 9)},
        {"weapon level at the lowest int", [](auto& s) { s.SetInt("harpoon_Level", INT_MIN); }, "",
         "harpoon_Level",
         [level](auto& w) {
             EXPECT_EQ(level("harpoon")(w), 0);
             // The price is worked out from the level, so this shows that INT_MIN was corrected
             // before it entered that calculation.
             EXPECT_GE(Weapon(w, "harpoon").GetSCPrice(w), 0);
         },
         Holds("harpoon_Level", 0)},
        {"fractional weapon level below 0", None, "'harpoon_Level', -0.5", "harpoon_Level",
         [level](auto& w) { EXPECT_EQ(level("harpoon")(w), 0); }, Holds("harpoon_Level", 0)},
        {"a locked weapon's level beyond a float", None, "'mortar_Level', 1e300", "mortar_Level",
         [](auto& w) { EXPECT_FALSE(Weapon(w, "mortar").IsUnlocked(w)); }, Holds("mortar_Level", 9)},
        {"a locked weapon's shards as a forged line",
         [](auto& s) { s.SetString("mortar_ShardCount", "\x1b[31m\nforged"); }, "", "mortar_ShardCount",
         [](auto&) {}, Holds("mortar_ShardCount", 0)},
        {"negative shards", [](auto& s) { s.SetInt("harpoon_ShardCount", -7); }, "", "harpoon_ShardCount",
         [](auto& w) { EXPECT_EQ(Weapon(w, "harpoon").GetShardCount(w), 0); },
         Holds("harpoon_ShardCount", 0)},
        {"most shards", [](auto& s) { s.SetInt("harpoon_ShardCount", INT_MAX); }, "", "",
         [](auto& w) { EXPECT_EQ(Weapon(w, "harpoon").GetShardCount(w), INT_MAX); },
         Holds("harpoon_ShardCount", INT_MAX)},
        {"league below the first", [](auto& s) { s.SetInt("CurrentLeague", -2); }, "", "CurrentLeague",
         [](auto& w) { EXPECT_EQ(LeagueManager::Instance(w)->GetCurrentLeagueIndex(), 0); },
         Holds("CurrentLeague", 0)},
        {"balancing past its range", [](auto& s) { s.SetFloat("BalancingLevel_EnemyLevel", 1e30f); }, "",
         "BalancingLevel_EnemyLevel", [](auto& w) { EXPECT_LE(AIManager::Instance(w)->GetEnemyLevel(0), 2); },
         [](const Disk& d) { EXPECT_LT(d.GetFloat("BalancingLevel_EnemyLevel", 1e30f), 1e30f); }},
        {"balancing as text", [](auto& s) { s.SetString("BalancingLevel_EnemyLevel", "high"); }, "",
         "BalancingLevel_EnemyLevel", [](auto& w) { EXPECT_FALSE(Save(w).HasBalancingLevel("EnemyLevel")); },
         [](const Disk& d) { EXPECT_FALSE(d.HasKey("BalancingLevel_EnemyLevel")); }},
        {"a start weapon's unlock flag at 1.5", None, "'Weapon_tesla_canon_Unlock', 1.5",
         "Weapon_tesla_canon_Unlock", [](auto& w) { EXPECT_EQ(Deck(w), c_StartDeck); },
         Holds("Weapon_tesla_canon_Unlock", 1)},
        {"sound switched to 7", [](auto& s) { s.SetInt("SoundEnabled", 7); }, "", "SoundEnabled",
         [](auto& w) { EXPECT_TRUE(Save(w).IsSoundEnabled()); }, Holds("SoundEnabled", 1)},
        {"vibration as a blob", None, "'VibrationEnabled', x'00ff'", "VibrationEnabled",
         [](auto& w) { EXPECT_FALSE(Save(w).IsVibrationEnabled()); }, Holds("VibrationEnabled", 0)},
        {"a name that is a number", [](auto& s) { s.SetInt("PlayerPseudo", 5); }, "", "PlayerPseudo",
         [](auto& w) { EXPECT_NE(Save(w).GetPlayerPseudo().value_or(""), ""); },
         [](const Disk& d) { EXPECT_EQ(d.KindOf("PlayerPseudo"), platform::KeyValueStore::Kind::Text); }},
        {"deck slot naming no weapon", [](auto& s) { s.SetString("Weapon_1", "nope"); }, "", "Weapon_1",
         [](auto& w) { EXPECT_EQ(Deck(w), c_StartDeck); }, HoldsDeck(c_StartDeck)},
        {"deck slot with a 10 kB key", [&longKey](auto& s) { s.SetString("Weapon_2", longKey); }, "",
         "Weapon_2", [](auto& w) { EXPECT_EQ(Deck(w), c_StartDeck); }, HoldsDeck(c_StartDeck)},
        {"empty deck slot", [](auto& s) { s.SetString("Weapon_0", ""); }, "", "Weapon_0",
         [](auto& w) { EXPECT_EQ(Deck(w), c_StartDeck); }, HoldsDeck(c_StartDeck)},
        {"deck slot holding a number", [](auto& s) { s.SetInt("Weapon_0", 5); }, "", "Weapon_0",
         [](auto& w) { EXPECT_EQ(Deck(w), c_StartDeck); }, HoldsDeck(c_StartDeck)},
        {"one weapon on three slots", [](auto& s) { FillDeck(s, "grenade_launcher"); }, "", "Weapon_1",
         [](auto& w) {
             // The first grenade_launcher keeps its slot. The two repeats are replaced by the
             // start weapons not yet on the deck, in their usual order: harpoon, then tesla_canon.
             // The warning names Weapon_1, the first slot that repeats.
             EXPECT_EQ(Deck(w), (std::vector<std::string>{"grenade_launcher", "harpoon", "tesla_canon"}));
         },
         HoldsDeck({"grenade_launcher", "harpoon", "tesla_canon"})},
        {"a locked weapon in the deck", [](auto& s) { s.SetString("Weapon_0", "saw_launcher"); }, "",
         "Weapon_0", [](auto& w) { EXPECT_EQ(Deck(w), c_StartDeck); }, HoldsDeck(c_StartDeck)},
        {"nothing usable in the deck", [](auto& s) { FillDeck(s, "nope"); }, "", "Weapon_0",
         [](auto& w) { EXPECT_EQ(Deck(w), c_StartDeck); }, HoldsDeck(c_StartDeck)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        {
            // The block ends the life of this store before the raw SQL connection and then the
            // world open the same file.
            platform::KeyValueStore store(dir / "save.db");
            // A player past the tutorial, with the three starting weapons on the deck.
            store.SetInt("TutoUseBlocks", 1);
            for (const std::string& weapon : c_StartDeck) {
                store.SetInt("Weapon_" + weapon + "_Unlock", 1);
            }
            store.SetString("Weapon_0", "harpoon");
            store.SetString("Weapon_1", "grenade_launcher");
            store.SetString("Weapon_2", "tesla_canon");
            // Runs after the normal values so that the bad one replaces them, for instance "nope"
            // over grenade_launcher in Weapon_1. Slots the row does not touch stay valid.
            c.store(store);
            ASSERT_TRUE(store.Save());
        }
        // Comes after the save, since it edits a file that must already have its kv table, and a
        // later save from that store could overwrite the edit.
        if (!c.sql.empty()) {
            Sql(dir / "save.db", c.sql);
        }
        test::TestWorld::Options options;
        // Points the world at this row's directory, so it starts from the prepared save.db.
        options.dataDir = dir.path();
        test::TestWorld tw(options);
        tw.world().remoteConfig().Tick();
        ASSERT_TRUE(tw.LoadScene("Game"));
        tw.Step();
        // The checks below are meant for the menu, so the row stops here if the game started in
        // another phase.
        ASSERT_EQ(FSMManager::Instance(tw.world())->CurrentPhase(), GamePhase::PREPARATION);
        c.check(tw.world());
        c.check(tw.world());
        if (!c.warnedKey.empty()) {
            EXPECT_EQ(CountWarnings(tw, c.warnedKey), 1) << "one warning, however often it is read";
        }
        // Corrected values, like other writes, may so far exist only in memory. The flush must
        // come before the file is opened again for `saved`.
        Save(tw.world()).ForceSave();
        c.saved(Disk(dir / "save.db"));
        // A match on it, to its end and the chest: nothing overflows, nothing is an error, nothing warns
        // again.
        GameManager::Instance(tw.world())->OnPlayButton();
        tw.StepSeconds(8.0f);
        // The win is forced by changing the phase, so the outcome does not depend on how the eight
        // seconds of fighting went.
        FSMManager::Instance(tw.world())->ChangePhase(GamePhase::SUCCESS);
        tw.StepSeconds(1.0f);
        // Goes over the whole log since the world was created, so the menu is covered as well as
        // the match.
        for (const auto& line : tw.logLines()) {
            EXPECT_NE(line.level, platform::Logger::Level::Error) << line.text;
            // What came from the file stays on one line, escaped.
            EXPECT_EQ(line.text.find_first_of("\x1b\n"), std::string::npos) << line.text;
            // Rows with no warned key hold legal extremes, such as INT_MAX shards, and must not
            // bring up a warning of any sort. In the other rows only the named key is counted.
            if (c.warnedKey.empty()) {
                EXPECT_NE(line.level, platform::Logger::Level::Warning) << line.text;
            }
        }
        if (!c.warnedKey.empty()) {
            // The log has not been cleared since the menu, so the count stays at 1 and a second
            // warning during the match would make it 2.
            EXPECT_EQ(CountWarnings(tw, c.warnedKey), 1) << "the value put right does not warn again";
        }
    }
}

}  // namespace
}  // namespace game
