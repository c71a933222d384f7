/*
 * Fires bullets assembled from JSON component lists and checks their flight timing, damage, end
 * effects and trails by stepping the world by hand. The fixture mounts a weapon on each truck and
 * starts the fight; Fire then builds a bullet, sets its damage and calls Play, and from there
 * stepping the world drives it. Behaviours sit beside the Bullet on one node and are called
 * through Play, Refresh and End, which the two probe classes record. A bullet's node is destroyed
 * on arrival, so pointers into it are good only while it flies.
 */
#include "combat/Bullet.h"

#include <gtest/gtest.h>

#include "combat/BulletBehaviour.h"
#include "combat/BulletBehaviour_BurnTarget.h"
#include "combat/BulletBehaviour_Trail.h"
#include "combat/BulletBehaviour_VerticalShot.h"
#include "combat/CombatTestScene.h"
#include "combat/EnemyTruck.h"
#include "combat/PlayerTruck.h"
#include "combat/Weapon.h"
#include "combat/WeaponSlot.h"
#include "core/Constants.h"
#include "core/FSMManager.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace game {
namespace {

using nlohmann::json;

// Writes down what its bullet asks of it.
class FlightProbe final : public BulletBehaviour {
public:
    void Play(bool, Weapon*, Truck*, Truck*) override { ++plays; }
    void End() override { ++ends; }
    // Keeps each time as it was passed, without clamping, so a last refresh past 1 shows up in the
    // test.
    void Refresh(float _NormalizedTime) override { refreshes.push_back(_NormalizedTime); }

    int plays = 0;
    int ends = 0;
    std::vector<float> refreshes;
};
// The bullets' JSON names this class by its type string, which is why it has to be registered as a
// component.
RR_REGISTER_COMPONENT(FlightProbe);

// Writes its name and each call into a log the test owns.
class LoggingProbe final : public BulletBehaviour {
public:
    void Play(bool, Weapon*, Truck*, Truck*) override { Write("Play"); }
    void End() override { Write("End"); }
    void Refresh(float) override { Write("Refresh"); }

    // Null until the test sets it, which can only happen once Fire has returned the bullet.
    std::vector<std::string>* log = nullptr;
    std::string name;

private:
    void Write(const char* _Call) {
        // Play runs inside Fire, before the test can hand over its log. Without this check that
        // call would write through a null pointer; with it, the call is left out of the log.
        if (log != nullptr) {
            log->push_back(name + "." + _Call);
        }
    }
};
RR_REGISTER_COMPONENT(LoggingProbe);

// Gives each test a running fight with one weapon per side, both made from the same data and
// mounted in slot 1. Many tests compare life exactly, so they depend on no damage but that of the
// bullets they fire.
class BulletTest : public ::testing::Test {
protected:
    BulletTest() {
        const platform::Prefab* harpoon = s.world().resources().LoadPrefab("prefabs/weapons/harpoon");
        m_Data = s.MakeData(harpoon, {{"Damage", 10.0f}, {"Cooldown", 1000.0f}});
        m_Player = s.Mount(m_Data, true, 1);
        m_Enemy = s.Mount(m_Data, false, 1);
        s.StartFight();
    }
    // A bullet of the given components (Bullet first), fired by the side's weapon for its damage.
    Bullet* Fire(json _Components, bool _IsPlayer = true, float _Damage = 10.0f) {
        // The prefab is built from the given list for this one bullet and belongs to the scene
        // helper, so it outlives the instance.
        platform::Node* root = platform::Instantiate(
            s.MakePrefab({{"name", "Bullet"}, {"components", _Components}}), s.world().scene());
        auto* bullet = root->GetComponent<Bullet>();
        Weapon* weapon = _IsPlayer ? m_Player : m_Enemy;
        // The weapon's Damage stat and the damage passed to Play are set to the same number, so a
        // behaviour gets the same answer from either. The override stays on the weapon until the
        // next Fire for that side replaces it.
        weapon->ApplyStatModifier(Constants::c_StatDamage, _Damage, ModifierType::OVERRIDE);
        Truck* player = s.player();
        Truck* enemy = s.enemy();
        // The sender's truck comes before the target's, so the two swap places for an enemy shot.
        bullet->Play(_IsPlayer, weapon, _IsPlayer ? player : enemy, _IsPlayer ? enemy : player, _Damage);
        return bullet;
    }
    // Both ends of the range are equal, which leaves no spread: the flight lasts exactly the given
    // time.
    static json Flight(float _Duration) {
        return {{"type", "Bullet"}, {"m_DurationRange", {_Duration, _Duration}}};
    }
    static float Life(const Truck* _Truck) { return _Truck->GetStat(Constants::c_StatLife); }
    // Looks at direct children only, by exact name; an effect nested deeper under the truck would
    // not be counted.
    static int ChildrenNamed(const Truck* _Truck, std::string_view _Name) {
        int n = 0;
        for (const platform::Node* child : _Truck->node()->children()) {
            n += child->name() == _Name ? 1 : 0;
        }
        return n;
    }

