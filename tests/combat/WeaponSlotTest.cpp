#include "combat/WeaponSlot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "combat/CombatTestScene.h"
#include "combat/EnemyTruck.h"
#include "combat/PlayerTruck.h"
#include "combat/Weapon.h"
#include "core/Constants.h"
#include "grid/GridGP.h"
#include "grid/GridGPBlockConnector.h"
#include "grid/GridGPLink.h"
#include "grid/GridGPObject.h"
#include "grid/GridGPSlot.h"
#include "platform/content/FieldVisitor.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace game {
namespace {

// Records every shot with its game time instead of creating bullets.
class ShotRecorder final : public Weapon {
public:
    struct Shot {
        double time;
        bool canEffect;
    };
    void Fire(bool _CanEffect) override { shots.push_back({world().time().now(), _CanEffect}); }
    float GetPower() const override { return 0.0f; }

    std::vector<Shot> shots;
};
RR_REGISTER_COMPONENT(ShotRecorder);

constexpr double kFrame = 1.0 / 60.0;

class WeaponSlotTest : public ::testing::Test {
protected:
    ShotRecorder* Mount(bool _IsPlayer, size_t _Slot, float _Cooldown) {
        const platform::Prefab* prefab =
            s.MakePrefab({{"name", "Recorder"}, {"components", {{{"type", "ShotRecorder"}}}}});
        WeaponData* data = s.MakeData(prefab, {{"Damage", 10.0f}, {"Cooldown", _Cooldown}});
        return dynamic_cast<ShotRecorder*>(s.Mount(data, _IsPlayer, _Slot));
    }
    // Shots grouped by the time after `_From` they were fired at, in tenths of a second, rounded.
    static std::map<int, int> ShotsByTenth(const ShotRecorder& _Weapon, double _From) {
        std::map<int, int> out;
        for (const auto& shot : _Weapon.shots) {
            out[static_cast<int>(std::lround((shot.time - _From) * 10.0))] += 1;
        }
        return out;
    }
    static std::string PowerText(const WeaponSlot* _Slot) {
        const auto* text = _Slot->node()->Find("Power/Text");
        return text != nullptr ? text->GetComponent<platform::TextRenderer>()->text() : "(no label)";
    }

