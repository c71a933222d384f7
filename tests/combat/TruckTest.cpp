#include "combat/Truck.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "combat/CombatTestScene.h"
#include "combat/EnemyTruck.h"
#include "combat/PlayerTruck.h"
#include "combat/TruckPart.h"
#include "combat/WeaponSlot.h"
#include "core/Constants.h"
#include "core/FSMManager.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "support/ContentCopy.h"
#include "support/SceneShot.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// Full life drags the current life along with it; current life never exceeds full life and may go
// below zero.
TEST(TruckTest, LifeFollowsFullLife) {
    struct Case {
        const char* what;
        std::string_view key;
        float value;
        ModifierType modifier;
        float life;
        float total;
    };
    const Case cases[] = {
        {"raise full life by 50", Constants::c_StatTotalLife, 50, ModifierType::OFFSET, 130, 150},
        {"lower full life by 50", Constants::c_StatTotalLife, -50, ModifierType::OFFSET, 30, 50},
        {"full life below current life", Constants::c_StatTotalLife, 40, ModifierType::OVERRIDE, 20, 40},
        {"heal past full life", Constants::c_StatLife, 30, ModifierType::OFFSET, 100, 100},
        {"overkill", Constants::c_StatLife, -500, ModifierType::OFFSET, -420, 100},
    };
    for (const Case& c : cases) {
        test::TestWorld world;
        auto* truck = world.Instantiate("prefabs/trucks/PlayerTruck")->GetComponent<PlayerTruck>();
        ASSERT_NE(truck, nullptr);
        truck->ApplyStatModifier(Constants::c_StatTotalLife, 100, ModifierType::OVERRIDE);
        truck->ApplyStatModifier(Constants::c_StatLife, 80, ModifierType::OVERRIDE);
        truck->ApplyStatModifier(c.key, c.value, c.modifier);
        EXPECT_EQ(truck->GetStat(Constants::c_StatLife), c.life) << c.what;
        EXPECT_EQ(truck->GetStat(Constants::c_StatTotalLife), c.total) << c.what;
        EXPECT_EQ(truck->GetLifePercent(), c.life / c.total) << c.what;
    }
}

TEST(TruckTest, TheCooldownFactorGoesToEveryWeaponSlot) {
    test::TestWorld world;
    auto* truck = world.Instantiate("prefabs/trucks/PlayerTruck")->GetComponent<PlayerTruck>();
    truck->ApplyStatModifier(Constants::c_StatCooldownFactor, 0.5f, ModifierType::OVERRIDE);
    ASSERT_EQ(truck->GetWeaponSlots().size(), 3u);
    for (const auto& slot : truck->GetWeaponSlots()) {
        EXPECT_EQ(slot->GetStat(Constants::c_StatCooldownFactor), 0.5f);
    }
    EXPECT_EQ(truck->GetStat(Constants::c_StatCooldownFactor), 0.0f) << "the truck keeps none itself";
}

TEST(TruckTest, HitsAndDeathsOutsideAFightAreIgnored) {
    test::TestWorld world;
    auto* truck = world.Instantiate("prefabs/trucks/PlayerTruck")->GetComponent<PlayerTruck>();
    truck->ApplyStatModifier(Constants::c_StatTotalLife, 100, ModifierType::OVERRIDE);
    truck->ApplyStatModifier(Constants::c_StatLife, 100, ModifierType::OVERRIDE);
    int deaths = 0;
    platform::Subscription sub = truck->onDie.Subscribe([&] { ++deaths; });
    truck->TakeDamage(100);
    truck->Die();
    EXPECT_EQ(truck->GetStat(Constants::c_StatLife), 100);
    EXPECT_EQ(deaths, 0);
}

