// The preparation menu in the shipped Game scene, clicked through the way a player does it and drawn
// offscreen. Set RR_SHOT_DIR to a folder to keep the pictures (upgrade_panel.png, weapon_popup.png,
// combat_panel.png, settings_popup.png, settings_popup_flipped.png, matchmaking_slide.png, matchmaking.png,
// name_selected.png) and look at them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ScreenshotRunner.h"
#include "core/FSMManager.h"
#include "core/SaveManager.h"
#include "match/GameManager.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Node.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/WeaponData.h"
#include "progression/WeaponManager.h"
#include "shop/CurrencyManager.h"
#include "support/SceneShot.h"
#include "support/TestWorld.h"
#include "ui/InfoPopup.h"
#include "ui/LeagueRankScrolling.h"
#include "ui/LoadingView.h"
#include "ui/PanelUI_Combat.h"
#include "ui/PanelUI_Upgrade.h"
#include "ui/PreparationView.h"
#include "ui/SettingsPopup.h"
#include "ui/WeaponBlockUI.h"
#include "ui/WeaponPopup.h"
#include "ui/WeaponSlotUI.h"
#include "ui/WeaponUI.h"

namespace game {
namespace {

class MenuShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The first tutorial step done: the game opens on the menu rather than straight in a match.
        tw.world().store().SetInt(std::string(SaveManager::c_TutoPrefixSaveKey) + "UseBlocks", 1);
        tw.world().store().SetInt("SoftCurrency", 5000);
        tw.world().store().SetInt(
            std::string(SaveManager::c_PlayerKey) + std::string(SaveManager::c_LevelSuffix), PlayerLevel());
        ASSERT_TRUE(tw.LoadScene("Game"));
        tw.StepSeconds(0.5f);
        ASSERT_EQ(FSMManager::Instance(tw.world())->CurrentPhase(), GamePhase::PREPARATION);
        menu = PreparationView::Instance(tw.world());
        ASSERT_NE(menu, nullptr);
    }

    void Shoot(const char* name) { test::SceneShot(tw, name); }

    virtual int PlayerLevel() const { return 0; }
    void BackKey() {
        tw.world().input().InjectKey(platform::KeyCode::Escape);
        tw.Step();
        tw.world().input().InjectKey(platform::KeyCode::Escape, false);
        tw.StepSeconds(0.5f);
    }

    // A tap in the middle of a widget, as the player's finger gives it.
    void Tap(platform::Node* _Node) {
        ASSERT_NE(_Node, nullptr);
        const platform::Vec2 at = _Node->GetComponent<platform::RectTransform>()->screenRect().center();
        tw.PointerDown(at);
        tw.Step();
        tw.PointerUp(at);
        tw.Step();
    }
    void Tap(const char* _Path) { Tap(tw.scene().Find(_Path)); }

    test::TestWorld tw;
    PreparationView* menu = nullptr;
};

