#include "combat/FightManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "combat/EnemyTruck.h"
#include "combat/MainCamera.h"
#include "combat/PlayerTruck.h"
#include "core/FSMManager.h"
#include "effects/Rotate.h"
#include "match/GameManager.h"
#include "platform/math/Angles.h"
#include "platform/math/Quat.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// The shipped trucks (unarmed: nobody mounts the deck, which only gives the lives), the fight staging and
// the camera, with round numbers and linear curves so the cases can name exact values. Frames are a
// quarter of a second.
const char* const kScene = R"({"name": "Match", "children": [
  {"name": "FSMManager", "components": [{"type": "FSMManager"}]},
  {"name": "SaveManager", "components": [{"type": "SaveManager"}]},
  {"name": "WeaponManager", "components": [{"type": "WeaponManager"}]},
  {"name": "GridManager", "components": [{"type": "GridManager",
     "m_GridBlockConnectorPrefab": "@prefabs/grid/connector"}]},
  {"name": "GameManager", "components": [{"type": "GameManager",
     "m_PlayerTruckPrefab": "@prefabs/trucks/PlayerTruck", "m_PlayerTruckPos": [-4, 0, 0],
     "m_EnemyTruckPrefab": "@prefabs/trucks/EnemyTruck", "m_EnemyTruckPos": [4, 0, 0],
     "m_TruckBaseLife": 1000, "m_TruckLifeOffset": 0}]},
  {"name": "FightManager", "components": [{"type": "FightManager",
     "m_AccelDuration": 2, "m_AccelCurve": "linear", "m_DeccelDuration": 1, "m_DeccelCurve": "linear",
     "m_DeccelXOffset": 5, "m_TargetSpeed": 8, "m_XOffsetFrequencyRange": [0.5, 1.5],
     "m_PlayerMaxXOffset": 0.5, "m_EnemyMaxXOffset": 0.25, "m_RotAmplitude": 6, "m_RotTimeFactor": 1}]},
  {"name": "Camera", "position": [0, 0, -10], "components": [
     {"type": "Camera", "m_OrthographicSize": 5},
     {"type": "MainCamera", "m_Camera": "Camera:Camera", "m_TransitionDuration": 1, "m_TransitionCurve": "linear",
      "m_RoundSetupPosOffset": [-4, 3, -10], "m_RoundSetupOrthoSize": 8,
      "m_RoundFightPosOffset": [0, 4, -10], "m_RoundFightOrthoSize": 16}]}
]})";

constexpr float kFrame = 0.25f;

class FightStagingTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.Build(kScene);
        w.Step(1, kFrame);  // the game starts in the first round setup
        fight = FightManager::Instance(w.world());
        camera = MainCamera::Instance(w.world());
        player = GameManager::Instance(w.world())->GetPlayerTruck();
        enemy = GameManager::Instance(w.world())->GetEnemyTruck();
        ASSERT_NE(fight, nullptr);
        ASSERT_NE(camera, nullptr);
    }
    void StartFight() { FSMManager::Instance(w.world())->ChangePhase(GamePhase::ROUND_FIGHT); }
    void Step(int _Frames = 1) { w.Step(_Frames, kFrame); }
    static float WheelSpeed(const Truck* _Truck) { return _Truck->GetWheels().front()->GetSpeed(); }
    static float Tilt(const Truck* _Truck) {
        return platform::SignedAngle({1, 0, 0}, _Truck->node()->rotation() * platform::Vec3{1, 0, 0},
                                     {0, 0, 1});
    }
    platform::Vec3 CameraPos() const { return camera->GetCamera()->node()->position(); }

    test::TestWorld w;
    FightManager* fight = nullptr;
    MainCamera* camera = nullptr;
    PlayerTruck* player = nullptr;
    EnemyTruck* enemy = nullptr;
};

// In round setup everything stands at the origin: the anchor, still wheels at their neutral turn,
// upright trucks at their setup places, and the camera snapped to the setup framing.
TEST_F(FightStagingTest, RoundSetupStandsStillAtTheOrigin) {
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(fight->node()->position(), platform::Vec3{}) << round;
        EXPECT_FALSE(fight->IsPlaying());
        for (const Truck* truck : {static_cast<const Truck*>(player), static_cast<const Truck*>(enemy)}) {
            EXPECT_EQ(WheelSpeed(truck), 0.0f);
            for (const auto& wheel : truck->GetWheels()) {
                EXPECT_EQ(wheel->GetTransform()->localRotation(), platform::Quat::Identity());
            }
            EXPECT_EQ(truck->node()->rotation(), platform::Quat::Identity());
        }
        EXPECT_EQ(player->node()->position(), (platform::Vec3{-4, 0, 0}));
        EXPECT_EQ(CameraPos(), (platform::Vec3{-4, 3, -10})) << "snapped, not eased";
        EXPECT_EQ(camera->GetCamera()->orthographicSize(), 8.0f);
        // A fight, a death, the round's end and the next setup.
        StartFight();
        Step(20);
        enemy->TakeDamage(1e6f);
        Step(16);
        ASSERT_EQ(FSMManager::Instance(w.world())->CurrentPhase(), GamePhase::ROUND_SETUP);
    }
}