// A fight between the shipped trucks with nothing armed: the player's truck takes what the test deals.
class TruckFightTest : public ::testing::Test {
protected:
    void SetUp() override {
        s.StartFight();
        truck = s.player();
        ASSERT_TRUE(truck->IsAlive());
        life0 = truck->GetLife();
    }
    // Life lost per frame over `_Frames` frames of `_Delta` seconds (0 where nothing was lost).
    std::vector<float> LossPerFrame(int _Frames, float _Delta) {
        std::vector<float> losses;
        for (int i = 0; i < _Frames; ++i) {
            const float before = truck->GetLife();
            s.tw().Step(1, _Delta);
            losses.push_back(before - truck->GetLife());
        }
        return losses;
    }
    int FlyingParts() const {
        int flying = 0;
        for (const auto& part : truck->GetParts()) {
            flying += part->IsFlying() ? 1 : 0;
        }
        return flying;
    }

    test::CombatTestScene s;
    PlayerTruck* truck = nullptr;
    float life0 = 0.0f;
};

// A burn ticks one interval after it starts and then every interval; the overshoot of the frame that
// brings a tick is dropped, and a tick due in the frame where the burn runs out is still dealt.
TEST_F(TruckFightTest, BurnTicksEveryIntervalUntilItRunsOut) {
    struct Case {
        const char* what;
        float delta;
        std::vector<int> tickFrames;  // 1-based
        int endFrame;
    };
    const Case cases[] = {
        {"frames that land on each tick", 0.25f, {4, 8, 12, 16}, 16},
        {"frames that overshoot each tick", 0.3f, {4, 8, 12}, 14},
    };
    for (const Case& c : cases) {
        const float start = truck->GetLife();
        truck->Burn(4.0f, 1.0f, 10.0f);
        EXPECT_EQ(truck->GetLife(), start) << c.what << ": no damage at once";
        std::vector<int> ticks;
        int endFrame = -1;
        for (int frame = 1; frame <= 20; ++frame) {
            const float before = truck->GetLife();
            s.tw().Step(1, c.delta);
            if (truck->GetLife() < before) {
                EXPECT_EQ(before - truck->GetLife(), 10.0f) << c.what;
                ticks.push_back(frame);
            }
            if (endFrame < 0 && !truck->IsBurning()) {
                endFrame = frame;
            }
        }
        EXPECT_EQ(ticks, c.tickFrames) << c.what;
        EXPECT_EQ(endFrame, c.endFrame) << c.what;
        EXPECT_EQ(truck->GetLife(), start - 10.0f * static_cast<float>(c.tickFrames.size())) << c.what;
    }
}

// A second burn merges into the first, keeping the stronger of each value: the longer time left, the
// shorter interval (and the nearer tick) and the bigger damage.
TEST_F(TruckFightTest, BurnsMergeIntoTheStrongerOfEach) {
    truck->Burn(4.0f, 1.0f, 10.0f);
    const std::vector<float> first = LossPerFrame(4, 0.25f);
    EXPECT_EQ(first, (std::vector<float>{0, 0, 0, 10}));
    truck->Burn(2.0f, 0.5f, 5.0f);  // 3 s left, so the first burn's time stays
    // Ticks of 10 every 0.5 s from here to the end of the 3 s left, the last one in the frame it runs out.
    const std::vector<float> merged = LossPerFrame(14, 0.25f);
    EXPECT_EQ(merged, (std::vector<float>{0, 10, 0, 10, 0, 10, 0, 10, 0, 10, 0, 10, 0, 0}));
    EXPECT_FALSE(truck->IsBurning());
}

// A longer stun keeps its time against a shorter one, and the slots are told only when the truck is
// first stunned and when it recovers.
TEST_F(TruckFightTest, AShorterStunDuringAStunKeepsTheTimeLeft) {
    truck->Stun(3.0f);
    for (const auto& slot : truck->GetWeaponSlots()) {
        EXPECT_TRUE(slot->IsStun());
    }
    s.tw().StepSeconds(1.0f, 0.25f);
    WeaponSlot* probe = truck->GetWeaponSlots()[0].get();
    probe->Unstun();
    truck->Stun(1.0f);
    EXPECT_FALSE(probe->IsStun()) << "the slots are not stunned again";
    s.tw().StepSeconds(1.5f, 0.25f);
    EXPECT_TRUE(truck->IsStun()) << "2 s were left: the 1 s stun does not cut them";
    s.tw().StepSeconds(0.5f, 0.25f);
    EXPECT_FALSE(truck->IsStun());
    for (const auto& slot : truck->GetWeaponSlots()) {
        EXPECT_FALSE(slot->IsStun());
    }
}