TEST_F(MenuShotTest, UpgradePanelPopupSettingsAndMatchmaking) {
    Tap("Canvas/PreparationView/TabBar/UpgradeButton");
    tw.StepSeconds(0.5f);
    ASSERT_EQ(menu->GetCurrentPanel(), PreparationView::Panel::UPGRADE);
    PanelUI_Upgrade* panel = menu->GetUpgradePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->GetBlocks().empty());
    Shoot("upgrade_panel.png");

    // Open the first unlocked weapon by tapping its card.
    WeaponUI* card = panel->GetBlocks().front()->GetWeaponUIs().front().get();
    ASSERT_NE(card, nullptr);
    WeaponData* weapon = card->GetWeaponData();
    Tap(card->node());
    tw.StepSeconds(0.5f);
    WeaponPopup* popup = WeaponPopup::Instance(tw.world());
    ASSERT_TRUE(popup->IsVisible());
    EXPECT_EQ(popup->GetWeaponData(), weapon);
    Shoot("weapon_popup.png");

    // Enough shards for the next level: the upgrade button takes the price and stores the level.
    tw.world().store().SetInt(weapon->m_Key + std::string(SaveManager::c_ShardCountSuffixKey), 10);
    popup->Refresh();
    const int price = weapon->GetSCPrice(tw.world());
    const int before = CurrencyManager::Instance(tw.world())->GetCurrency(GameCurrencyType::Soft);
    Tap("Canvas/WeaponPopup/Panel/Upgrade");
    EXPECT_EQ(SaveManager::Instance(tw.world())->GetShardableLevel(weapon->m_Key), 1);
    EXPECT_EQ(CurrencyManager::Instance(tw.world())->GetCurrency(GameCurrencyType::Soft), before - price);

    // The back key closes the popup on top.
    BackKey();
    EXPECT_FALSE(popup->IsVisible());

    // The gear on the combat panel opens the settings; opening them stores nothing.
    Tap("Canvas/PreparationView/TabBar/CombatButton");
    tw.StepSeconds(0.5f);
    ASSERT_FALSE(SettingsPopup::Instance(tw.world())->IsVisible());
    Shoot("combat_panel.png");
    Tap("Canvas/PreparationView/CombatPanel/Settings");
    tw.StepSeconds(0.5f);
    ASSERT_TRUE(SettingsPopup::Instance(tw.world())->IsVisible());
    EXPECT_FALSE(tw.world().store().HasKey(SaveManager::c_VibrationEnabledKey));
    Shoot("settings_popup.png");
    // The panel hides the name field and its hint whole: no edge of them shows beside it.
    const auto rectOf = [&](const std::string& _Path) {
        return tw.scene().Find(_Path)->GetComponent<platform::RectTransform>()->screenRect();
    };
    const platform::Rect settingsPanel = rectOf("Canvas/SettingsPopup/Panel");
    for (const char* c_Behind :
         {"Canvas/PreparationView/CombatPanel/Name", "Canvas/PreparationView/CombatPanel/NameHint"}) {
        const platform::Rect behind = rectOf(c_Behind);
        EXPECT_TRUE(behind.x >= settingsPanel.x && behind.y >= settingsPanel.y &&
                    behind.x + behind.width <= settingsPanel.x + settingsPanel.width &&
                    behind.y + behind.height <= settingsPanel.y + settingsPanel.height)
            << c_Behind;
    }
    // Each switch reads at a glance: on is green with the knob right, off the kit's grey with it left.
    auto expectSwitchShows = [&](const char* _Row, bool _On) {
        const std::string c_Switch = std::string("Canvas/SettingsPopup/Panel/") + _Row + "/Switch";
        platform::Node* shown = tw.scene().Find(c_Switch + (_On ? "/On" : "/Off"));
        ASSERT_NE(shown, nullptr) << _Row;
        EXPECT_TRUE(shown->activeInHierarchy()) << _Row;
        EXPECT_FALSE(tw.scene().Find(c_Switch + (_On ? "/Off" : "/On"))->activeInHierarchy()) << _Row;
        EXPECT_EQ(shown->GetComponent<platform::Image>()->color(),
                  *platform::Color::FromHex(_On ? "#5ad35a" : "#b9bdcc"));
        const float knob =
            shown->Find("Knob")->GetComponent<platform::RectTransform>()->screenRect().center().x;
        const float middle =
            tw.scene().Find(c_Switch)->GetComponent<platform::RectTransform>()->screenRect().center().x;
        EXPECT_EQ(knob > middle, _On) << _Row;
        EXPECT_EQ(shown->Find("Label")->GetComponent<platform::Text>()->text(), _On ? "ON" : "OFF");
    };
    const SaveManager* save = SaveManager::Instance(tw.world());
    // A fresh install: sound and music on, haptics off; each tap flips and stores only its own setting.
    expectSwitchShows("Sound", true);
    expectSwitchShows("Music", true);
    const bool haptics = save->IsVibrationEnabled();
    expectSwitchShows("Haptics", haptics);
    Tap("Canvas/SettingsPopup/Panel/Haptics/Switch");
    EXPECT_EQ(save->IsVibrationEnabled(), !haptics);
    expectSwitchShows("Haptics", !haptics);
    EXPECT_FALSE(tw.world().store().HasKey(SaveManager::c_SoundEnabledKey));
    Tap("Canvas/SettingsPopup/Panel/Music/Switch");
    EXPECT_FALSE(save->IsMusicEnabled());
    EXPECT_TRUE(save->IsSoundEnabled());
    expectSwitchShows("Music", false);
    expectSwitchShows("Sound", true);
    Tap("Canvas/SettingsPopup/Panel/Sound/Switch");
    EXPECT_FALSE(save->IsSoundEnabled());
    expectSwitchShows("Sound", false);
    Shoot("settings_popup_flipped.png");
    Tap("Canvas/SettingsPopup/Panel/Sound/Switch");
    Tap("Canvas/SettingsPopup/Panel/Music/Switch");
    EXPECT_TRUE(save->IsSoundEnabled());
    EXPECT_TRUE(save->IsMusicEnabled());
    Tap("Canvas/SettingsPopup/Panel/Close");
    tw.StepSeconds(0.5f);
    EXPECT_FALSE(SettingsPopup::Instance(tw.world())->IsVisible());

    Tap("Canvas/PreparationView/CombatPanel/Play");
    // The player's card caught on its way in from the left, then at rest.
    const platform::RectTransform* playerCard =
        tw.scene().Find("Canvas/LoadingView/PlayerCard")->GetComponent<platform::RectTransform>();
    auto midSlide = [&] {
        return playerCard->anchoredPosition().x > -800.0f && playerCard->anchoredPosition().x < -300.0f;
    };
    for (int frame = 0; frame < 120 && !midSlide(); ++frame) {
        tw.Step();
    }
    ASSERT_TRUE(midSlide());
    Shoot("matchmaking_slide.png");
    tw.StepSeconds(0.6f);
    ASSERT_EQ(FSMManager::Instance(tw.world())->CurrentPhase(), GamePhase::LOADING);
    EXPECT_FLOAT_EQ(playerCard->anchoredPosition().x, 0.0f);
    Shoot("matchmaking.png");
}

