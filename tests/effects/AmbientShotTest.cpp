// The ambient effects of the shipped Game scene, drawn offscreen at 540 x 960: the trucks' flags mid-wave
// and their exhaust puffs in the round setup (ambient_setup.png) and in a fight (ambient_fight.png), with
// the desert's swaying cactus. Set RR_SHOT_DIR to a folder to keep the pictures and look at them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "combat/EnemyTruck.h"
#include "combat/MainCamera.h"
#include "combat/PlayerTruck.h"
#include "core/FSMManager.h"
#include "match/GameManager.h"
#include "effects/SpriteAnim.h"
#include "platform/math/Angles.h"
#include "platform/math/Color.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "platform/scene/Node.h"
#include "support/RemoveTutorial.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using platform::Color;
using platform::Vec3;

class AmbientShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tw.LoadScene("Game"));
        test::RemoveTutorial(tw);
        tw.Step();
        ASSERT_EQ(FSMManager::Instance(tw.world())->CurrentPhase(), GamePhase::ROUND_SETUP);
        player = GameManager::Instance(tw.world())->GetPlayerTruck()->node();
        enemy = GameManager::Instance(tw.world())->GetEnemyTruck()->node();
        camera = MainCamera::Instance(tw.world())->GetCamera();
    }

    // Draws two frames and keeps the picture as `_Name`, in RR_SHOT_DIR or the data folder.
    void Shoot(const char* _Name) {
        std::string error;
        renderer = platform::SdlRenderer::CreateOffscreen({540, 960}, error);
        ASSERT_NE(renderer, nullptr) << error;
        platform::Screen::Of(tw.world()).SetWindowSize({540, 960});
        platform::RenderSystem::Of(tw.world()).Attach(renderer.get());
        tw.Step(2);
        platform::RenderSystem::Of(tw.world()).Attach(nullptr);
        const char* dir = std::getenv("RR_SHOT_DIR");
        const std::filesystem::path file =
            (dir != nullptr ? std::filesystem::path(dir) : tw.dataDir()) / _Name;
        ASSERT_TRUE(renderer->SaveScreenshot(file.string(), error)) << error;
    }
    Color PixelAt(Vec3 _World) const {
        const Vec3 p = camera->WorldToScreenPoint(_World);
        return *renderer->PixelAt({static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))});
    }
    // The middle of a cloth piece: a bone carries its piece outward from itself (to the truck's back).
    Vec3 ClothMiddle(const platform::Node* _Truck, const char* _Bone) const {
        const platform::Node* bone = _Truck->Find(_Bone);
        const float back = _Truck == player ? -1.0f : 1.0f;
        return bone->TransformPoint({0.15f * back, 0.02f, 0.0f});
    }
    static float Turn(const platform::Node* _Bone) {
        return platform::SignedAngle({1, 0, 0}, _Bone->rotation() * Vec3{1, 0, 0}, {0, 0, 1});
    }
    static void ExpectNear(Color _Got, const char* _Hex, const char* _What) {
        const Color want = *Color::FromHex(_Hex);
        EXPECT_NEAR(_Got.r, want.r, 0.1f) << _What;
        EXPECT_NEAR(_Got.g, want.g, 0.1f) << _What;
        EXPECT_NEAR(_Got.b, want.b, 0.1f) << _What;
    }
    // The flag's cloth is drawn in the truck's colour where its bones put it (the last piece, notched in
    // its middle, aside), and it is not at rest: the tip's piece leans otherwise than the piece at the pole.
    void ExpectWavingFlag(const platform::Node* _Truck, const char* _Hex, const char* _What) {
        static constexpr const char* kBones[] = {"Body/Flag/Bone0", "Body/Flag/Bone0/Bone1",
                                                 "Body/Flag/Bone0/Bone1/Bone2",
                                                 "Body/Flag/Bone0/Bone1/Bone2/Bone3"};
        for (int i = 0; i < 3; ++i) {
            ExpectNear(PixelAt(ClothMiddle(_Truck, kBones[i])), _Hex, _What);
        }
        const float lean = Turn(_Truck->Find(kBones[3])) - Turn(_Truck->Find(kBones[0]));
        EXPECT_GT(std::abs(lean), 3.0f) << _What << ": the wave bends the cloth";
    }

    test::TestWorld tw;
    platform::Node* player = nullptr;
    platform::Node* enemy = nullptr;
    platform::Camera* camera = nullptr;
    std::unique_ptr<platform::SdlRenderer> renderer;
};

// The round setup: the player's flag beside the grid, the exhaust puffing, and the desert's cactus at
// the roadside right of the cab, swaying.
TEST_F(AmbientShotTest, SetupShowsTheFlagThePuffAndTheCactus) {
    tw.StepSeconds(0.6f);
    Shoot("ambient_setup.png");
    ExpectWavingFlag(player, "#2f7fe0", "the player's flag");
    const platform::Node* cactus = nullptr;
    for (SpriteAnim* anim : tw.scene().FindObjectsOfType<SpriteAnim>()) {
        cactus = anim->node()->name() == "Cactus" ? anim->node() : cactus;
    }
    ASSERT_NE(cactus, nullptr);
    ExpectNear(PixelAt(cactus->position() + Vec3{0, 0.5f, 0}), "#5f9e4a", "the cactus's trunk");
    const auto* puff = player->Find("Parts/Exhaust/Target/Puff")->GetComponent<SpriteAnim>();
    const auto* sway = cactus->GetComponent<SpriteAnim>();
    const int puffFrame = puff->GetFrameIndex();
    const int swayFrame = sway->GetFrameIndex();
    tw.StepSeconds(0.2f);
    EXPECT_NE(puff->GetFrameIndex(), puffFrame) << "the puff plays";
    EXPECT_NE(sway->GetFrameIndex(), swayFrame) << "the cactus sways";
}

// A fight: both trucks' flags, in their colours, still waving.
TEST_F(AmbientShotTest, FightShowsBothFlagsWaving) {
    FSMManager::Instance(tw.world())->ChangePhase(GamePhase::ROUND_FIGHT);
    tw.StepSeconds(2.3f);
    Shoot("ambient_fight.png");
    ExpectWavingFlag(player, "#2f7fe0", "the player's flag");
    ExpectWavingFlag(enemy, "#e8434f", "the opponent's flag");
}

}  // namespace
}  // namespace game