// Parts come off one per equal share of full life lost, several at once for a big hit; a heal moves
// the count back without putting anything on again; the killing hit throws what is left, once.
TEST_F(TruckFightTest, PartsComeOffByLifeLostAndTheKillingHitThrowsTheRest) {
    const int parts = static_cast<int>(truck->GetParts().size());
    ASSERT_EQ(parts, 6) << "the table below is for the shipped six parts";
    int deaths = 0;
    platform::Subscription sub = truck->onDie.Subscribe([&] { ++deaths; });
    const float F = truck->GetTotalLife();
    struct Step {
        const char* what;
        float damage;  // negative: a heal
        int flying;
    };
    const Step steps[] = {
        {"a scratch", 0.1f * F, 0},
        {"down to 80 %", 0.1f * F, 1},
        {"down to 30 %: three more at once", 0.5f * F, 4},
        {"healed to 70 %: nothing goes back on", -0.4f * F, 4},
        {"down to 60 %: the count starts again from one", 0.1f * F, 4},
        {"overkill", 10.0f * F, 6},
    };
    for (const Step& step : steps) {
        if (step.damage >= 0.0f) {
            truck->TakeDamage(step.damage);
        } else {
            truck->ApplyStatModifier(Constants::c_StatLife, -step.damage, ModifierType::OFFSET);
        }
        EXPECT_EQ(FlyingParts(), step.flying) << step.what;
    }
    EXPECT_FALSE(truck->IsAlive());
    EXPECT_EQ(deaths, 1);
    truck->TakeDamage(1.0f);
    EXPECT_EQ(deaths, 1) << "a dead truck dies once";
}

// Damage equal to the life left kills; the collapse ends a burn and stun, and none starts until the next
// fight.
TEST_F(TruckFightTest, AnExactKillStopsTheBurn) {
    truck->Burn(10.0f, 0.5f, 10.0f);
    truck->Stun(10.0f);
    truck->TakeDamage(truck->GetLife());
    EXPECT_FALSE(truck->IsAlive());
    EXPECT_FALSE(truck->IsBurning());
    EXPECT_FALSE(truck->IsStun());
    const float life = truck->GetLife();
    EXPECT_EQ(life, 0.0f);
    truck->Burn(10.0f, 0.5f, 10.0f);  // the fight is over: ignored
    truck->Stun(10.0f);
    EXPECT_FALSE(truck->IsBurning());
    EXPECT_FALSE(truck->IsStun());
    for (const auto& slot : truck->GetWeaponSlots()) {
        EXPECT_FALSE(slot->IsStun());
    }
    s.tw().StepSeconds(0.4f);
    EXPECT_EQ(truck->GetLife(), life);
}

// The burn and stun effects emit only while the truck burns or is stunned; the loser of a round shows
// the round's lose effect until the next round setup, the winner none.
TEST_F(TruckFightTest, EffectsFollowBurnStunAndTheRoundsLoss) {
    auto emitting = [](const platform::Node* _Fx) {
        int on = 0;
        for (const auto* particles : _Fx->GetComponentsInChildren<platform::ParticleEffect>(true)) {
            on += particles->isEmitting() ? 1 : 0;
        }
        return on;
    };
    ASSERT_NE(truck->GetBurnFX(), nullptr);
    ASSERT_NE(truck->GetStunFX(), nullptr);
    EXPECT_EQ(emitting(truck->GetBurnFX()), 0);
    truck->Burn(0.5f, 0.25f, 1.0f);
    truck->Stun(1.0f);
    EXPECT_GT(emitting(truck->GetBurnFX()), 0);
    EXPECT_GT(emitting(truck->GetStunFX()), 0);
    s.tw().StepSeconds(0.75f);
    EXPECT_EQ(emitting(truck->GetBurnFX()), 0) << "the burn is over";
    EXPECT_GT(emitting(truck->GetStunFX()), 0);
    const size_t playerChildren = truck->node()->childCount();
    const size_t enemyChildren = s.enemy()->node()->childCount();
    truck->TakeDamage(truck->GetLife());
    EXPECT_EQ(emitting(truck->GetStunFX()), 0) << "the collapse ends the stun";
    EXPECT_EQ(truck->node()->childCount(), playerChildren + 1) << "the loser shows the lose effect";
    EXPECT_EQ(s.enemy()->node()->childCount(), enemyChildren);
    s.tw().StepSeconds(1.0f);
    FSMManager::Instance(s.world())->ChangePhase(GamePhase::ROUND_SETUP);
    s.tw().Step();
    EXPECT_EQ(truck->node()->childCount(), playerChildren) << "gone at the next round setup";
}