    test::CombatTestScene s;
    WeaponData* m_Data = nullptr;
    Weapon* m_Player = nullptr;
    Weapon* m_Enemy = nullptr;
};

// A half-second flight on 0.2 s frames refreshes at 0.4, 0.8 and 1.2 and hits in the frame after.
TEST_F(BulletTest, TheFlightRefreshesOnNormalisedTimeAndHitsAfterTheLastRefresh) {
    // Fire already makes the first refresh, using the length of the latest step. Stepping by 0.2
    // beforehand makes that refresh land on 0.2 / 0.5 = 0.4 rather than on a value left by the
    // setup.
    s.tw().Step(1, 0.2f);
    Bullet* bullet = Fire({Flight(0.5f), {{"type", "FlightProbe"}}});
    auto* probe = bullet->GetComponent<FlightProbe>();
    // A Ref turns empty when its node is destroyed, so it can still be tested after arrival, when
    // the plain bullet and probe pointers must no longer be used.
    const platform::Ref<platform::Node> node = bullet->node();
    const float life = Life(s.enemy());
    EXPECT_EQ(probe->plays, 1);
    s.tw().Step(2, 0.2f);
    // Three refreshes from two steps: one came from Fire and one from each step, 0.4 apart.
    ASSERT_EQ(probe->refreshes.size(), 3u);
    EXPECT_NEAR(probe->refreshes[0], 0.4f, 1e-5f);
    EXPECT_NEAR(probe->refreshes[1], 0.8f, 1e-5f);
    EXPECT_NEAR(probe->refreshes[2], 1.2f, 1e-5f);
    EXPECT_EQ(Life(s.enemy()), life) << "not yet arrived";
    s.tw().Step(1, 0.2f);
    EXPECT_EQ(Life(s.enemy()), life - 10.0f);
    EXPECT_FALSE(node) << "gone on arrival";
}

// A behaviour ended during the flight (by the one before it, or between frames) is not called again;
// the others still are, in component order, up to the end.
TEST_F(BulletTest, ABehaviourEndedInFlightIsSkippedAndTheOthersKeepTheirOrder) {
    Bullet* bullet = Fire(
        {Flight(0.5f), {{"type", "LoggingProbe"}}, {{"type", "LoggingProbe"}}, {{"type", "LoggingProbe"}}});
    std::vector<std::string> log;
    // The probes come back in the order they were listed, so a, b and c name the component order
    // that the log is compared with.
    const std::vector<LoggingProbe*> probes = bullet->node()->GetComponents<LoggingProbe>();
    ASSERT_EQ(probes.size(), 3u);
    const char* names[] = {"a", "b", "c"};
    for (size_t i = 0; i < probes.size(); ++i) {
        probes[i]->log = &log;
        probes[i]->name = names[i];
    }
    s.tw().Step(1, 0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Refresh", "b.Refresh", "c.Refresh"}));
    log.clear();
    // Removed at once, between two frames, so the very next step must cope with the gap. The
    // second pointer in probes is dangling from here on.
    platform::DestroyImmediate(probes[1]);
    // The first two of these steps refresh and the third ends the flight, with b absent from both
    // kinds of call.
    s.tw().Step(3, 0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Refresh", "c.Refresh", "a.Refresh", "c.Refresh", "a.End",
                                             "c.End"}));
}

// A truck's death ends every flight: no damage, no end effect, no bullet left.
TEST_F(BulletTest, ACollapseRemovesEveryBulletWithoutDamageOrEndEffects) {
    // The shots alternate sides, three from the player and two from the enemy, so bullets are
    // flying both ways when the enemy dies.
    std::vector<FlightProbe*> probes;
    for (int i = 0; i < 5; ++i) {
        probes.push_back(
            Fire({Flight(1.0f), {{"type", "FlightProbe"}}}, i % 2 == 0)->GetComponent<FlightProbe>());
    }
    // Half of the one-second flight: all five bullets are still in the air and none has done
    // damage.
    s.tw().StepSeconds(0.5f);
    const float player = Life(s.player());
    s.enemy()->Die();
    // The probes have to be read before the next step, which removes the bullets and leaves these
    // pointers dangling.
    for (FlightProbe* probe : probes) {
        EXPECT_EQ(probe->ends, 0);
    }
    s.tw().Step(1);
    EXPECT_TRUE(s.world().scene().FindObjectsOfType<Bullet>(true).empty());
    // The enemy's two bullets were heading for the player, so unchanged life shows that they were
    // dropped rather than landed.
    EXPECT_EQ(Life(s.player()), player);
}

