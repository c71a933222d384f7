#include <gtest/gtest.h>

#include <string>

#include "core/FSMManager.h"
#include "core/SaveManager.h"
#include "platform/input/Input.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "progression/PopupManager.h"
#include "progression/WeaponData.h"
#include "progression/WeaponManager.h"
#include "support/TestWorld.h"
#include "tutorial/TutoManager.h"
#include "tutorial/TutoMask.h"
#include "tutorial/TutoStep_Upgrade.h"
#include "tutorial/TutoStep_UseBlocks.h"
#include "tutorial/TutoView.h"
#include "ui/InfoPopup.h"
#include "ui/PanelButtonUI.h"
#include "ui/PanelUI_Combat.h"
#include "ui/PreparationView.h"
#include "ui/WeaponPopup.h"

namespace game {
namespace {

using Phase = TutoStep_Upgrade::Phase;
using platform::Vec2;

Vec2 Centre(const platform::Component* _Component) {
    return _Component->node()->GetComponent<platform::RectTransform>()->screenRect().center();
}

// A player back in the menu after the guided first match, with the harpoon's shards and the gems for
// its first upgrade.
class TutoStepUpgradeTest : public ::testing::Test {
protected:
    void SetUp() override {
        store().SetInt(std::string(SaveManager::c_TutoPrefixSaveKey) + "UseBlocks", 1);
        store().SetInt("harpoon_ShardCount", 10);
        store().SetInt("SoftCurrency", 150);
    }

    // Loads the Game scene; `_Popups` announcements are queued before its first frame.
    void Start(int _Popups = 0) {
        ASSERT_TRUE(tw.LoadScene("Game"));
        for (int i = 0; i < _Popups; ++i) {
            PopupManager::Instance(tw.world())
                ->RegisterNewShardablePopup("New Weapon", "Popup " + std::to_string(i), nullptr);
        }
        tw.StepSeconds(0.5f);
        ASSERT_EQ(FSMManager::Instance(tw.world())->CurrentPhase(), GamePhase::PREPARATION);
    }

    platform::KeyValueStore& store() { return tw.world().store(); }
    TutoStep_Upgrade* step() const { return TutoManager::Instance(tw.world())->GetUpgrade(); }
    TutoView* view() const { return TutoView::Instance(tw.world()); }
    WeaponData* harpoon() const { return WeaponManager::Instance(tw.world())->GetWeapon("harpoon"); }

    void Tap(Vec2 _At) {
        tw.Click(_At);
        tw.StepSeconds(0.4f);
    }
    // The one hole that takes a tap.
    void TapMask() {
        for (const auto& mask : view()->GetMasks()) {
            if (mask && mask->IsButtonEnabled()) {
                Tap(mask->GetScreenRect().center());
                return;
            }
        }
        ADD_FAILURE() << "no mask takes a tap in phase " << static_cast<int>(step()->GetPhase());
    }

