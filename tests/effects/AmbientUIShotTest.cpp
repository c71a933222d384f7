// The ambient effects where a player sees them, drawn offscreen at 540x960: a fight's end with the faces
// and the banner (emoji_won.png, emoji_lost.png) and the menu's play button at the top of its pulse
// (menu_play_pulse.png). Set RR_SHOT_DIR to a folder to keep the pictures and look at them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "combat/EnemyTruck.h"
#include "combat/MainCamera.h"
#include "combat/PlayerTruck.h"
#include "core/FSMManager.h"
#include "core/SaveManager.h"
#include "match/GameManager.h"
#include "platform/math/Color.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "platform/scene/Node.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/RectTransform.h"
#include "support/RemoveTutorial.h"
#include "support/SceneShot.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using platform::Color;

using test::PixelAt;

class AmbientUIShotTest : public ::testing::TestWithParam<bool> {
protected:
    test::TestWorld tw;
};

// Half a second after the fight's end: the happy (gold) face over the winner's truck, the sad (light
// cyan) one over the loser's, and the banner of the player's result, gold for a win and steel for a
// loss, with its text in ink across the middle.
TEST_P(AmbientUIShotTest, FightEndFacesAndBanner) {
    const bool playerWins = GetParam();
    ASSERT_TRUE(tw.LoadScene("Game"));
    test::RemoveTutorial(tw);
    tw.Step();
    FSMManager::Instance(tw.world())->ChangePhase(GamePhase::ROUND_FIGHT);
    tw.StepSeconds(3.0f);
    GameManager* gm = GameManager::Instance(tw.world());
    Truck* loser = playerWins ? static_cast<Truck*>(gm->GetEnemyTruck()) : gm->GetPlayerTruck();
    loser->TakeDamage(loser->GetStat("TotalLife") * 2.0f);
    tw.StepSeconds(0.5f);
    auto picture = test::ShootPicture(tw, playerWins ? "emoji_won.png" : "emoji_lost.png");
    ASSERT_NE(picture, nullptr);

    const platform::Camera* camera = MainCamera::Instance(tw.world())->GetCamera();
    auto face = [&](const char* _Spot) {
        const platform::Vec3 at = camera->WorldToScreenPoint(tw.scene().Find(_Spot)->position());
        return PixelAt(*picture, {at.x, at.y});
    };
    const Color gold = *Color::FromHex("#ffc83d");
    const Color cyan = *Color::FromHex("#9ff4fb");
    const Color player = face("FightManager/EmojiPlayerSpot");
    const Color enemy = face("FightManager/EmojiEnemySpot");
    EXPECT_LT(test::ColourDistance(player, playerWins ? gold : cyan), 0.15f) << player.ToHex();
    EXPECT_LT(test::ColourDistance(enemy, playerWins ? cyan : gold), 0.15f) << enemy.ToHex();

    const char* shown = playerWins ? "Canvas/EmojiOnWin/Banner/Win" : "Canvas/EmojiOnWin/Banner/Lose";
    const platform::Rect ribbon = tw.scene()
                                      .Find((std::string(shown) + "/Ribbon").c_str())
                                      ->GetComponent<platform::RectTransform>()
                                      ->screenRect();
    // The ribbon lies on the ground under the road, off the trucks standing on it.
    EXPECT_LT(ribbon.y + ribbon.height, camera->WorldToScreenPoint({0, 0, 0}).y)
        << "the ribbon's top, in pixels";
    // The ribbon's light top band, above the text.
    const Color band = PixelAt(*picture, {ribbon.center().x, ribbon.y + ribbon.height * 0.8f});
    EXPECT_LT(test::ColourDistance(band, playerWins ? gold : *Color::FromHex("#8a8fa8")), 0.15f)
        << band.ToHex();
    int ink = 0;
    const Color inkColour = *Color::FromHex("#1d1b2e");
    for (float x = ribbon.x + ribbon.width * 0.3f; x < ribbon.x + ribbon.width * 0.7f; x += 1.0f) {
        ink +=
            test::ColourDistance(PixelAt(*picture, {x, ribbon.center().y + 2.0f}), inkColour) < 0.3f ? 1 : 0;
    }
    EXPECT_GT(ink, 20) << "the banner's text crosses its middle";
}

INSTANTIATE_TEST_SUITE_P(Result, AmbientUIShotTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& _Info) {
                             return _Info.param ? "Won" : "Lost";
                         });

// How far the play button reaches left of its centre along its middle row: up to the ground beside it.
float HalfWidth(const platform::SdlRenderer& _Picture, platform::Vec2 _Centre) {
    const Color ground = PixelAt(_Picture, {8.0f, _Centre.y});
    float x = _Centre.x;
    while (x > 8.0f && test::ColourDistance(PixelAt(_Picture, {x, _Centre.y}), ground) > 0.08f) {
        x -= 1.0f;
    }
    return _Centre.x - x;
}

// Stepped until the real-time clock is this far into the play button's one-second beat when the picture
// is drawn (two frames later).
void StepToPhase(test::TestWorld& _W, double _Phase) {
    const double target = std::fmod(_Phase - 2.0 / 60.0 + 1.0, 1.0);
    for (int frame = 0; frame < 120; ++frame) {
        const double off = std::fmod(_W.world().time().realNow() - target + 1.0, 1.0);
        if (std::min(off, 1.0 - off) < 0.5 / 60.0) {
            return;
        }
        _W.Step();
    }
    ADD_FAILURE() << "the clock never reached phase " << _Phase;
}

// The menu's play button beats with the global clock: at the top of the beat it is drawn 6% wider than
// at its rest.
TEST(AmbientMenuShotTest, PlayButtonAtThePeakOfItsPulse) {
    test::TestWorld tw;
    tw.world().store().SetInt(std::string(SaveManager::c_TutoPrefixSaveKey) + "UseBlocks", 1);
    ASSERT_TRUE(tw.LoadScene("Game"));
    tw.StepSeconds(0.5f);
    ASSERT_EQ(FSMManager::Instance(tw.world())->CurrentPhase(), GamePhase::PREPARATION);
    platform::Node* play = tw.scene().Find("Canvas/PreparationView/CombatPanel/Play");
    ASSERT_NE(play, nullptr);
    const platform::Vec2 centre = play->GetComponent<platform::RectTransform>()->screenRect().center();

    StepToPhase(tw, 0.0);
    auto rest = test::ShootPicture(tw, "menu_play_rest.png");
    ASSERT_NE(rest, nullptr);
    EXPECT_NEAR(play->localScale().x, 1.0f, 0.01f);
    StepToPhase(tw, 0.5);
    auto peak = test::ShootPicture(tw, "menu_play_pulse.png");
    ASSERT_NE(peak, nullptr);
    EXPECT_NEAR(play->localScale().x, 1.06f, 0.005f);
    EXPECT_NEAR(HalfWidth(*peak, centre) / HalfWidth(*rest, centre), 1.06f, 0.015f);
}

}  // namespace
}  // namespace game