// The tabs share the bottom bar: the tapped one grows, its neighbours shrink, none overlap.
TEST_F(MenuShotTest, TheLeagueTabShowsTheLeaguePanel) {
    Tap("Canvas/PreparationView/TabBar/LeagueButton");
    tw.StepSeconds(0.5f);
    platform::Node* panel = tw.scene().Find("Canvas/PreparationView/LeaguePanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_FALSE(tw.scene().Find("Canvas/PreparationView/CombatPanel")->activeInHierarchy());
    Shoot("league_panel.png");

    // Space previews a climb up the board only while the F1 overlay is up (a development shortcut).
    const LeagueRankScrolling* board = panel->GetComponentInChildren<LeagueRankScrolling>();
    ASSERT_NE(board, nullptr);
    auto space = [&] {
        tw.world().input().InjectKey(platform::KeyCode::Space);
        tw.Step();
        tw.world().input().InjectKey(platform::KeyCode::Space, false);
        tw.Step();
    };
    space();
    EXPECT_FALSE(board->IsPlaying());
    platform::RenderSystem::Of(tw.world()).debugOverlay().SetVisible(true);
    space();
    EXPECT_TRUE(board->IsPlaying());
}

TEST_F(MenuShotTest, TheSelectedTabGrowsInTheBar) {
    const std::vector<std::string> tabs = {"LockedTab0", "UpgradeButton", "CombatButton", "LeagueButton",
                                           "LockedTab1"};
    auto rect = [&](const std::string& _Tab) {
        return tw.scene()
            .Find("Canvas/PreparationView/TabBar/" + _Tab)
            ->GetComponent<platform::RectTransform>()
            ->screenRect();
    };
    auto check = [&](const std::string& _Selected) {
        const auto bar =
            tw.scene().Find("Canvas/PreparationView/TabBar")->GetComponent<platform::RectTransform>();
        float left = bar->screenRect().x;
        for (const std::string& tab : tabs) {
            const auto r = rect(tab);
            EXPECT_GE(r.x, left - 0.5f) << tab;
            left = r.x + r.width;
            if (tab != _Selected) {
                EXPECT_GT(rect(_Selected).width, 2.0f * r.width) << tab;
            }
        }
        EXPECT_LE(left, bar->screenRect().x + bar->screenRect().width + 0.5f);
    };
    check("CombatButton");
    Tap("Canvas/PreparationView/TabBar/UpgradeButton");
    tw.StepSeconds(0.5f);
    check("UpgradeButton");
}

// The player taps the name field and types a name far past the limit, with markup in it, over the old one.
TEST_F(MenuShotTest, TypingANameOnTheCombatPanel) {
    PanelUI_Combat* panel = menu->GetCombatPanel();
    ASSERT_NE(panel, nullptr);
    platform::InputField* field = panel->GetPseudoField();
    ASSERT_NE(field, nullptr);
    const int limit = panel->GetCharacterLimit();
    ASSERT_GT(limit, 10);
    const std::optional<std::string> old = SaveManager::Instance(tw.world())->GetPlayerPseudo();
    ASSERT_TRUE(old.has_value());

    Tap("Canvas/PreparationView/CombatPanel/Name");
    ASSERT_TRUE(field->isFocused());
    auto key = [&](platform::KeyCode _Key) {
        tw.world().input().InjectKey(_Key);
        tw.Step();
        tw.world().input().InjectKey(_Key, false);
        tw.Step();
    };
    // The tap selects the old name whole: what is typed replaces it.
    EXPECT_TRUE(field->isAllSelected());
    EXPECT_TRUE(field->selectionGraphic()->enabled());
    Shoot("name_selected.png");
    const std::string typed = "<b>Ace</b>" + std::string(190, 'z');
    tw.world().input().InjectText(typed);
    tw.Step();
    key(platform::KeyCode::Return);
    tw.StepSeconds(0.2f);

    const std::string kept = typed.substr(0, static_cast<size_t>(limit));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(tw.world().store().GetString(SaveManager::c_PlayerPseudoKey, ""), kept);
    EXPECT_EQ(panel->GetPseudo(), kept);
    const platform::Text* label = field->textComponent();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), kept);
    EXPECT_FALSE(label->richText());
}