    test::TestWorld tw;
};

TEST_F(TutoStepUpgradeTest, LeadsThroughTheFirstUpgradeAndTheNameThenTheTutorialIsDone) {
    Start();
    ASSERT_TRUE(step()->IsPlaying());
    EXPECT_EQ(step()->GetWeapon(), harpoon());
    EXPECT_EQ(step()->GetPhase(), Phase::PanelUpgrade);
    EXPECT_TRUE(view()->IsVisible());
    EXPECT_TRUE(view()->IsInputFilterEnabled());

    // A tap outside the hole does nothing: here on the play button of the combat panel.
    PreparationView* menu = PreparationView::Instance(tw.world());
    Tap(Centre(menu->GetLeagueButton()));
    EXPECT_EQ(step()->GetPhase(), Phase::PanelUpgrade);
    EXPECT_EQ(menu->GetCurrentPanel(), PreparationView::Panel::COMBAT);

    TapMask();
    EXPECT_EQ(menu->GetCurrentPanel(), PreparationView::Panel::UPGRADE);
    ASSERT_EQ(step()->GetPhase(), Phase::Weapon);
    TapMask();
    ASSERT_EQ(step()->GetPhase(), Phase::Upgrade);
    EXPECT_TRUE(WeaponPopup::Instance(tw.world())->IsVisible());
    EXPECT_EQ(WeaponPopup::Instance(tw.world())->GetWeaponData(), harpoon());

    // The back key leaves the popup to the guide.
    tw.world().input().InjectKey(platform::KeyCode::Escape);
    tw.Step();
    tw.world().input().InjectKey(platform::KeyCode::Escape, false);
    tw.StepSeconds(0.4f);
    EXPECT_TRUE(WeaponPopup::Instance(tw.world())->IsVisible());
    EXPECT_EQ(step()->GetPhase(), Phase::Upgrade);

    const int price = harpoon()->GetSCPrice(tw.world());
    TapMask();
    EXPECT_EQ(harpoon()->GetLevel(tw.world()), 1);
    EXPECT_EQ(SaveManager::Instance(tw.world())->GetCurrency("SoftCurrency"), 150 - price);
    ASSERT_EQ(step()->GetPhase(), Phase::Close);
    TapMask();
    EXPECT_FALSE(WeaponPopup::Instance(tw.world())->IsVisible());
    ASSERT_EQ(step()->GetPhase(), Phase::PanelCombat);
    TapMask();
    EXPECT_EQ(menu->GetCurrentPanel(), PreparationView::Panel::COMBAT);
    ASSERT_EQ(step()->GetPhase(), Phase::Name);

    // The name field's hole has no button: a tap there moves nothing on; the validation button does.
    ASSERT_EQ(view()->GetMasks().size(), 1u);
    EXPECT_FALSE(view()->GetMasks().front()->IsButtonEnabled());
    Tap(view()->GetMasks().front()->GetScreenRect().center());
    EXPECT_EQ(step()->GetPhase(), Phase::Name);
    EXPECT_TRUE(step()->IsPlaying());
    ASSERT_TRUE(view()->IsValidationButtonEnabled());
    Tap(Centre(view()->GetValidationButton()));

    EXPECT_EQ(step()->GetPhase(), Phase::End);
    EXPECT_FALSE(step()->IsPlaying());
    EXPECT_TRUE(menu->GetCombatPanel()->GetPseudoField()->isFocused());
    EXPECT_FALSE(view()->IsVisible());
    EXPECT_TRUE(TutoManager::Instance(tw.world())->IsTutoDone());
    // Stored and already on disk.
    platform::KeyValueStore onDisk(store().file());
    EXPECT_EQ(onDisk.GetInt("TutoDone", 0), 1);
    EXPECT_EQ(onDisk.GetInt("TutoUpgrade", 0), 1);
}

TEST_F(TutoStepUpgradeTest, WaitsForTheLastQueuedPopupToClose) {
    Start(2);
    EXPECT_FALSE(step()->IsPlaying());
    EXPECT_TRUE(InfoPopup::Instance(tw.world())->IsVisible());
    InfoPopup::Instance(tw.world())->OnOkButton();
    tw.StepSeconds(0.6f);
    EXPECT_FALSE(step()->IsPlaying()) << "one announcement is still to come";
    EXPECT_TRUE(InfoPopup::Instance(tw.world())->IsVisible());
    InfoPopup::Instance(tw.world())->OnOkButton();
    tw.StepSeconds(0.6f);
    EXPECT_TRUE(step()->IsPlaying());
    EXPECT_EQ(step()->GetPhase(), Phase::PanelUpgrade);
}

TEST_F(TutoStepUpgradeTest, StartsOnlyWithAWeaponUpgradableWhenTheSceneStarts) {
    store().SetInt("SoftCurrency", 5);
    Start();
    EXPECT_FALSE(step()->IsPlaying());
    SaveManager::Instance(tw.world())->SetCurrency("SoftCurrency", 500);
    tw.StepSeconds(1.0f);
    EXPECT_FALSE(step()->IsPlaying());
    EXPECT_FALSE(view()->IsVisible());
}

TEST_F(TutoStepUpgradeTest, WithTheTutorialDoneNoStepPlays) {
    store().SetInt("TutoDone", 1);
    store().SetInt("TutoUpgrade", 1);
    Start();
    EXPECT_FALSE(step()->IsPlaying());
    EXPECT_FALSE(view()->IsVisible());
}

// "TutoDone" alone, with the first step's flag missing: the first match starts, but the manager no
// longer listens to the phases, so no guide pauses it.
TEST(TutoManagerTest, WithTheTutorialDoneTheFirstMatchIsNotGuided) {
    test::TestWorld tw;
    tw.world().store().SetInt("TutoDone", 1);
    ASSERT_TRUE(tw.LoadScene("Game"));
    tw.StepSeconds(1.0f);
    EXPECT_EQ(FSMManager::Instance(tw.world())->CurrentPhase(), GamePhase::ROUND_SETUP);
    EXPECT_FALSE(TutoManager::Instance(tw.world())->GetUseBlocks()->IsPlaying());
    EXPECT_FALSE(TutoView::Instance(tw.world())->IsVisible());
}

// A fresh player: the match and its first round setup begin before the scene's start is over, so the
// upgrade check at the end of the start finds a step playing and leaves it alone.
TEST(TutoManagerTest, AFreshPlayersFirstRoundSetupPlaysTheFirstStepOnly) {
    test::TestWorld tw;
    tw.world().store().SetInt("harpoon_ShardCount", 10);
    tw.world().store().SetInt("SoftCurrency", 500);
    ASSERT_TRUE(tw.LoadScene("Game"));
    tw.Step();
    EXPECT_EQ(FSMManager::Instance(tw.world())->CurrentPhase(), GamePhase::ROUND_SETUP);
    EXPECT_TRUE(TutoManager::Instance(tw.world())->GetUseBlocks()->IsPlaying());
    EXPECT_FALSE(TutoManager::Instance(tw.world())->GetUpgrade()->IsPlaying());
    EXPECT_TRUE(TutoManager::Instance(tw.world())->IsPlayingTuto());
}

}  // namespace
}  // namespace game
