// The preparation menu in the shipped Game scene, clicked through the way a player does it and drawn
// offscreen. Set RR_SHOT_DIR to a folder to keep the pictures (upgrade_panel.png, weapon_popup.png,
// settings_popup.png, matchmaking.png) and look at them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/ScreenshotRunner.h"
#include "core/FSMManager.h"
#include "core/GameManager.h"
#include "platform/scene/Node.h"
#include "platform/store/KeyValueStore.h"
#include "progression/SaveManager.h"
#include "progression/WeaponData.h"
#include "progression/WeaponManager.h"
#include "support/TestWorld.h"
#include "ui/LoadingView.h"
#include "ui/PanelUI_Upgrade.h"
#include "ui/PreparationView.h"
#include "ui/SettingsPopup.h"
#include "ui/WeaponBlockUI.h"
#include "ui/WeaponPopup.h"
#include "ui/WeaponUI.h"

namespace game {
namespace {

class MenuShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The first tutorial step done: the game opens on the menu rather than straight in a match.
        tw.world().store().SetInt(std::string(SaveManager::c_TutoPrefixSaveKey) + "UseBlocks", 1);
        tw.world().store().SetInt("SoftCurrency", 5000);
        ASSERT_TRUE(tw.LoadScene("Game"));
        tw.StepSeconds(0.5f);
        ASSERT_EQ(FSMManager::Instance()->CurrentPhase(), GamePhase::PREPARATION);
        menu = PreparationView::Instance();
        ASSERT_NE(menu, nullptr);
    }

    void Shoot(const char* name) {
        const char* dir = std::getenv("RR_SHOT_DIR");
        const std::filesystem::path file =
            (dir != nullptr ? std::filesystem::path(dir) : tw.dataDir()) / name;
        std::filesystem::create_directories(file.parent_path());
        ASSERT_EQ(app::RunScreenshot(tw.world(), file, 2, 540, 960), 0);
        EXPECT_TRUE(std::filesystem::exists(file));
    }

    test::TestWorld tw;
    PreparationView* menu = nullptr;
};

TEST_F(MenuShotTest, UpgradePanelPopupSettingsAndMatchmaking) {
    menu->OnUpgradeButton();
    tw.StepSeconds(0.5f);
    PanelUI_Upgrade* panel = menu->GetUpgradePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->GetBlocks().empty());
    Shoot("upgrade_panel.png");

    WeaponUI* card = panel->GetBlocks().front()->GetWeaponUIs().front().get();
    ASSERT_NE(card, nullptr);
    card->OnButtonTap();
    tw.StepSeconds(0.5f);
    EXPECT_TRUE(WeaponPopup::Instance()->IsVisible());
    EXPECT_EQ(WeaponPopup::Instance()->GetWeaponData(), card->GetWeaponData());
    Shoot("weapon_popup.png");
    WeaponPopup::Instance()->OnCloseButton();

    SettingsPopup::Instance()->Show();
    tw.StepSeconds(0.5f);
    Shoot("settings_popup.png");
    SettingsPopup::Instance()->OnCloseButton();
    tw.StepSeconds(0.5f);

    GameManager::Instance()->OnPlayButton();
    tw.StepSeconds(1.2f);
    ASSERT_EQ(FSMManager::Instance()->CurrentPhase(), GamePhase::LOADING);
    Shoot("matchmaking.png");
}

}  // namespace
}  // namespace game
