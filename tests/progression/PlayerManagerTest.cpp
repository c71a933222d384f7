// Player levels from experience, the menu header and the player's name, on a small scene: the save
// store, the currencies, the header and the menu's combat panel with its name field.
#include <gtest/gtest.h>

#include <regex>

#include "core/SaveManager.h"
#include "platform/scene/Node.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "progression/PlayerManager.h"
#include "shop/CurrencyManager.h"
#include "support/TestWorld.h"
#include "ui/PanelUI_Combat.h"
#include "ui/PlayerHeaderView.h"

namespace game {
namespace {

// Drives the player's level and name through a small hand-written scene in which components refer
// to each other by node path and type. Experience goes in through CurrencyManager and names
// through PlayerManager or the combat panel, and the results are read back from the save, the
// header and the name field. Build can run again on the same store, which lets a test play a
// second launch. The numbers set at the end make the goal of a level 100 + 50 * level, counted
// from 0.
constexpr const char* kScene = R"({
  "name": "Root",
  "children": [
    {"name": "SaveManager", "components": [{"type": "SaveManager"}]},
    {"name": "CurrencyManager", "components": [{"type": "CurrencyManager"}]},
    {"name": "Header", "components": [
      {"type": "RectTransform"}, {"type": "CanvasGroup"},
      {"type": "PlayerHeaderView", "m_Group": "Header:CanvasGroup", "m_LevelText": "Header/Level:Text",
       "m_Fill": "Header/Fill:Image", "m_ProgressText": "Header/Progress:Text"}],
     "children": [
      {"name": "Level", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
      {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image", "m_Type": "Filled"}]},
      {"name": "Progress", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
    {"name": "Menu", "components": [
      {"type": "RectTransform"}, {"type": "CanvasGroup"},
      {"type": "PreparationView", "m_Group": "Menu:CanvasGroup", "m_CombatPanel": "Menu/Combat:PanelUI_Combat"}],
     "children": [
      {"name": "Combat", "components": [{"type": "RectTransform"},
        {"type": "PanelUI_Combat", "m_PseudoField": "Menu/Combat/Name:InputField"}],
       "children": [
        {"name": "Name", "components": [{"type": "RectTransform"}, {"type": "Image"},
          {"type": "InputField", "m_TextComponent": "Menu/Combat/Name/Label:Text", "m_CharacterLimit": 12}],
         "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}]},
    {"name": "PlayerManager", "components": [
      {"type": "PlayerManager", "m_BaseLevelGoal": 100, "m_LevelGoalInc": 50}]}
  ]
})";

class PlayerManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Build(); }
    // Stands for one launch of the game. On a repeat, the caller first destroys the old roots and
    // runs a frame; the pointers are then looked up again because the old ones belonged to the
    // destroyed tree, while tw and its store carry on.
    void Build() {
        tw.Build(kScene);
        player = PlayerManager::Instance(tw.world());
        ASSERT_NE(player, nullptr);
        save = SaveManager::Instance(tw.world());
        currencies = CurrencyManager::Instance(tw.world());
        header = PlayerHeaderView::Instance(tw.world());
        panel = tw.scene().FindObjectsOfType<PanelUI_Combat>(true).front();
    }
    std::string Label(const platform::Text* text) const { return text->text(); }

    test::TestWorld tw;
    PlayerManager* player = nullptr;
    SaveManager* save = nullptr;
    CurrencyManager* currencies = nullptr;
    PlayerHeaderView* header = nullptr;
    PanelUI_Combat* panel = nullptr;
};

TEST_F(PlayerManagerTest, FirstLaunchMakesUpANameAndFlushesIt) {
    const std::optional<std::string> name = save->GetPlayerPseudo();
    ASSERT_TRUE(name.has_value());
    // The pattern allows a number from 1000 to 9999, so a made-up name has four digits with no
    // leading zero.
    EXPECT_TRUE(std::regex_match(*name, std::regex("Player_[1-9][0-9]{3}"))) << *name;
    EXPECT_EQ(panel->GetPseudo(), *name);
    // On disk at once: a second store opened on the file sees it.
    platform::KeyValueStore second(tw.dataDir() / "save.db");
    EXPECT_EQ(second.GetString("PlayerPseudo", ""), *name);
    // The next launch keeps it.
    for (platform::Node* root : std::vector<platform::Node*>(tw.scene().roots())) {
        // The loop runs over a copy of the roots, so destroying a node cannot disturb the
        // iteration.
        platform::Destroy(root);
    }
    tw.Step();
    Build();
    EXPECT_EQ(save->GetPlayerPseudo(), name);
}

// The experience earned from level 0 with nothing saved up, then the level, the experience left
// and the goal expected afterwards.
struct LevelUpCase {
    int earned;
    int level;
    int xp;
    int goal;
};

TEST_F(PlayerManagerTest, ExperienceRaisesLevelsWithTheGoalOfEachLevelLeft) {
    // A level-up is on disk at once.
    currencies->EarnCurrency(GameCurrencyType::XP, 120);
    platform::KeyValueStore second(tw.dataDir() / "save.db");
    EXPECT_EQ(second.GetInt("Player_Level", -1), 1);

    // Each level takes its own goal out of the experience. 260 pays 100 and then 150, which leaves
    // 10 at level 2 with a goal of 200; 210 pays 100, and the remaining 110 is short of 150.
    // Exactly 100 is enough to level up, and 99 is not.
    for (const LevelUpCase c :
         {LevelUpCase{120, 1, 20, 150}, LevelUpCase{260, 2, 10, 200}, LevelUpCase{210, 1, 110, 150},
          LevelUpCase{100, 1, 0, 150}, LevelUpCase{99, 0, 99, 100}}) {
        SCOPED_TRACE(c.earned);
        // The save is reset through the manager of the old scene, so this must happen before the
        // roots are destroyed. The rebuilt scene then starts from level 0, which the ASSERT below
        // confirms.
        save->SetPlayerLevel(0);
        save->SetCurrency("XP", 0);
        for (platform::Node* root : std::vector<platform::Node*>(tw.scene().roots())) {
            platform::Destroy(root);
        }
        tw.Step();
        Build();
        ASSERT_EQ(player->GetPlayerLevel(), 0);

        currencies->EarnCurrency(GameCurrencyType::XP, c.earned);
        EXPECT_EQ(player->GetPlayerLevel(), c.level);
        EXPECT_EQ(save->GetPlayerLevel(), c.level);
        EXPECT_EQ(currencies->GetCurrency(GameCurrencyType::XP), c.xp);
        EXPECT_EQ(player->GetLevelGoal(), c.goal);
        // Levels are stored from 0 and shown from 1, so a new player sees "1".
        EXPECT_EQ(Label(header->GetLevelText()), std::to_string(c.level + 1));
        EXPECT_EQ(Label(header->GetProgressText()), std::to_string(c.xp) + "/" + std::to_string(c.goal));
        // The bar is the share of the current goal, for example 20 / 150 = 0.133 in the first
        // case; the tolerance allows for float rounding.
        EXPECT_NEAR(header->GetFill()->fillAmount(), std::min(1.0f, float(c.xp) / float(c.goal)), 1e-4f);
    }
}

// Either amount would pay for at least two levels if it were counted as experience (100 + 150 =
// 250), so level 0 and "0/100" show that both are ignored.
TEST_F(PlayerManagerTest, OtherCurrenciesLeaveTheLevelAlone) {
    currencies->EarnCurrency(GameCurrencyType::Soft, 500);
    currencies->EarnCurrency(GameCurrencyType::LeaguePoint, 500);
    EXPECT_EQ(player->GetPlayerLevel(), 0);
    EXPECT_EQ(Label(header->GetProgressText()), "0/100");
}

TEST_F(PlayerManagerTest, NameEdits) {
    // Counts the notifications, so the checks below can tell a stored change from a refused one.
    int changes = 0;
    platform::Subscription sub = player->onPseudoChanged.Subscribe([&] { ++changes; });
    const std::string old = *save->GetPlayerPseudo();

    // Empty text puts the stored name back and stores nothing.
    panel->GetPseudoField()->SetTextWithoutNotify("");
    // The field was emptied just before without a notification, so finding the old name in it
    // afterwards shows that the manager wrote it back.
    player->OnPseudoEdited("");
    EXPECT_EQ(panel->GetPseudo(), old);
    EXPECT_EQ(save->GetPlayerPseudo(), old);
    EXPECT_EQ(changes, 0);

    // Markup is kept as typed (shown literally), control characters go, the field's limit holds.
    player->OnPseudoEdited("<b>Ace</b>\n\tKing of the road");
    // Control characters are removed before the limit of 12 is applied: the marked-up name takes
    // 10 characters, which leaves room for "Ki". Cutting first would have spent the last two
    // places on the line break and the tab.
    EXPECT_EQ(save->GetPlayerPseudo(), "<b>Ace</b>Ki");
    EXPECT_EQ(changes, 1);
    // Rich text must stay off for the label, or the stored tags would be read as formatting
    // instead of being shown.
    EXPECT_FALSE(panel->GetPseudoField()->textComponent()->richText());

    // The field's end of editing reaches the manager.
    panel->OnPseudoChanged("Rex");
    EXPECT_EQ(save->GetPlayerPseudo(), "Rex");
    EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace game
