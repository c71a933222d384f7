// A fight in the shipped Game scene with every kind of weapon firing, drawn offscreen. Set RR_SHOT_DIR
// to a folder to keep the pictures (fight_weapons.png, fight_weapons_wide.png at 1600 x 900 and
// fight_weapons_small.png at 270 x 480) and look at them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/ScreenshotRunner.h"
#include "combat/Bullet.h"
#include "combat/DamageNumbers.h"
#include "combat/EnemyTruck.h"
#include "combat/MainCamera.h"
#include "combat/PlayerTruck.h"
#include "combat/Weapon.h"
#include "combat/WeaponSlot.h"
#include "core/FSMManager.h"
#include "match/GameManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "progression/WeaponManager.h"
#include "support/RemoveTutorial.h"
#include "support/SceneShot.h"
#include "support/TestWorld.h"

namespace game {
namespace {

TEST(FightShotTest, EveryWeaponFiresAtCruisingSpeed) {
    test::TestWorld tw;
    ASSERT_TRUE(tw.LoadScene("Game"));
    test::RemoveTutorial(tw);  // a later match's fight, without the guide of the first one
    tw.Step();
    ASSERT_EQ(FSMManager::Instance(tw.world())->CurrentPhase(), GamePhase::ROUND_SETUP);
    GameManager* gm = GameManager::Instance(tw.world());

    // Both sides get new weapons: every kind, quick reloads, most specials on every opening shot.
    for (const auto& weapon : WeaponManager::Instance(tw.world())->GetWeapons()) {
        weapon->DetachFromSlot();
        platform::Destroy(weapon->node());
    }
    tw.Step();
    auto mount = [&](const char* key, bool _IsPlayer, size_t _Slot) {
        const WeaponData* data = WeaponManager::Instance(tw.world())->GetWeapon(key);
        Weapon* weapon = Weapon::Create(*data, _IsPlayer, 0, tw.scene());
        Truck* truck =
            _IsPlayer ? static_cast<Truck*>(gm->GetPlayerTruck()) : static_cast<Truck*>(gm->GetEnemyTruck());
        if (_Slot < truck->GetWeaponSlots().size()) {
            weapon->AttachToSlot(truck->GetWeaponSlots()[_Slot].get());
        } else {
            // One kind more than the slots: it rides on the player's cab.
            weapon->node()->SetParent(truck->node(), false);
            weapon->node()->SetLocalPosition({2.2f, 5.4f, -0.2f});
        }
        weapon->ApplyStatModifier("Damage", 0.5f, ModifierType::OVERRIDE);
        weapon->ApplyStatModifier("Cooldown", 0.35f, ModifierType::OVERRIDE);
        for (const char* chance : {"CritChance", "BurnChance", "LifeStealChance"}) {
            weapon->ApplyStatModifier(chance, 1.0f, ModifierType::OVERRIDE);
        }
        // One stun now and then: a stunned side stops reloading.
        weapon->ApplyStatModifier("StunChance", 0.15f, ModifierType::OVERRIDE);
        return weapon;
    };
    mount("air_raid", true, 0);
    mount("mortar", true, 1);
    mount("saw_launcher", true, 2);
    mount("character", true, 3);
    mount("harpoon", false, 0);
    mount("grenade_launcher", false, 1);
    mount("tesla_canon", false, 2);
    for (const auto& slot : gm->GetEnemyTruck()->GetWeaponSlots()) {
        slot->SetEnemyBlockCount(3);
    }

    FSMManager::Instance(tw.world())->ChangePhase(GamePhase::ROUND_FIGHT);
    tw.StepSeconds(4.2f);
    EXPECT_GE(tw.scene().FindObjectsOfType<Bullet>().size(), 12u);
    // Every shot in flight, the high arcs of the mortar and the air raid among them, is on the screen.
    const platform::Camera* camera = MainCamera::Instance(tw.world())->GetCamera();
    for (const Bullet* bullet : tw.scene().FindObjectsOfType<Bullet>()) {
        const platform::Vec3 p = camera->WorldToScreenPoint(bullet->node()->position());
        const platform::Vec2 size = camera->pixelSize();
        EXPECT_TRUE(p.x >= 0.0f && p.x <= size.x && p.y >= 0.0f && p.y <= size.y)
            << bullet->node()->name() << " at " << p.x << ", " << p.y;
    }
    // Both sides take hits: numbers over each truck, critical ones among them.
    for (const Truck* truck :
         {static_cast<const Truck*>(gm->GetPlayerTruck()), static_cast<const Truck*>(gm->GetEnemyTruck())}) {
        EXPECT_FALSE(truck->node()->GetComponent<DamageNumbers>()->GetShown().empty())
            << truck->node()->name();
    }

    test::SceneShot(tw, "fight_weapons.png");
    // The same moment in a wide window, to look at (kept only with RR_SHOT_DIR).
    if (const char* dir = std::getenv("RR_SHOT_DIR")) {
        EXPECT_EQ(app::RunScreenshot(tw.world(), std::filesystem::path(dir) / "fight_weapons_wide.png", 2,
                                     1600, 900),
                  0);
        EXPECT_EQ(app::RunScreenshot(tw.world(), std::filesystem::path(dir) / "fight_weapons_small.png", 2,
                                     270, 480),
                  0);
    }
}

}  // namespace
}  // namespace game
