/*
 * Pins down how the save manager maps typed accessors onto string keys in the world's key-value
 * store. The tests work from two sides: they write through the manager and look at the raw store,
 * or plant raw values in the store and read them through the manager. A missing or unusable value
 * reads as a default, and an unusable one is also logged once. Writes are visible in memory at
 * once but reach the file only with ForceSave, which is checked by opening a second store on the
 * same file.
 */
#include "core/SaveManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "core/Constants.h"
#include "platform/store/KeyValueStore.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// The test framework builds a new fixture for each test, so keys, log lines and the manager do not
// carry over from one test to the next. The constructor adds the manager, which is what lets
// Save() dereference the lookup without a check.
class SaveManagerTest : public ::testing::Test {
protected:
    SaveManagerTest() { m_World.CreateNode("Save")->AddComponent<SaveManager>(); }

    SaveManager& Save() { return *SaveManager::Instance(m_World.world()); }
    // This is the store the manager itself works on, so a test can see the exact key and kind
    // behind an accessor, or plant a value the accessors would not write.
    platform::KeyValueStore& Store() { return m_World.world().store(); }
    // What a later launch would read: the save file as it is on disk now.
    platform::KeyValueStore OnDisk() { return platform::KeyValueStore(Store().file()); }

    test::TestWorld m_World;
};

TEST_F(SaveManagerTest, AFreshInstallReadsEveryDefault) {
    SaveManager& save = Save();
    EXPECT_EQ(save.GetPlayerLevel(), 0);
    EXPECT_EQ(save.GetCurrency(Constants::c_XPSaveKey), 0);
    EXPECT_EQ(save.GetCurrency(Constants::c_SCSaveKey), 0);
    EXPECT_EQ(save.GetCurrency(Constants::c_LeaguePointSaveKey), 0);
    EXPECT_EQ(save.GetCurrentLeague(), 0);
    // A name never set is nullopt, unlike an unset weapon slot, which reads as an empty string.
    EXPECT_EQ(save.GetPlayerPseudo(), std::nullopt);
    EXPECT_EQ(save.GetRunCount(), 0);
    EXPECT_EQ(save.GetWinCount(), 0);
    EXPECT_FALSE(save.IsWeaponUnlocked("harpoon"));
    for (int slot = 0; slot < Constants::c_DeckWeaponCount; ++slot) {
        EXPECT_EQ(save.GetWeaponOnSlot(slot), "") << slot;
    }
    EXPECT_FALSE(save.IsVibrationEnabled());
    EXPECT_FALSE(save.IsTutoDone());
    EXPECT_FALSE(save.IsTutoStepDone("UseBlocks"));
    EXPECT_EQ(save.GetShardableLevel("harpoon"), 0);
    EXPECT_EQ(save.GetShardableShardCount("harpoon"), 0);
    // HasBalancingLevel is what tells an absent level from a stored 0, since GetBalancingLevel
    // gives 0 for an absent key as well.
    EXPECT_FALSE(save.HasBalancingLevel("Deck"));
    EXPECT_EQ(save.GetBalancingLevel("Deck"), 0.0f);
    // The generic getters have no default of their own and hand back the one the caller passes.
    EXPECT_EQ(save.GetInt("Anything", 7), 7);
    EXPECT_EQ(save.GetFloat("Anything", 1.5f), 1.5f);
    EXPECT_EQ(save.GetString("Anything", "none"), "none");
    EXPECT_FALSE(Store().HasKey("Player_Level")) << "reading writes nothing";
}