// Thrown parts are physics bodies: they fly off, land on the road and stay there, and the next round
// setup puts each one back where it was on the truck.
TEST_F(TruckFightTest, ThrownPartsLandOnTheRoadAndGoBackOnAtTheNextSetup) {
    s.tw().Build(R"({"name": "Road", "position": [0, -0.5, 0],
                     "components": [{"type": "BoxCollider", "m_Size": [400, 1]}]})");
    std::vector<platform::Vec3> onTruck;
    for (const auto& part : truck->GetParts()) {
        onTruck.push_back(part->node()->localPosition());
    }
    truck->TakeDamage(0.9f * truck->GetTotalLife());  // five of the six parts
    std::vector<platform::Vec3> launch;
    for (const auto& part : truck->GetParts()) {
        launch.push_back(part->node()->position());
    }
    ASSERT_EQ(FlyingParts(), 5);
    s.tw().StepSeconds(0.3f);
    for (size_t i = 0; i < truck->GetParts().size(); ++i) {
        const TruckPart* part = truck->GetParts()[i].get();
        if (part->IsFlying()) {
            EXPECT_EQ(part->node()->parent(), nullptr) << part->node()->name() << " left the truck";
            EXPECT_GT(Distance(part->node()->position(), launch[i]), 0.3f)
                << part->node()->name() << " flies";
        } else {
            EXPECT_EQ(part->node()->parent()->name(), "Parts");
        }
    }
    s.tw().StepSeconds(4.0f);
    for (const auto& part : truck->GetParts()) {
        if (part->IsFlying()) {
            const platform::Vec3 p = part->node()->position();
            EXPECT_GE(p.y, -0.05f) << part->node()->name() << " did not fall through the road";
            EXPECT_LT(p.y, 1.0f) << part->node()->name() << " came down and lies on the road";
            EXPECT_EQ(p.z, launch[0].z) << "depth is frozen";
        }
    }
    truck->TakeDamage(truck->GetLife());
    // The next round setup (this match has no lives to play it out, so the test calls it).
    s.tw().StepSeconds(1.0f);
    FSMManager::Instance(s.world())->ChangePhase(GamePhase::ROUND_SETUP);
    for (size_t i = 0; i < truck->GetParts().size(); ++i) {
        const TruckPart* part = truck->GetParts()[i].get();
        EXPECT_FALSE(part->IsFlying());
        EXPECT_EQ(part->node()->parent()->name(), "Parts");
        EXPECT_EQ(part->node()->localPosition(), onTruck[i]);
        EXPECT_TRUE(part->node()->Find("Target")->activeSelf());
    }
}

