// The trucks in the shipped Game scene, framed by the camera and drawn offscreen: the round setup
// (setup_framing.png), a fight at cruising speed (fight_framing.png) and a truck losing parts
// (losing_parts.png, truck_destroyed.png). Set RR_SHOT_DIR to a folder to keep the pictures and look
// at them. The checks hold the framings to the portrait layout: proportions of a 1080 x 1920 screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/ScreenshotRunner.h"
#include "combat/EnemyTruck.h"
#include "combat/FightManager.h"
#include "combat/MainCamera.h"
#include "combat/PlayerTruck.h"
#include "combat/TruckPart.h"
#include "combat/WeaponSlot.h"
#include "core/FSMManager.h"
#include "grid/GridGP.h"
#include "grid/GridGPSlot.h"
#include "match/GameManager.h"
#include "platform/render/Bounds.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "support/RemoveTutorial.h"
#include "support/SceneShot.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// A point's place on the screen as a fraction of its width (x, from the left) and height (y, from the
// TOP, as the layout is described).
struct ScreenFraction {
    float x;
    float y;
};

class TruckShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tw.LoadScene("Game"));
        test::RemoveTutorial(tw);
        tw.Step();  // a fresh save: the first match starts at once in round setup
        ASSERT_EQ(FSMManager::Instance(tw.world())->CurrentPhase(), GamePhase::ROUND_SETUP);
        player = GameManager::Instance(tw.world())->GetPlayerTruck();
        enemy = GameManager::Instance(tw.world())->GetEnemyTruck();
        camera = MainCamera::Instance(tw.world())->GetCamera();
    }

    void Shoot(const char* _Name) { test::SceneShot(tw, _Name); }

    ScreenFraction OnScreen(platform::Vec3 _World) const {
        const platform::Vec3 p = camera->WorldToScreenPoint(_World);
        const platform::Vec2 size = camera->pixelSize();
        return {p.x / size.x, 1.0f - p.y / size.y};
    }
    // What a truck draws on itself (body, wheels, parts still on it, slots and their weapons).
    static platform::Bounds Drawn(const Truck* _Truck) {
        platform::Bounds bounds{_Truck->node()->position(), {}};
        for (const char* part : {"Body", "Wheels", "Parts", "Slots"}) {
            for (const auto* sprite :
                 _Truck->node()->Find(part)->GetComponentsInChildren<platform::SpriteRenderer>()) {
                if (sprite->isActiveAndEnabled()) {
                    bounds.Encapsulate(sprite->bounds().min());
                    bounds.Encapsulate(sprite->bounds().max());
                }
            }
        }
        return bounds;
    }
    // The truck's drawing spans this fraction of the screen's width and lies inside it, under the HUD.
    void ExpectInView(const Truck* _Truck, float _MinWidth, const char* _What) const {
        const platform::Bounds b = Drawn(_Truck);
        const ScreenFraction lo = OnScreen(b.min());
        const ScreenFraction hi = OnScreen(b.max());
        EXPECT_GE(lo.x, 0.0f) << _What;
        EXPECT_LE(hi.x, 1.0f) << _What;
        EXPECT_GE(hi.x - lo.x, _MinWidth) << _What;
        EXPECT_GT(hi.y, kHudBand) << _What << ": under the HUD band";
        EXPECT_LT(lo.y, 1.0f) << _What;
    }

    static constexpr float kHudBand = 230.0f / 1920.0f;

    test::TestWorld tw;
    PlayerTruck* player = nullptr;
    EnemyTruck* enemy = nullptr;
    platform::Camera* camera = nullptr;
};

// Round setup: the player's truck and its grid fill most of the width with cells a thumb can hit,
// the weapons under the HUD band and the grid above the lower third, left to the choice board.
TEST_F(TruckShotTest, SetupFramingShowsTheGridBigAboveTheBoard) {
    tw.StepSeconds(0.5f);
    ExpectInView(player, 0.7f, "the player's truck");
    const GridGP* grid = player->GetGrid();
    const float cell = OnScreen({1, 0, 0}).x - OnScreen({0, 0, 0}).x;
    EXPECT_GE(cell * 1080.0f, 90.0f) << "grid cells at least 90 reference pixels wide";
    const platform::Vec3 topLeft = grid->GetSlot({0, 0})->node()->position();
    const platform::Vec3 bottomRight =
        grid->GetSlot({grid->GetSize().x - 1, grid->GetSize().y - 1})->node()->position();
    EXPECT_GE(OnScreen(topLeft - platform::Vec3{0.5f, 0, 0}).x, 0.0f);
    EXPECT_LE(OnScreen(bottomRight + platform::Vec3{0.5f, 0, 0}).x, 1.0f);
    EXPECT_LT(OnScreen(bottomRight - platform::Vec3{0, 0.5f, 0}).y, 2.0f / 3.0f)
        << "the grid ends above the lower third";
    Shoot("setup_framing.png");
}

// At cruising speed both trucks, near half the width each, and the space between them are in view, the
// trucks low on the screen.
TEST_F(TruckShotTest, FightFramingShowsBothTrucks) {
    FSMManager::Instance(tw.world())->ChangePhase(GamePhase::ROUND_FIGHT);
    tw.StepSeconds(4.0f);
    ASSERT_EQ(FightManager::Instance(tw.world())->GetSpeed(),
              FightManager::Instance(tw.world())->GetTargetSpeed());
    ExpectInView(player, 0.35f, "the player's truck");
    ExpectInView(enemy, 0.35f, "the opponent's truck");
    // The trucks stand low: no empty band of ground under them, the sky above left to the shots' arcs.
    for (const Truck* truck : {static_cast<const Truck*>(player), static_cast<const Truck*>(enemy)}) {
        EXPECT_GT(OnScreen(Drawn(truck).min()).y, 0.7f)
            << truck->node()->name() << ": wheels in the lower 30 %";
    }
    Shoot("fight_framing.png");
}

// A big hit throws several parts off at once; they fly in view behind the truck.
TEST_F(TruckShotTest, ATruckLosingParts) {
    FSMManager::Instance(tw.world())->ChangePhase(GamePhase::ROUND_FIGHT);
    tw.StepSeconds(4.0f);
    ASSERT_TRUE(enemy->IsAlive());
    enemy->TakeDamage(0.7f * enemy->GetTotalLife());
    tw.StepSeconds(0.3f);
    int flyingInView = 0;
    for (const auto& part : enemy->GetParts()) {
        const ScreenFraction p = OnScreen(part->node()->position());
        flyingInView += part->IsFlying() && p.x > 0.0f && p.x < 1.0f && p.y > 0.0f && p.y < 1.0f ? 1 : 0;
    }
    EXPECT_GE(flyingInView, 3);
    Shoot("losing_parts.png");
    // The killing hit: the rest of the parts fly, the loser smokes and drops back.
    enemy->TakeDamage(enemy->GetTotalLife());
    tw.StepSeconds(1.0f);
    ExpectInView(enemy, 0.3f, "the loser, dropping back behind the winner");
    Shoot("truck_destroyed.png");
}

}  // namespace
}  // namespace game