// Each accessor writes the key the save file has always used, and reads it back.
TEST_F(SaveManagerTest, AccessorsUseTheComposedKeys) {
    using Stored = std::variant<int, float, std::string>;
    // One accessor pair: `write` goes through the manager, `key` and `stored` are what the raw
    // store must then hold, and `readsBack` asks the manager again.
    struct Case {
        std::function<void(SaveManager&)> write;
        const char* key;
        Stored stored;
        std::function<bool(SaveManager&)> readsBack;
    };
    // The rows run in order against one store, so earlier writes are still there for later ones.
    // The negative checks therefore use names that no row writes, such as weapon tesla or slot 0.
    // Currencies are written through the constants but checked by literal key, so changing a
    // constant's text fails here instead of silently losing old saves.
    const std::vector<Case> cases = {
        {[](SaveManager& s) { s.SetPlayerLevel(4); }, "Player_Level", 4,
         [](SaveManager& s) { return s.GetPlayerLevel() == 4; }},
        {[](SaveManager& s) { s.SetPlayerPseudo("Rusty"); }, "PlayerPseudo", std::string("Rusty"),
         [](SaveManager& s) { return s.GetPlayerPseudo() == "Rusty"; }},
        {[](SaveManager& s) { s.SetRunCount(12); }, "RunCount", 12,
         [](SaveManager& s) { return s.GetRunCount() == 12; }},
        {[](SaveManager& s) { s.SetWinCount(5); }, "WinCount", 5,
         [](SaveManager& s) { return s.GetWinCount() == 5; }},
        {[](SaveManager& s) { s.SetVibrationEnabled(true); }, "VibrationEnabled", 1,
         [](SaveManager& s) { return s.IsVibrationEnabled(); }},
        {[](SaveManager& s) { s.SetTutoDone(); }, "TutoDone", 1,
         [](SaveManager& s) { return s.IsTutoDone(); }},
        {[](SaveManager& s) { s.SetTutoStepDone("Upgrade"); }, "TutoUpgrade", 1,
         [](SaveManager& s) { return s.IsTutoStepDone("Upgrade") && !s.IsTutoStepDone("UseBlocks"); }},
        {[](SaveManager& s) { s.SetBalancingLevel("Deck", 0.75f); }, "BalancingLevel_Deck", 0.75f,
         [](SaveManager& s) { return s.HasBalancingLevel("Deck") && s.GetBalancingLevel("Deck") == 0.75f; }},
        {[](SaveManager& s) { s.SetCurrency(Constants::c_SCSaveKey, 120); }, "SoftCurrency", 120,
         [](SaveManager& s) { return s.GetCurrency("SoftCurrency") == 120; }},
        {[](SaveManager& s) { s.SetCurrency(Constants::c_XPSaveKey, 30); }, "XP", 30,
         [](SaveManager& s) { return s.GetCurrency("XP") == 30; }},
        {[](SaveManager& s) { s.SetCurrency(Constants::c_LeaguePointSaveKey, 8); }, "LeaguePoint", 8,
         [](SaveManager& s) { return s.GetCurrency("LeaguePoint") == 8; }},
        {[](SaveManager& s) { s.UnlockWeapon("harpoon"); }, "Weapon_harpoon_Unlock", 1,
         [](SaveManager& s) { return s.IsWeaponUnlocked("harpoon") && !s.IsWeaponUnlocked("tesla"); }},
        {[](SaveManager& s) { s.SetWeaponOnSlot(2, "tesla"); }, "Weapon_2", std::string("tesla"),
         [](SaveManager& s) { return s.GetWeaponOnSlot(2) == "tesla" && s.GetWeaponOnSlot(0).empty(); }},
        {[](SaveManager& s) { s.SetWeaponOnSlot(1, std::nullopt); }, "Weapon_1", std::string(""),
         [](SaveManager& s) { return s.GetWeaponOnSlot(1).empty(); }},
        {[](SaveManager& s) { s.SetShardableLevel("harpoon", 3); }, "harpoon_Level", 3,
         [](SaveManager& s) { return s.GetShardableLevel("harpoon") == 3; }},
        {[](SaveManager& s) { s.SetShardableShardCount("harpoon", 17); }, "harpoon_ShardCount", 17,
         [](SaveManager& s) { return s.GetShardableShardCount("harpoon") == 17; }},
        {[](SaveManager& s) { s.SetCurrentLeague(2); }, "CurrentLeague", 2,
         [](SaveManager& s) { return s.GetCurrentLeague() == 2; }},
    };
    for (const Case& c : cases) {
        c.write(Save());
        // Needed for the row that puts nullopt on slot 1: it must leave a key holding an empty
        // string, not remove the key.
        ASSERT_TRUE(Store().HasKey(c.key)) << c.key;
        // The kind held by the variant selects the getter. The fallbacks -999 and "?" differ from
        // each expected value, so a value stored as another kind fails instead of passing by way
        // of its default.
        if (const int* i = std::get_if<int>(&c.stored)) {
            EXPECT_EQ(Store().GetInt(c.key, -999), *i) << c.key;
        } else if (const float* f = std::get_if<float>(&c.stored)) {
            EXPECT_EQ(Store().GetFloat(c.key, -999.0f), *f) << c.key;
        } else {
            EXPECT_EQ(Store().GetString(c.key, "?"), std::get<std::string>(c.stored)) << c.key;
        }
        EXPECT_TRUE(c.readsBack(Save())) << c.key;
    }
}

