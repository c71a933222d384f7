/*
 * Follows one upgrade card in the Game scene through three states: no shards, enough shards and
 * currency, and currency spent. After each change the test calls Refresh on the card, which starts
 * or stops the PulseAnimUI on the same node.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/FSMManager.h"
#include "effects/PulseAnimUI.h"
#include "platform/scene/Node.h"
#include "platform/store/KeyValueStore.h"
#include "core/SaveManager.h"
#include "progression/WeaponData.h"
#include "progression/WeaponManager.h"
#include "shop/CurrencyManager.h"
#include "support/TestWorld.h"
#include "ui/WeaponUI.h"

namespace game {
namespace {

// A card in the menu's upgrade panel pulses exactly while its weapon can be upgraded, and is back at
// scale 1 once it cannot.
TEST(WeaponUIPulseTest, TheCardPulsesWhileItsWeaponIsUpgradable) {
    test::TestWorld tw;
    tw.world().store().SetInt(std::string(SaveManager::c_TutoPrefixSaveKey) + "UseBlocks", 1);
    // Stored before the scene loads, and the same amount is spent at the end to leave nothing for
    // the upgrade.
    tw.world().store().SetInt("SoftCurrency", 5000);
    ASSERT_TRUE(tw.LoadScene("Game"));
    tw.StepSeconds(0.3f);
    ASSERT_EQ(FSMManager::Instance(tw.world())->CurrentPhase(), GamePhase::PREPARATION);
    WeaponManager* weapons = WeaponManager::Instance(tw.world());
    WeaponData* weapon = nullptr;
    WeaponUI* card = nullptr;
    for (WeaponData* raw : weapons->GetRawWeapons()) {
        // Both conditions are needed: the test has to have a weapon that is unlocked and also has
        // a card in the panel.
        if (raw->IsUnlocked(tw.world()) && weapons->GetWeaponUI(raw) != nullptr) {
            weapon = raw;
            card = weapons->GetWeaponUI(raw);
            break;
        }
    }
    ASSERT_NE(card, nullptr) << "an unlocked weapon's card in the upgrade panel";
    auto* pulse = card->GetComponent<PulseAnimUI>();
    ASSERT_NE(pulse, nullptr);
    EXPECT_FALSE(pulse->IsPlaying()) << "no shards yet";

    // Exactly the goal is enough; the currency is already there, so shards were all that was
    // missing.
    weapon->SetShardCount(tw.world(), weapon->GetShardGoal(tw.world()));
    ASSERT_TRUE(weapon->IsUpgradable(tw.world()));
    card->Refresh();
    EXPECT_TRUE(pulse->IsPlaying());
    card->Refresh();
    EXPECT_TRUE(pulse->IsPlaying()) << "a refresh in the same state keeps the beat";

    // The shards stay at the goal, so the lack of currency alone has to stop the pulse.
    CurrencyManager::Instance(tw.world())->SpendCurrency(GameCurrencyType::Soft, 5000);
    card->Refresh();
    EXPECT_FALSE(pulse->IsPlaying()) << "not enough gems";
    EXPECT_EQ(card->node()->localScale(), (platform::Vec3{1, 1, 1}));
}

}  // namespace
}  // namespace game
