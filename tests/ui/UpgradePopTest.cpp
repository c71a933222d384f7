// An upgrade in the menu of the shipped Game scene pops the weapon's card (in the popup and in the
// upgrade panel) and its level: over 1, then settled at 1. Set RR_SHOT_DIR to keep upgrade_pop.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/FSMManager.h"
#include "platform/scene/Node.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "core/SaveManager.h"
#include "progression/WeaponData.h"
#include "progression/WeaponManager.h"
#include "support/SceneShot.h"
#include "support/TestWorld.h"
#include "ui/PanelUI_Upgrade.h"
#include "ui/PreparationView.h"
#include "ui/WeaponPopup.h"
#include "ui/WeaponUI.h"

namespace game {
namespace {

// Drives one weapon upgrade through the loaded Game scene and samples the scale of three nodes
// frame by frame while the pop plays. A flag is stored before the load, then the upgrade panel is
// opened, shards and currency are stored, and the popup is opened on an unlocked weapon. The
// popup's upgrade button starts the pop. The largest scale seen on each node has to land between
// 1.05 and 1.15, and the last one has to be 1.
TEST(UpgradePopTest, TheCardAndItsLevelOvershootThenSettleAtOne) {
    test::TestWorld tw;
    tw.world().store().SetInt(std::string(SaveManager::c_TutoPrefixSaveKey) + "UseBlocks", 1);
    ASSERT_TRUE(tw.LoadScene("Game"));
    tw.StepSeconds(0.5f);
    ASSERT_EQ(FSMManager::Instance(tw.world())->CurrentPhase(), GamePhase::PREPARATION);
    PreparationView* menu = PreparationView::Instance(tw.world());
    menu->OnUpgradeButton();
    tw.StepSeconds(0.5f);
    WeaponData* weapon = nullptr;
    for (WeaponData* each : WeaponManager::Instance(tw.world())->GetRawWeapons()) {
        // Keeps the first unlocked weapon: once one is held, the condition stops short and later
        // entries change nothing.
        weapon = weapon == nullptr && each->IsUnlocked(tw.world()) ? each : weapon;
    }
    ASSERT_NE(weapon, nullptr);
    tw.world().store().SetInt(weapon->m_Key + std::string(SaveManager::c_ShardCountSuffixKey), 1000);
    tw.world().store().SetInt("SoftCurrency", 100000);
    WeaponManager::Instance(tw.world())->OnWeaponButton(weapon);
    tw.StepSeconds(0.3f);
    const int level = weapon->GetLevel(tw.world());

    WeaponPopup::Instance(tw.world())->OnUpgradeButton();
    ASSERT_EQ(weapon->GetLevel(tw.world()), level + 1);
    platform::Node* icon = tw.scene().Find("Canvas/WeaponPopup/Panel/Icon");
    platform::Node* badge = tw.scene().Find("Canvas/WeaponPopup/Panel/Level");
    // On the panel's card: its level badge (the card itself pulses while it can be upgraded).
    platform::Node* card = menu->GetUpgradePanel()->GetWeaponUI(weapon)->GetLevelContainer();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(badge, nullptr);
    // Largest scale of the icon, the popup's badge and the panel's badge, in that order. A node
    // that never pops peaks at 1.0 and fails the 1.05 bound.
    float peak[3] = {0.0f, 0.0f, 0.0f};
    for (float t = 0.0f; t < WeaponPopup::c_UpgradePopDuration + 0.1f; t += 1.0f / 60.0f) {
        tw.StepSeconds(1.0f / 60.0f);
        peak[0] = std::max(peak[0], icon->localScale().x);
        peak[1] = std::max(peak[1], badge->localScale().x);
        peak[2] = std::max(peak[2], card->localScale().x);
        // True for a single frame: t is 7/60, about 0.117, and the next value is about 0.133, so
        // the shot follows the eighth step.
        if (t < 0.12f && t + 1.0f / 60.0f >= 0.12f) {
            test::SceneShot(tw, "upgrade_pop.png");
        }
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(peak[i], 1.05f) << i;
        EXPECT_LT(peak[i], 1.15f) << i;
    }
    EXPECT_FLOAT_EQ(icon->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(badge->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(card->localScale().x, 1.0f);
    // The stored level counts from 0 and the badge from 1: a weapon at level 0 is now stored as 1
    // and reads "2".
    EXPECT_EQ(badge->GetComponentInChildren<platform::Text>()->text(), std::to_string(level + 2));
}

}  // namespace
}  // namespace game