// A critical hit on a truck with exactly the base damage left: the base hit kills, the extra is lost.
TEST_F(BulletTest, TheCriticalExtraIsLostOnATruckTheBaseHitKills) {
    // Life is set to 10, the same as Fire's default damage, so the base hit alone brings it to
    // zero.
    s.enemy()->ApplyStatModifier(Constants::c_StatLife, 10.0f, ModifierType::OVERRIDE);
    Fire(
        {Flight(0.2f),
         {{"type", "BulletBehaviour_CritTarget"}, {"m_CritDamage", 2.0f}, {"m_CritFX", "@prefabs/fx/crit"}}});
    s.tw().StepSeconds(0.3f);
    // A multiplier of 2 would add another 10. Exactly 0, not -10, shows that the extra took
    // nothing from the dead truck.
    EXPECT_EQ(Life(s.enemy()), 0.0f);
    EXPECT_FALSE(s.enemy()->IsAlive());
    EXPECT_EQ(ChildrenNamed(s.enemy(), "crit"), 1) << "the critical burst still plays on the target";
}

TEST_F(BulletTest, ACriticalHitDealsTheMultipliedDamageInTwoHits) {
    const float life = Life(s.enemy());
    Fire({Flight(0.2f), {{"type", "BulletBehaviour_CritTarget"}, {"m_CritDamage", 2.5f}}}, true, 20.0f);
    s.tw().StepSeconds(0.3f);
    // 20 x 2.5 = 50, that is the base 20 and an extra 30. Only the sum is checked here.
    EXPECT_EQ(Life(s.enemy()), life - 50.0f);
}

TEST_F(BulletTest, LifeStealHealsTheSenderUpToFullLife) {
    const json steal = {{"type", "BulletBehaviour_LifeStealTarget"},
                        {"m_LifeSteal", 0.5f},
                        {"m_SenderLifeStealFX", "@prefabs/fx/lifesteal_sender"},
                        {"m_TargetLifeStealFX", "@prefabs/fx/lifesteal_target"}};
    const float full = s.player()->GetStat(Constants::c_StatTotalLife);
    // Half of 10 damage heals 5. From 10 below full that gives 5 below full; from 2 below it would
    // overshoot by 3, so it stops at full.
    for (const auto& [start, healed] : {std::pair{full - 10.0f, full - 5.0f}, std::pair{full - 2.0f, full}}) {
        s.player()->ApplyStatModifier(Constants::c_StatLife, start, ModifierType::OVERRIDE);
        // Read again in each round, because the enemy keeps the loss from the round before.
        const float enemy = Life(s.enemy());
        Fire({Flight(0.2f), steal});
        s.tw().StepSeconds(0.3f);
        EXPECT_EQ(Life(s.player()), healed) << "from " << start;
        EXPECT_EQ(Life(s.enemy()), enemy - 10.0f) << "the target loses the bullet's damage only";
    }
    // One effect per round on each truck; those of the first round are still attached when the
    // second ends.
    EXPECT_EQ(ChildrenNamed(s.player(), "lifesteal_sender"), 2);
    EXPECT_EQ(ChildrenNamed(s.enemy(), "lifesteal_target"), 2);
}

TEST_F(BulletTest, BurnAndStunStartOnArrival) {
    Bullet* bullet = Fire({Flight(0.2f),
                           {{"type", "BulletBehaviour_BurnTarget"},
                            {"m_DamagePercent", 0.1f},
                            {"m_TickDuration", 1.0f},
                            {"m_Duration", 4.0f}},
                           {{"type", "BulletBehaviour_StunTarget"}, {"m_Duration", 1.5f}}},
                          true, 50.0f);
    // A tenth of the 50 damage is 5 a tick, and this is already known in flight, before the burn
    // starts.
    EXPECT_EQ(bullet->GetComponent<BulletBehaviour_BurnTarget>()->GetTickDamage(), 5.0f);
    EXPECT_FALSE(s.enemy()->IsBurning());
    s.tw().StepSeconds(0.25f);
    EXPECT_TRUE(s.enemy()->IsBurning());
    EXPECT_TRUE(s.enemy()->IsStun());
    for (const auto& slot : s.enemy()->GetWeaponSlots()) {
        EXPECT_TRUE(slot->IsStun());
    }
    // Life is read after arrival, so the bullet's own 50 is already gone and the next second holds
    // just the one burn tick.
    const float life = Life(s.enemy());
    s.tw().StepSeconds(1.0f);
    EXPECT_EQ(Life(s.enemy()), life - 5.0f) << "one tick of 5";
}