    test::CombatTestScene s;
};

// A full bar fires the opening shot in the next frame; the cooldown factor scales the reload.
TEST_F(WeaponSlotTest, ReloadTimesFollowTheCooldownAndTheFactor) {
    struct Case {
        float cooldown;
        float factor;
        double firstShot;
    };
    for (const Case c : {Case{2.0f, 1.0f, 2.0}, Case{2.0f, 0.5f, 1.0}, Case{0.5f, 1.0f, 0.5}}) {
        test::CombatTestScene scene;
        ShotRecorder* weapon = nullptr;
        {
            const platform::Prefab* prefab =
                scene.MakePrefab({{"name", "Recorder"}, {"components", {{{"type", "ShotRecorder"}}}}});
            weapon = dynamic_cast<ShotRecorder*>(
                scene.Mount(scene.MakeData(prefab, {{"Damage", 10.0f}, {"Cooldown", c.cooldown}}), true, 0));
        }
        ASSERT_NE(weapon, nullptr);
        scene.StartFight();
        const double start = scene.Now();
        scene.player()->ApplyStatModifier(Constants::c_StatCooldownFactor, c.factor, ModifierType::OVERRIDE);
        scene.tw().StepSeconds(static_cast<float>(c.firstShot) - 0.05f);
        EXPECT_TRUE(weapon->shots.empty()) << c.cooldown << " x " << c.factor;
        scene.tw().StepSeconds(0.1f);
        ASSERT_EQ(weapon->shots.size(), 1u) << c.cooldown << " x " << c.factor;
        EXPECT_TRUE(weapon->shots[0].canEffect);
        EXPECT_GE(weapon->shots[0].time - start, c.firstShot - 1e-4);
        EXPECT_LE(weapon->shots[0].time - start, c.firstShot + kFrame + 1e-4);
    }
}

// A stun freezes the bar where it is; the reload resumes from there when it ends.
TEST_F(WeaponSlotTest, AStunFreezesTheBarButNotTheBurstsUnderWay) {
    ShotRecorder* player = Mount(true, 0, 2.0f);
    ShotRecorder* enemy = Mount(false, 0, 1.0f);
    s.slot(false, 0)->SetEnemyBlockCount(13);
    s.StartFight();
    const double start = s.Now();
    s.tw().StepSeconds(1.0f);
    const float frozen = s.slot(true, 0)->GetFillAmount();
    EXPECT_NEAR(frozen, 0.5f, 0.02f);
    // The opponent's first cycle has fired its opening shot and its first burst is due.
    s.player()->Stun(1.0f);
    s.enemy()->Stun(5.0f);
    s.tw().StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(s.slot(true, 0)->GetFillAmount(), frozen);
    s.tw().StepSeconds(2.0f);
    ASSERT_EQ(player->shots.size(), 1u);
    EXPECT_NEAR(player->shots[0].time - start, 3.0, 2 * kFrame) << "two seconds of load around one of stun";
    // Opening shot at 1 s, then 8, 4 and 1 even though the bar froze in between.
    EXPECT_EQ(ShotsByTenth(*enemy, start), (std::map<int, int>{{10, 1}, {11, 8}, {12, 4}, {13, 1}}));
}

// The opponent fires its blocks in bursts of 8, 4, 2 and 1, 0.1 s apart, after the opening shot.
TEST_F(WeaponSlotTest, TheOpponentFiresItsBlocksInBursts) {
    struct Case {
        int blocks;
        std::map<int, int> firstCycle;
        const char* power;
    };
    const Case cases[] = {
        {0, {{10, 1}}, "1"},
        {3, {{10, 1}, {11, 2}, {12, 1}}, "4"},
        {13, {{10, 1}, {11, 8}, {12, 4}, {13, 1}}, "14"},
    };
    for (const Case& c : cases) {
        test::CombatTestScene scene;
        const platform::Prefab* prefab =
            scene.MakePrefab({{"name", "Recorder"}, {"components", {{{"type", "ShotRecorder"}}}}});
        auto* weapon = dynamic_cast<ShotRecorder*>(
            scene.Mount(scene.MakeData(prefab, {{"Damage", 10.0f}, {"Cooldown", 1.0f}}), false, 1));
        scene.slot(false, 1)->SetEnemyBlockCount(c.blocks);
        scene.slot(false, 1)->RefreshPower();
        EXPECT_EQ(PowerText(scene.slot(false, 1)), c.power) << c.blocks << " blocks";
        EXPECT_EQ(scene.slot(false, 1)->GetBulletCount(), static_cast<float>(c.blocks + 1));
        scene.StartFight();
        const double start = scene.Now();
        scene.tw().StepSeconds(1.45f);
        EXPECT_EQ(ShotsByTenth(*weapon, start), c.firstCycle) << c.blocks << " blocks";
        for (size_t i = 1; i < weapon->shots.size(); ++i) {
            EXPECT_FALSE(weapon->shots[i].canEffect) << "only the opening shot may carry the effect";
        }
    }
}

// A chain of three pieces in a line: the pieces fire one tenth apart after the opening shot, and the
// next reload starts when the entry piece has been hit.
TEST_F(WeaponSlotTest, AThreePieceChainFiresDepthByDepth) {
    WeaponSlot* player = s.slot(true, 0);
    ShotRecorder* weapon = Mount(true, 0, 1.0f);
    const platform::Vec2Int entry = player->GetEntryCoords();
    s.PlacePiece(entry, 1);
    s.PlacePiece({entry.x, entry.y + 1}, 1);
    s.PlacePiece({entry.x, entry.y + 2}, 2);
    player->RefreshPower();
    EXPECT_EQ(PowerText(player), "5");

    s.StartFight();
    const double start = s.Now();
    s.tw().StepSeconds(1.35f);
    EXPECT_EQ(s.player()->node()->GetComponentsInChildren<GridGPLink>().size(), 3u)
        << "a shot line to each piece reached, fading on the player's truck";
    s.tw().StepSeconds(0.1f);
    EXPECT_EQ(ShotsByTenth(*weapon, start), (std::map<int, int>{{10, 1}, {11, 1}, {12, 1}, {13, 2}}));
    // The bar restarted at 1.2 s: the second opening shot comes one cooldown later.
    s.tw().StepSeconds(0.8f);
    EXPECT_EQ(ShotsByTenth(*weapon, start)[22], 1);
}

// A piece that plays every third hit is hit every cycle; its counter shows the hits, the power label
// always counts its bullets.
TEST_F(WeaponSlotTest, APieceWithACountToPlayFiresEveryThirdCycle) {
    WeaponSlot* player = s.slot(true, 0);
    ShotRecorder* weapon = Mount(true, 0, 1.0f);
    GridGPObject* piece = s.PlacePiece(player->GetEntryCoords(), 2, 3);
    player->RefreshPower();
    EXPECT_EQ(PowerText(player), "3");
    s.StartFight();
    s.tw().StepSeconds(3.8f);  // three cycles of 1.1 s, and the start of a fourth
    ASSERT_EQ(weapon->shots.size(), 3u + 2u) << "three opening shots and one play of two bullets";
    EXPECT_EQ(piece->GetCount(), 0);
}

// A collapse while the bar fills sets it to 0 and ends the sequence without a shot; the next fight
// runs a single reload again.
TEST_F(WeaponSlotTest, ACollapseStopsTheReloadAndTheNextFightStartsAfresh) {
    ShotRecorder* weapon = Mount(true, 0, 2.0f);
    s.StartFight();
    s.tw().StepSeconds(1.0f);
    s.enemy()->Die();
    EXPECT_EQ(s.slot(true, 0)->GetFillAmount(), 0.0f);
    EXPECT_FALSE(s.slot(true, 0)->IsLoading());
    s.tw().StepSeconds(2.0f);
    EXPECT_TRUE(weapon->shots.empty());
    EXPECT_EQ(s.slot(true, 0)->GetFillAmount(), 0.0f);
}

// A collapse in the middle of a chain: hits not yet made never come, and no further depth starts.
TEST_F(WeaponSlotTest, ACollapseEndsTheNodeHitsAndTheBursts) {
    WeaponSlot* player = s.slot(true, 0);
    ShotRecorder* weapon = Mount(true, 0, 1.0f);
    ShotRecorder* enemy = Mount(false, 0, 1.0f);
    s.slot(false, 0)->SetEnemyBlockCount(13);
    const platform::Vec2Int entry = player->GetEntryCoords();
    s.PlacePiece(entry, 1);
    GridGPObject* second = s.PlacePiece({entry.x, entry.y + 1}, 1);
    s.StartFight();
    const double start = s.Now();
    s.tw().StepSeconds(1.15f);  // opening shots, the entry piece, the first burst
    s.player()->Die();
    s.tw().StepSeconds(1.0f);
    EXPECT_EQ(ShotsByTenth(*weapon, start), (std::map<int, int>{{10, 1}, {11, 1}}));
    EXPECT_EQ(second->GetCount(), 0) << "the second piece was never reached";
    EXPECT_EQ(ShotsByTenth(*enemy, start), (std::map<int, int>{{10, 1}, {11, 8}}));
}

// The slot's own connector shows while its entry cell is free; holding a piece pulses it and lights the
// entry cell, and a covered entry cell offers neither.
TEST_F(WeaponSlotTest, TheConnectorOffersAFreeEntryCell) {
    WeaponSlot* player = s.slot(true, 0);
    Mount(true, 0, 1.0f);
    GridGPBlockConnector* connector = player->node()->GetComponentInChildren<GridGPBlockConnector>(true);
    ASSERT_NE(connector, nullptr);
    GridGPSlot* cell = s.grid()->GetSlot(player->GetEntryCoords());
    player->RefreshLink();
    EXPECT_TRUE(player->CanBeLinked());
    EXPECT_TRUE(connector->node()->activeSelf());
    player->EnableSelector(true);
    EXPECT_TRUE(connector->IsPulsing());
    EXPECT_TRUE(cell->GetSelector()->activeSelf());
    player->EnableSelector(false);
    EXPECT_FALSE(connector->IsPulsing());
    EXPECT_FALSE(cell->GetSelector()->activeSelf());

    s.PlacePiece(player->GetEntryCoords(), 1);
    player->RefreshLink();
    EXPECT_FALSE(player->CanBeLinked());
    EXPECT_FALSE(connector->node()->activeSelf());
    player->EnableSelector(true);
    EXPECT_FALSE(connector->IsPulsing()) << "nothing to offer";
    EXPECT_FALSE(cell->GetSelector()->activeSelf());
}

// Mounting puts the weapon on the slot and labels it with the side's level of the weapon.
TEST_F(WeaponSlotTest, MountingLabelsTheLevelOfTheSide) {
    const platform::Prefab* prefab =
        s.MakePrefab({{"name", "Recorder"}, {"components", {{{"type", "ShotRecorder"}}}}});
    WeaponData* data = s.MakeData(prefab, {{"Damage", 10.0f}, {"Cooldown", 2.0f}, {"Range", 3.0f}}, 2.0f);
    data->SetLevel(s.world(), 2);
    Weapon* mine = s.Mount(data, true, 1, data->GetLevel(s.world()));
    Weapon* theirs = s.Mount(data, false, 2, 4);
    auto level = [](const WeaponSlot* _Slot) {
        return _Slot->node()->Find("Level")->GetComponent<platform::TextRenderer>()->text();
    };
    EXPECT_EQ(level(s.slot(true, 1)), "Lvl 3");
    EXPECT_EQ(level(s.slot(false, 2)), "Lvl 5");
    EXPECT_EQ(mine->GetStat("Damage"), 40.0f) << "10 at level 0, doubling per level";
    EXPECT_EQ(theirs->GetStat("Cooldown"), 32.0f);
    EXPECT_EQ(mine->GetStat("Range"), 0.0f) << "a key the weapon does not take is dropped";
    EXPECT_EQ(mine->node()->parent(), s.slot(true, 1)->node());
    EXPECT_EQ(mine->node()->position(), s.slot(true, 1)->node()->position());
    EXPECT_TRUE(s.slot(true, 1)->IsBusy());
    EXPECT_EQ(mine->GetSlot(), s.slot(true, 1));
    EXPECT_EQ(data->ClampLevel(40), 9) << "clamped to the top level";
}

}  // namespace
}  // namespace game