// At level 2 one weapon more than the deck holds is unlocked, announced by a popup.
class MenuEquipTest : public MenuShotTest {
protected:
    int PlayerLevel() const override { return 1; }
};

// A weapon outside the deck goes onto the slot the player taps, and the deck is stored.
TEST_F(MenuEquipTest, EquipAWeaponOnASlot) {
    // The back key closes the new weapon's popup.
    for (int i = 0; i < 3 && InfoPopup::Instance(tw.world())->IsVisible(); ++i) {
        BackKey();
    }
    ASSERT_FALSE(InfoPopup::Instance(tw.world())->IsVisible());
    Tap("Canvas/PreparationView/TabBar/UpgradeButton");
    tw.StepSeconds(0.5f);
    PanelUI_Upgrade* panel = menu->GetUpgradePanel();
    WeaponUI* spare = nullptr;
    for (const auto& card : panel->GetBlocks().front()->GetWeaponUIs()) {
        if (card->GetWeaponData()->IsUnlocked(tw.world()) &&
            !WeaponManager::Instance(tw.world())->IsWeaponEquiped(card->GetWeaponData())) {
            spare = card.get();
        }
    }
    ASSERT_NE(spare, nullptr);
    Tap(spare->node());
    tw.StepSeconds(0.5f);
    Tap("Canvas/WeaponPopup/Panel/Equip");
    tw.StepSeconds(0.5f);
    EXPECT_FALSE(WeaponPopup::Instance(tw.world())->IsVisible());
    ASSERT_TRUE(panel->GetSlotUI(0)->IsEquipButtonEnabled());
    Tap(panel->GetSlotUI(0)->node()->Find("Equip"));
    EXPECT_EQ(SaveManager::Instance(tw.world())->GetWeaponOnSlot(0), spare->GetWeaponData()->m_Key);
    EXPECT_FALSE(panel->GetSlotUI(0)->IsEquipButtonEnabled());
}

}  // namespace
}  // namespace game