TEST_F(SaveManagerTest, AFlagIsSetOnlyByAStoredOne) {
    // A flag's raw key, paired with the accessor that interprets it.
    struct Flag {
        const char* key;
        std::function<bool(SaveManager&)> isSet;
    };
    const std::vector<Flag> flags = {
        {"VibrationEnabled", [](SaveManager& s) { return s.IsVibrationEnabled(); }},
        {"TutoDone", [](SaveManager& s) { return s.IsTutoDone(); }},
        {"TutoUseBlocks", [](SaveManager& s) { return s.IsTutoStepDone("UseBlocks"); }},
        {"Weapon_harpoon_Unlock", [](SaveManager& s) { return s.IsWeaponUnlocked("harpoon"); }},
    };
    for (const Flag& flag : flags) {
        // Flags compare with 1 exactly; they are not tested for non-zero, so 2 and -1 read as
        // unset just like 0.
        for (int value : {2, 0, -1}) {
            Store().SetInt(flag.key, value);
            EXPECT_FALSE(flag.isSet(Save())) << flag.key << " = " << value;
        }
        // The text "1" is not converted to a number, so it does not set the flag either.
        Store().SetString(flag.key, "1");
        EXPECT_FALSE(flag.isSet(Save())) << flag.key << " holding text";
        // Writing an int over the text replaces its kind too, and the flag then reads as set.
        Store().SetInt(flag.key, 1);
        EXPECT_TRUE(flag.isSet(Save())) << flag.key;
    }
    Save().SetVibrationEnabled(false);
    // Switching off stores a 0 and keeps the key: the fallback -1 would show up if the key had
    // been removed.
    EXPECT_EQ(Store().GetInt("VibrationEnabled", -1), 0);
    EXPECT_FALSE(Save().IsVibrationEnabled());
}

// ClearShardable removes the three keys that start with the bare name: harpoon_Unlock,
// harpoon_Level and harpoon_ShardCount. Weapon_harpoon_Unlock has a different prefix and must
// survive, so the weapon stays unlocked while its level falls back to 0. Another shardable's keys
// are left alone.
TEST_F(SaveManagerTest, ClearShardableLeavesTheWeaponUnlockFlag) {
    SaveManager& save = Save();
    save.UnlockWeapon("harpoon");          // Weapon_harpoon_Unlock
    save.SetInt("harpoon_Unlock", 1);      // the shardable's own unlock key
    save.SetShardableLevel("harpoon", 3);  // harpoon_Level
    save.SetShardableShardCount("harpoon", 9);
    save.SetShardableLevel("tesla", 2);

    save.ClearShardable("harpoon");
    EXPECT_FALSE(save.HasKey("harpoon_Unlock"));
    EXPECT_FALSE(save.HasKey("harpoon_Level"));
    EXPECT_FALSE(save.HasKey("harpoon_ShardCount"));
    EXPECT_EQ(save.GetShardableLevel("harpoon"), 0);
    EXPECT_TRUE(save.IsWeaponUnlocked("harpoon"));
    EXPECT_EQ(save.GetShardableLevel("tesla"), 2);

    // Clearing keys that are absent is allowed and must stay silent, as the empty log below shows.
    save.ClearShardable("harpoon");  // nothing left to clear
    save.ClearKey("NeverWritten");
    EXPECT_TRUE(save.IsWeaponUnlocked("harpoon"));
    EXPECT_TRUE(m_World.logLines().empty());
}

TEST_F(SaveManagerTest, GenericAccessorsAndClearKey) {
    SaveManager& save = Save();
    save.SetInt("A", 3);
    save.SetFloat("B", 2.5f);
    save.SetString("C", "text");
    EXPECT_TRUE(save.HasKey("A"));
    EXPECT_EQ(save.GetInt("A", 0), 3);
    EXPECT_EQ(save.GetFloat("B", 0.0f), 2.5f);
    EXPECT_EQ(save.GetString("C", ""), "text");
    // A value of another kind reads as the default, as the store does.
    EXPECT_EQ(save.GetInt("C", 11), 11);
    save.ClearKey("A");
    EXPECT_FALSE(save.HasKey("A"));
    // After clearing, the key reads as if never written, so the caller's 5 comes back and not the
    // old 3.
    EXPECT_EQ(save.GetInt("A", 5), 5);
}