// Life restored by a heal (a rise that is not an override) spawns the heal effect on the truck; an
// override that raises life, as at fight start, spawns none.
TEST(TruckTest, OnlyAHealSpawnsTheHealEffect) {
    test::TestWorld world;
    platform::Node* root = world.Build(R"({"instance": "@prefabs/trucks/PlayerTruck",
        "components": [{"type": "PlayerTruck", "m_HealFX": "@prefabs/grid/counter"}]})");
    auto* truck = root->GetComponent<PlayerTruck>();
    truck->ApplyStatModifier(Constants::c_StatTotalLife, 100, ModifierType::OVERRIDE);
    truck->ApplyStatModifier(Constants::c_StatLife, 90, ModifierType::OVERRIDE);
    const size_t children = root->childCount();
    truck->ApplyStatModifier(Constants::c_StatLife, 95, ModifierType::OVERRIDE);
    EXPECT_EQ(root->childCount(), children) << "an override is no heal";
    truck->ApplyStatModifier(Constants::c_StatLife, 30, ModifierType::OFFSET);
    EXPECT_EQ(truck->GetLife(), 100.0f);
    ASSERT_EQ(root->childCount(), children + 1);
    const platform::Node* fx = root->children().back();
    EXPECT_EQ(fx->localPosition(), platform::Vec3{});
    truck->ApplyStatModifier(Constants::c_StatLife, 30, ModifierType::OFFSET);
    EXPECT_EQ(root->childCount(), children + 1) << "at full life nothing is restored";
}

// Mistakes in a truck's content are check-content lines naming the file and the field.
TEST(TruckContentTest, MistakesInTrucksAreContentErrors) {
    using nlohmann::json;
    const test::ContentCopy content;
    content.Edit("prefabs/trucks/PlayerTruck.json", [](json& d) {
        json& truck = test::ContentCopy::Component(d, "PlayerTruck");
        truck["m_WeaponSlots"].erase(2);
        truck["m_Parts"][1] = "";
        truck.erase("m_Grid");
        for (json& child : d["children"]) {
            if (child["name"] == "Parts") {
                test::ContentCopy::Component(child["children"][0], "TruckPart")["m_AngleRange"] = {120, 60};
                test::ContentCopy::Component(child["children"][2], "TruckPart")["m_Target"] = "";
            }
        }
    });
    const std::vector<std::string> lines = content.CheckLines("trucks/");
    const std::string file = "content/prefabs/trucks/PlayerTruck.json: ";
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  file + "PlayerTruck:PlayerTruck.m_WeaponSlots: has 2 slots but a deck holds 3 weapons",
                  file + "PlayerTruck:PlayerTruck.m_Parts[1]: names nothing",
                  file + "PlayerTruck:PlayerTruck.m_Grid: must name the grid on the truck's bed",
                  file + "Bumper:TruckPart.m_AngleRange: the minimum (first) must not exceed the maximum",
                  file + "Beacon:TruckPart.m_Target: must name the piece as drawn on the truck",
              }));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

platform::SpriteRenderer* Cab(Truck* _Truck) {
    return _Truck->node()->Find("Body/Cab")->GetComponent<platform::SpriteRenderer>();
}

int Strongest(platform::Color _C) {
    return _C.r >= _C.g && _C.r >= _C.b ? 0 : (_C.g >= _C.b ? 1 : 2);
}

// A hit flashes the struck truck only, briefly, and tints it: it keeps its side's colour.
TEST(TruckFlashTest, OnlyTheStruckTruckFlashesAndKeepsItsColour) {
    test::CombatTestScene s;
    s.StartFight();
    const platform::Color enemyCab = Cab(s.enemy())->color();
    const platform::Color playerCab = Cab(s.player())->color();
    s.enemy()->TakeDamage(1.0f);
    const platform::Color flashed = Cab(s.enemy())->color();
    EXPECT_GT(test::ColourDistance(flashed, enemyCab), 0.3f) << "the struck truck flashes";
    EXPECT_EQ(Strongest(flashed), Strongest(enemyCab)) << "a tint, not a new colour";
    EXPECT_EQ(test::ColourDistance(Cab(s.player())->color(), playerCab), 0.0f) << "the other does not";
    s.tw().StepSeconds(0.1f, 0.02f);
    EXPECT_EQ(test::ColourDistance(Cab(s.enemy())->color(), enemyCab), 0.0f) << "over within 0.1 s";
}

}  // namespace
}  // namespace game