// The bullet that kills brings no burn or stun: the fight is over before its end effects, so the
// loser starts the next fight neither burning nor stunned.
TEST_F(BulletTest, AKillingBulletLeavesNoBurnOrStunForTheNextFight) {
    // Fire's default damage of 10 matches the life left, so this bullet kills. The 30-second burn
    // and stun below outlast all the time stepped here, so either would still show in the next
    // fight if it had been applied.
    s.enemy()->ApplyStatModifier(Constants::c_StatLife, 10.0f, ModifierType::OVERRIDE);
    Fire({Flight(0.2f),
          {{"type", "BulletBehaviour_BurnTarget"},
           {"m_DamagePercent", 0.1f},
           {"m_TickDuration", 0.5f},
           {"m_Duration", 30.0f}},
          {{"type", "BulletBehaviour_StunTarget"}, {"m_Duration", 30.0f}}});
    s.tw().StepSeconds(0.3f);
    ASSERT_FALSE(s.enemy()->IsAlive());
    EXPECT_FALSE(s.enemy()->IsBurning());
    EXPECT_FALSE(s.enemy()->IsStun());
    s.tw().StepSeconds(1.0f);
    // Passing through the setup phase, with a step to let it run, is what brings the loser back
    // alive before the next fight starts.
    FSMManager::Instance(s.world())->ChangePhase(GamePhase::ROUND_SETUP);
    s.tw().Step();
    s.StartFight();
    s.tw().Step();
    ASSERT_TRUE(s.enemy()->IsAlive());
    // Taken once the new fight is running. The following second has room for two half-second
    // ticks, so a leftover burn could not slip by.
    const float life = Life(s.enemy());
    s.tw().StepSeconds(1.0f);
    EXPECT_EQ(Life(s.enemy()), life) << "no burn ticks in the next fight";
    EXPECT_FALSE(s.enemy()->IsStun());
    for (const auto& slot : s.enemy()->GetWeaponSlots()) {
        EXPECT_FALSE(slot->IsStun());
    }
}

// The shell rises over the muzzle in the first half, then falls from above the target with the other
// side's size.
TEST_F(BulletTest, TheVerticalShotSwitchesToTheTargetHalfWay) {
    // Sets the step length that Fire's own refresh uses: that one is at 0.1, and the four steps
    // below bring the flight to 0.5.
    s.tw().Step(1, 0.1f);
    Bullet* bullet = Fire({Flight(1.0f),
                           {{"type", "BulletBehaviour_VerticalShot"},
                            {"m_Height", 8.0f},
                            {"m_RandomXOffset", 0.0f},
                            {"m_PlayerScale", 1.0f},
                            {"m_EnemyScale", 0.5f}}});
    auto* shot = bullet->GetComponent<BulletBehaviour_VerticalShot>();
    s.tw().Step(4, 0.1f);  // t = 0.5
    // At exactly half-way the shell is at the full 8 above the muzzle and still counts as rising;
    // the switch to the target comes with the next step.
    const platform::Vec3 top = m_Player->GetFirePos() + platform::Vec3{0.0f, 8.0f, 0.5f};
    EXPECT_NEAR(bullet->node()->position().x, top.x, 1e-3f);
    EXPECT_NEAR(bullet->node()->position().y, top.y, 1e-3f);
    EXPECT_NEAR(bullet->node()->position().z, top.z, 1e-3f);
    EXPECT_TRUE(shot->IsGoingUp());
    EXPECT_EQ(bullet->node()->localScale().x, 1.0f);
    s.tw().Step(1, 0.1f);  // t = 0.6: above the target, 0.8 of the height left
    EXPECT_FALSE(shot->IsGoingUp());
    EXPECT_EQ(bullet->node()->localScale().x, 0.5f);
    const platform::Vec3 center = s.enemy()->GetCenter();
    // The tolerance is half the hit zone, so an aim point anywhere inside it passes. In height,
    // 0.6 is a fifth of the way through the fall, which leaves 8 x 0.8 = 6.4 above that point.
    EXPECT_NEAR(bullet->node()->position().x, center.x, s.enemy()->GetHitZoneSize().x / 2 + 1e-3f);
    EXPECT_NEAR(bullet->node()->position().y, center.y + 8.0f * 0.8f,
                s.enemy()->GetHitZoneSize().y / 2 + 1e-3f);
    EXPECT_NEAR(bullet->node()->position().z, center.z - 0.5f, 1e-3f);
}