TEST_F(SaveManagerTest, WritesReachTheDiskOnlyOnForceSave) {
    SaveManager& save = Save();
    // Rewards and counts are not flushed by themselves...
    save.SetCurrency(Constants::c_SCSaveKey, 40);
    save.SetWinCount(1);
    // OnDisk opens a new store on the file, so it does not see values that so far exist only in
    // the memory of the live one.
    EXPECT_FALSE(OnDisk().HasKey("SoftCurrency"));
    EXPECT_EQ(save.GetCurrency(Constants::c_SCSaveKey), 40) << "visible at once in memory";

    // ...but go with the next flush, here equipping a weapon.
    save.SetWeaponOnSlot(0, "harpoon");
    // One flush writes out everything pending, not just the weapon slot: the currency 40 and the
    // win count 1 set earlier arrive with it.
    save.ForceSave();
    platform::KeyValueStore disk = OnDisk();
    EXPECT_EQ(disk.GetInt("SoftCurrency", 0), 40);
    EXPECT_EQ(disk.GetInt("WinCount", 0), 1);
    EXPECT_EQ(disk.GetString("Weapon_0", ""), "harpoon");

    save.ClearKey("WinCount");
    // Clearing a key changes memory only, so until the next flush the file still has the old win
    // count. A new store is opened for each look because `disk` was read before the deletion.
    EXPECT_TRUE(OnDisk().HasKey("WinCount"));
    save.ForceSave();
    EXPECT_FALSE(OnDisk().HasKey("WinCount")) << "a deletion is flushed too";
}

// A value of the wrong kind reads as the key's own default, with one warning naming the key; counts
// below 0 read as 0, while balancing levels may be negative.
TEST_F(SaveManagerTest, AValueOfTheWrongKindReadsAsTheDefault) {
    // `store` plants the bad value directly in the store, past the manager, and `check` reads it
    // through the accessor for that key.
    struct Case {
        const char* key;
        std::function<void(platform::KeyValueStore&)> store;
        std::function<void(SaveManager&)> check;
    };
    // The text "5" is not parsed, so the run count reads 0 and not 5. The win count -4 has the
    // right kind but is below 0, and is reported the same way. A balancing level held as text
    // counts as absent.
    const Case cases[] = {
        {"RunCount", [](auto& s) { s.SetString("RunCount", "5"); },
         [](SaveManager& m) { EXPECT_EQ(m.GetRunCount(), 0); }},
        {"WinCount", [](auto& s) { s.SetInt("WinCount", -4); },
         [](SaveManager& m) { EXPECT_EQ(m.GetWinCount(), 0); }},
        {"PlayerPseudo", [](auto& s) { s.SetInt("PlayerPseudo", 5); },
         [](SaveManager& m) { EXPECT_EQ(m.GetPlayerPseudo(), std::nullopt); }},
        {"BalancingLevel_Deck", [](auto& s) { s.SetString("BalancingLevel_Deck", "high"); },
         [](SaveManager& m) { EXPECT_FALSE(m.HasBalancingLevel("Deck")); }},
        {"Weapon_0", [](auto& s) { s.SetInt("Weapon_0", 3); },
         [](SaveManager& m) { EXPECT_EQ(m.GetWeaponOnSlot(0), ""); }},
        {"VibrationEnabled", [](auto& s) { s.SetString("VibrationEnabled", "1"); },
         [](SaveManager& m) { EXPECT_FALSE(m.IsVibrationEnabled()); }},
        {"SoftCurrency", [](auto& s) { s.SetString("SoftCurrency", "abc"); },
         [](SaveManager& m) { EXPECT_EQ(m.GetCurrency(Constants::c_SCSaveKey), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.store(Store());
        // The log keeps growing over the rows, so each row measures its own increase. Reading
        // twice shows that the second read adds no further warning.
        const std::size_t before = m_World.logLines().size();
        c.check(Save());
        c.check(Save());
        // This has to stop the test on failure, because the lines below take the last log line and
        // need one to exist.
        ASSERT_EQ(m_World.logLines().size(), before + 1) << "one warning, however often it is read";
        EXPECT_EQ(m_World.logLines().back().level, platform::Logger::Level::Warning);
        // The key is searched with its quotes, so a longer key that merely contains it does not
        // match.
        EXPECT_NE(m_World.logLines().back().text.find(std::string("\"") + c.key + "\""), std::string::npos)
            << m_World.logLines().back().text;
    }
    Store().SetFloat("BalancingLevel_Level", -2.5f);
    EXPECT_TRUE(Save().HasBalancingLevel("Level"));
    EXPECT_EQ(Save().GetBalancingLevel("Level"), -2.5f);
    // Each row added exactly one line, so a total equal to the number of rows shows that the
    // negative level -2.5 was accepted without a warning.
    EXPECT_EQ(m_World.logLines().size(), std::size(cases));
}

}  // namespace
}  // namespace game
