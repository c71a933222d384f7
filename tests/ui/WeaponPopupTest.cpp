/*
 * Checks what the weapon popup shows for a weapon at a given stored level. The fixture writes a
 * weapon and a stat row prefab as JSON into a temporary content folder and starts a world on it.
 * Open then stores the level, builds the popup's node tree, unlocks the weapon, and calls Init and
 * Show. The tests read the resulting rows, level text, button and shard container from that tree.
 */
#include "ui/WeaponPopup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/Resources.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "core/SaveManager.h"
#include "progression/WeaponData.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"
#include "ui/ShardableStatUI.h"

namespace game {
namespace {

using nlohmann::json;

// Template for one stat row, written to prefabs/row.json, where the popup's "@prefabs/row"
// reference finds it.
constexpr const char* kRow = R"({"name": "Row", "components": [{"type": "RectTransform"},
    {"type": "ShardableStatUI", "m_NameText": "Name:Text", "m_ValueText": "Value:Text"}],
    "children": [{"name": "Name", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Value", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})";

// Smallest tree the popup is tested with. The SaveManager is part of it because Open needs one to
// unlock the weapon, and the Stats node starts empty so that its child count equals the number of
// rows.
constexpr const char* kPopup = R"({"name": "Root", "children": [
  {"name": "Managers", "components": [{"type": "SaveManager"}]},
  {"name": "Popup", "components": [
    {"type": "RectTransform"},
    {"type": "WeaponPopup", "m_Group": "Popup:CanvasGroup", "m_LevelText": "Popup/Level:Text",
     "m_StatUIPrefab": "@prefabs/row", "m_StatContainer": "Popup/Stats:RectTransform",
     "m_ShardContainer": "Popup/Shards", "m_UpgradeButton": "Popup/Upgrade:Button"},
    {"type": "CanvasGroup"}],
  "children": [
    {"name": "Level", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "Stats", "components": [{"type": "RectTransform"}]},
    {"name": "Shards", "components": [{"type": "RectTransform"}]},
    {"name": "Upgrade", "components": [{"type": "RectTransform"}, {"type": "Button"}]}]}]})";

// A weapon of three stats, the middle one not displayed, and the popup with its stat row template.
class WeaponPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto content = m_Temp / "content";
        std::filesystem::create_directories(content / "Weapons");
        std::filesystem::create_directories(content / "prefabs");
        // In nlohmann's brace syntax, a list made up only of pairs that start with a string
        // becomes an object, and other lists become arrays. So m_Stats is an array of three
        // objects. Displayed stats leave out m_IsDisplayed and rely on its default.
        const json weapon = {{"type", "WeaponData"},
                             {"m_Key", "gun"},
                             {"m_UnlockAtStart", true},
                             {"m_MaxLevel", 3},
                             {"m_BaseShardGoal", 10},
                             {"m_Stats",
                              {{{"m_Key", "damage"}, {"m_DisplayName", "Damage"}, {"m_BaseValue", 12}},
                               {{"m_Key", "hidden"},
                                {"m_DisplayName", "Hidden"},
                                {"m_IsDisplayed", false},
                                {"m_BaseValue", 99}},
                               {{"m_Key", "rate"},
                                {"m_DisplayName", "Rate"},
                                {"m_BaseValue", 3},
                                {"m_DisplaySuffix", "/s"}}}}};
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the world is created on the folder.
        std::ofstream(content / "Weapons/gun.json") << weapon.dump();
        std::ofstream(content / "prefabs/row.json") << kRow;
        m_World = std::make_unique<test::TestWorld>(test::TestWorld::Options{.contentDir = content});
    }

    // Takes the level as stored, counted from 0, so with m_MaxLevel 3 the valid values are 0 to 2.
    // The order matters: the level is stored before the tree is built, and the unlock needs the
    // SaveManager that the build creates but must come before Init. Each call builds another tree
    // and points root at it.
    WeaponPopup* Open(int _StoredLevel) {
        m_World->world().store().SetInt("gun_Level", _StoredLevel);
        root = m_World->Build(kPopup);
        // Unlocked, as the weapon manager would have it: a locked weapon's popup has no upgrade button.
        SaveManager::Instance(m_World->world())->UnlockWeapon("gun");
        auto* popup = root->Find("Popup")->GetComponent<WeaponPopup>();
        popup->Init(m_World->world().resources().Load<WeaponData>("Weapons/gun"));
        popup->Show();
        m_World->StepSeconds(0.5f);
        return popup;
    }

    // Declared before the world so that it is destroyed after it, and the content folder outlives
    // everything that loads from it.
    test::TempDir m_Temp;
    std::unique_ptr<test::TestWorld> m_World;
    platform::Node* root = nullptr;
};

// Hidden stats get no row, and the rows after them still show their own stat.
TEST_F(WeaponPopupTest, RowsSkipHiddenStatsKeepingEachOnItsStat) {
    WeaponPopup* popup = Open(0);
    ASSERT_EQ(popup->GetStatUIs().size(), 2u);
    EXPECT_EQ(popup->GetStatUIs()[0]->GetName(), "Damage");
    EXPECT_EQ(popup->GetStatUIs()[0]->GetValue(), "12");
    // Second row, but third entry in m_Stats: a row's index is not the stat's index once a hidden
    // stat comes before it. The value is 3 with the suffix "/s".
    EXPECT_EQ(popup->GetStatUIs()[1]->GetName(), "Rate");
    EXPECT_EQ(popup->GetStatUIs()[1]->GetValue(), "3/s");
    EXPECT_TRUE(root->Find("Popup/Upgrade")->activeSelf());
    EXPECT_TRUE(root->Find("Popup/Shards")->activeSelf());

    // Opening again rebuilds the rows rather than adding to them.
    popup->Init(popup->GetWeaponData());
    // Gives the old rows a frame to leave the container before its children are counted.
    m_World->Step();
    EXPECT_EQ(popup->GetStatUIs().size(), 2u);
    EXPECT_EQ(root->Find("Popup/Stats")->childCount(), 2u);
}

TEST_F(WeaponPopupTest, AMaxedWeaponHasNoUpgradeButtonNorShardBar) {
    // Stored level 2 is the third and last of m_MaxLevel 3, so the text reads "3" and both upgrade
    // controls are switched off.
    Open(2);
    EXPECT_EQ(root->Find("Popup/Level")->GetComponent<platform::Text>()->text(), "3");
    EXPECT_FALSE(root->Find("Popup/Upgrade")->activeSelf());
    EXPECT_FALSE(root->Find("Popup/Shards")->activeSelf());
}

}  // namespace
}  // namespace game