// A bullet takes the size of the side it flies to.
TEST_F(BulletTest, AFixedScaleIsTheSizeOfTheSideFlownTo) {
    const json fixed = {
        {"type", "BulletBehaviour_FixedScale"}, {"m_PlayerScale", 1.0f}, {"m_EnemyScale", 0.6f}};
    // The player's bullet gets the enemy scale of 0.6 and the enemy's gets the player scale of 1,
    // since the target decides, not the shooter.
    for (const auto& [isPlayer, scale] : {std::pair{true, 0.6f}, std::pair{false, 1.0f}}) {
        Bullet* bullet = Fire({Flight(1.0f), fixed}, isPlayer);
        s.tw().StepSeconds(0.5f);
        EXPECT_EQ(bullet->node()->localScale(), (platform::Vec3{scale, scale, scale})) << isPlayer;
    }
}

// The trail keeps its newest points first, no more than asked, and draws them at the bullet's depth.
TEST_F(BulletTest, TheTrailKeepsTheNewestPoints) {
    // The 0.01 spacing is less than the bullet moves in a frame, so each refresh adds a point and
    // the limit of 5 is soon reached.
    Bullet* bullet = Fire({Flight(1.0f),
                           {{"type", "BulletBehaviour_MoveStraight"}, {"m_Curve", "linear"}},
                           {{"type", "BulletBehaviour_Trail"},
                            {"m_LineRenderer", ":LineRenderer"},
                            {"m_DistanceOffset", 0.01f},
                            {"m_MaxPosCount", 5},
                            {"m_ZOffset", 0.1f}},
                           {{"type", "LineRenderer"}}});
    auto* trail = bullet->GetComponent<BulletBehaviour_Trail>();
    auto* line = bullet->GetComponent<platform::LineRenderer>();
    s.tw().Step(2);  // the point at the muzzle, the first refresh's and two more
    EXPECT_EQ(trail->GetLocalPositions().size(), 4u);
    s.tw().Step(10);
    ASSERT_EQ(trail->GetLocalPositions().size(), 5u);
    ASSERT_EQ(line->positionCount(), 5);
    // Points are stored relative to the truck that fired, so they are turned back into world space
    // before being compared with the line.
    const platform::Vec3 newest = s.player()->node()->TransformPoint(trail->GetLocalPositions()[0]);
    EXPECT_NEAR(line->GetPosition(0).x, newest.x, 1e-4f);
    EXPECT_NEAR(line->GetPosition(0).z, bullet->node()->position().z + 0.1f, 1e-4f);
    EXPECT_GT(line->GetPosition(0).x, line->GetPosition(4).x) << "newest first, flying right";
}

// A trail that gains no point still travels with the scene: the line follows the truck it is kept
// relative to.
TEST_F(BulletTest, TheTrailLineFollowsTheTruckWhenNoPointIsAdded) {
    // There is no movement behaviour here, so the bullet stays put and never covers the 0.5 needed
    // for a second point.
    Bullet* bullet = Fire({Flight(10.0f),
                           {{"type", "BulletBehaviour_Trail"},
                            {"m_LineRenderer", ":LineRenderer"},
                            {"m_DistanceOffset", 0.5f},
                            {"m_MaxPosCount", 5}},
                           {{"type", "LineRenderer"}}});
    auto* trail = bullet->GetComponent<BulletBehaviour_Trail>();
    auto* line = bullet->GetComponent<platform::LineRenderer>();
    s.tw().Step(2);
    ASSERT_EQ(line->positionCount(), 1);
    const platform::Vec3 before = line->GetPosition(0);
    platform::Node* truck = s.player()->node();
    truck->SetPosition(truck->position() + platform::Vec3{0.0f, 0.3f, 0.0f});
    s.tw().Step(1);
    ASSERT_EQ(line->positionCount(), 1) << "the bullet itself has not moved";
    // The stored local point is unchanged, so moving the truck moves the place where the line has
    // to draw it.
    const platform::Vec3 expected = truck->TransformPoint(trail->GetLocalPositions()[0]);
    EXPECT_NEAR(line->GetPosition(0).x, expected.x, 1e-4f);
    EXPECT_NEAR(line->GetPosition(0).y, expected.y, 1e-4f);
    // If the step had put the truck back, the expected point and the line would agree without
    // having moved. Asking for more than 0.2 of the 0.3 lift rules that out.
    EXPECT_GT(line->GetPosition(0).y, before.y + 0.2f);
}

}  // namespace
}  // namespace game
