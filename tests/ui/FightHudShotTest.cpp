// The fight HUD in the shipped Game scene, at round setup and in extra time, drawn offscreen. Set
// RR_SHOT_DIR to a folder to keep the pictures (round_setup.png, extra_time.png) and look at them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/ScreenshotRunner.h"
#include "combat/EnemyTruck.h"
#include "combat/MainCamera.h"
#include "combat/PlayerTruck.h"
#include "combat/Weapon.h"
#include "core/Constants.h"
#include "core/FSMManager.h"
#include "match/GameManager.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/WeaponManager.h"
#include "support/RemoveTutorial.h"
#include "support/SceneShot.h"
#include "support/TestWorld.h"
#include "ui/TimerView.h"
#include "ui/TruckView.h"

namespace game {
namespace {

class FightHudShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tw.LoadScene("Game"));
        test::RemoveTutorial(tw);
        hud = tw.scene().Find("Canvas/FightHUD");
        ASSERT_NE(hud, nullptr);
        // A fresh save: the first match starts at once in round setup.
        tw.Step();
        ASSERT_EQ(FSMManager::Instance(tw.world())->CurrentPhase(), GamePhase::ROUND_SETUP);
        // The opponent's units would end the unplayed fight before extra time: the HUD is what is drawn
        // here, so the weapons (all mounted by now) deal no damage.
        for (const auto& weapon : WeaponManager::Instance(tw.world())->GetWeapons()) {
            weapon->ApplyStatModifier(Constants::c_StatDamage, 0.0f, ModifierType::OVERRIDE);
        }
    }

    void Shoot(const char* name) { test::SceneShot(tw, name); }

    bool On(const char* path) const { return hud->Find(path)->activeInHierarchy(); }
    const platform::Text* Label(const char* path) const {
        return hud->Find(path)->GetComponent<platform::Text>();
    }

    test::TestWorld tw;
    platform::Node* hud = nullptr;
};

TEST_F(FightHudShotTest, RoundSetup) {
    tw.StepSeconds(1.0f);
    EXPECT_TRUE(TimerView::Instance(tw.world())->IsVisible());
    EXPECT_TRUE(TruckView::Instance(tw.world())->IsVisible());
    EXPECT_EQ(Label("TimerView/Clock/Value")->text(), "00:58");
    EXPECT_EQ(Label("TimerView/Clock/Value")->color(), platform::Color::White());
    EXPECT_EQ(Label("TruckView/Round")->text(), "Round 1");
    EXPECT_EQ(Label("TruckView/Enemy/Pseudo")->text(), "Trainer");
    EXPECT_FALSE(On("TimerView/Boost"));
    EXPECT_FALSE(On("TruckView/Player/Bar"));
    EXPECT_EQ(hud->Find("TruckView/Player/Lives")->childCount(), 3u);
    Shoot("round_setup.png");
}

TEST_F(FightHudShotTest, ExtraTime) {
    // The fight button's way into the fight, then on to the last 15 s.
    FSMManager::Instance(tw.world())->ChangePhase(GamePhase::ROUND_FIGHT);
    const GameManager* game = GameManager::Instance(tw.world());
    while (!game->IsExtraTime() && game->GetRemTime() > 0.0f) {
        tw.Step();
    }
    ASSERT_TRUE(game->IsExtraTime());
    ASSERT_TRUE(game->IsFightPlaying()) << "a truck died before extra time";
    tw.StepSeconds(0.5f);  // the banner opens and its text slides in

    EXPECT_EQ(Label("TimerView/Clock/Value")->text(), "00:14");
    EXPECT_EQ(Label("TimerView/Clock/Value")->color(), (platform::Color{1, 0, 0, 1}));
    EXPECT_TRUE(On("TimerView/Boost"));
    EXPECT_TRUE(On("TimerView/Banner/FeverTime"));
    EXPECT_FALSE(On("TimerView/Banner/TimeUp"));
    EXPECT_EQ(Label("TimerView/Banner/Inner/Label")->text(), "FEVER TIME");
    EXPECT_TRUE(On("TruckView/Player/Bar"));
    EXPECT_TRUE(On("TruckView/Enemy/Bar"));
    // The banner sits in the top band, clear of everything the trucks draw (weapons included).
    const platform::Rect banner =
        hud->Find("TimerView/Banner")->GetComponent<platform::RectTransform>()->screenRect();
    const platform::Camera* camera = MainCamera::Instance(tw.world())->GetCamera();
    float truckTop = 0.0f;
    for (const Truck* truck : {static_cast<const Truck*>(game->GetPlayerTruck()),
                               static_cast<const Truck*>(game->GetEnemyTruck())}) {
        for (const auto* sprite : truck->node()->GetComponentsInChildren<platform::SpriteRenderer>()) {
            if (sprite->isActiveAndEnabled() && sprite->sortingLayerName() != "Effects") {
                truckTop = std::max(truckTop, camera->WorldToScreenPoint(sprite->bounds().max()).y);
            }
        }
    }
    EXPECT_GT(truckTop, camera->pixelSize().y * 0.4f) << "the trucks were found";
    EXPECT_GT(banner.min().y, truckTop) << "the banner is clear of the trucks";
    EXPECT_LE(banner.min().y + banner.height, camera->pixelSize().y) << "and on the screen";
    Shoot("extra_time.png");
}

}  // namespace
}  // namespace game