// The anchor eases up along the curve with the wheels turning in step, the trucks keep their setup
// offsets plus a sway and tilt more as the speed grows; the camera eases to the fight framing.
TEST_F(FightStagingTest, TheSpeedUpFollowsTheCurveWithTheWheelsInStep) {
    StartFight();  // the speed-up is at t = 1/8 at once, the camera's transition at 1/4
    Step(1);
    // Halfway through the camera's transition (linear): the means of the two framings, around the anchor.
    const platform::Vec3 offset = CameraPos() - fight->node()->position();
    EXPECT_EQ(offset.x, -2.0f);
    EXPECT_EQ(offset.y, 3.5f);
    EXPECT_EQ(camera->GetCamera()->orthographicSize(), 12.0f);
    Step(2);  // the speed-up at t = 1/2
    EXPECT_EQ(fight->GetSpeed(), 4.0f);
    EXPECT_EQ(WheelSpeed(player), -15.0f * 8.0f);
    EXPECT_EQ(WheelSpeed(enemy), -120.0f);
    EXPECT_EQ(fight->GetPlayerXDiff(), -4.0f);
    EXPECT_EQ(fight->GetEnemyXDiff(), 4.0f);
    const float anchor = fight->node()->position().x;
    EXPECT_GT(anchor, 0.0f);
    EXPECT_NEAR(player->node()->position().x, anchor - 4.0f, 0.5f + 1e-4f) << "sway within its amplitude";
    EXPECT_NEAR(enemy->node()->position().x, anchor + 4.0f, 0.25f + 1e-4f);
    EXPECT_LE(std::abs(Tilt(player)), 0.5f * 6.0f * 0.5f + 1e-3f) << "half speed, half the tilt";
    Step(8);
    EXPECT_EQ(fight->GetSpeed(), 8.0f);
    EXPECT_EQ(camera->GetOrthoSize(), 16.0f);
    EXPECT_EQ(camera->GetPosOffset(), (platform::Vec3{0, 4, -10}));
    // At cruising speed, the camera follows the anchor after it has moved in the frame.
    const float before = fight->node()->position().x;
    Step(1);
    EXPECT_EQ(fight->node()->position().x, before + 8.0f * kFrame);
    EXPECT_EQ(CameraPos().x, fight->node()->position().x);
}

// A pause freezes the anchor, the sway, the tilt and the camera's transition.
TEST_F(FightStagingTest, APauseFreezesTheFight) {
    StartFight();
    Step(2);
    w.world().time().SetScale(0.0f);
    Step(1);  // the trucks take the speed the last frame left them
    const platform::Vec3 anchor = fight->node()->position();
    const platform::Vec3 truck = player->node()->position();
    const platform::Quat tilt = player->node()->rotation();
    const float size = camera->GetOrthoSize();
    const platform::Quat wheel = player->GetWheels().front()->GetTransform()->localRotation();
    Step(10);
    EXPECT_EQ(fight->node()->position(), anchor);
    EXPECT_EQ(player->node()->position(), truck);
    EXPECT_EQ(player->node()->rotation(), tilt);
    EXPECT_EQ(camera->GetOrthoSize(), size);
    EXPECT_EQ(player->GetWheels().front()->GetTransform()->localRotation(), wheel);
    w.world().time().SetScale(1.0f);
    Step(1);
    EXPECT_GT(fight->node()->position().x, anchor.x);
}

// The highest or lowest sorting order a truck draws with on the trucks' layer.
int OrderOf(const Truck* _Truck, bool _Highest) {
    int best = _Highest ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    for (const auto* d : _Truck->node()->GetComponentsInChildren<platform::Drawable>(true)) {
        if (d->sortingLayerName() == Truck::c_TruckLayer) {
            best = _Highest ? std::max(best, d->sortingOrder()) : std::min(best, d->sortingOrder());
        }
    }
    return best;
}

// Only the loser drops back, by exactly the drop-back distance, while the anchor keeps cruising; it
// draws behind the winner and shrinks as it goes, and is itself again at the next round setup.
TEST_F(FightStagingTest, OnlyTheLoserDropsBack) {
    struct Case {
        const char* what;
        bool playerWins;
    };
    for (const Case c : {Case{"the player wins", true}, Case{"the player loses", false}}) {
        StartFight();
        Step(12);
        const float speed = fight->GetSpeed();
        const float playerDiff = fight->GetPlayerXDiff();
        const float enemyDiff = fight->GetEnemyXDiff();
        Truck* loser = c.playerWins ? static_cast<Truck*>(enemy) : static_cast<Truck*>(player);
        Truck* winner = c.playerWins ? static_cast<Truck*>(player) : static_cast<Truck*>(enemy);
        const int loserLowest = OrderOf(loser, false);
        const platform::Vec3 loserScale = loser->node()->localScale();
        const platform::Vec3 winnerScale = winner->node()->localScale();
        loser->TakeDamage(1e6f);
        Step(2);
        EXPECT_LT(OrderOf(loser, true), OrderOf(winner, false)) << c.what << ": behind the winner";
        EXPECT_LT(loser->node()->localScale().y, loserScale.y) << c.what;
        EXPECT_EQ(winner->node()->localScale().y, winnerScale.y) << c.what;
        Step(3);
        EXPECT_EQ(fight->GetSpeed(), speed) << c.what;
        EXPECT_EQ(fight->GetPlayerXDiff(), c.playerWins ? playerDiff : playerDiff - 5.0f) << c.what;
        EXPECT_EQ(fight->GetEnemyXDiff(), c.playerWins ? enemyDiff - 5.0f : enemyDiff) << c.what;
        Step(12);  // the next round setup
        ASSERT_EQ(FSMManager::Instance(w.world())->CurrentPhase(), GamePhase::ROUND_SETUP) << c.what;
        EXPECT_EQ(OrderOf(loser, false), loserLowest) << c.what;
        EXPECT_EQ(loser->node()->localScale().x, loserScale.x) << c.what;
        EXPECT_EQ(loser->node()->localScale().y, loserScale.y) << c.what;
    }
}

}  // namespace
}  // namespace game
