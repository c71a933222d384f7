// Chains built by hand in the round setup are what the weapon slots fire in the next fight.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/PlayerTruck.h"
#include "combat/Weapon.h"
#include "combat/WeaponSlot.h"
#include "core/FSMManager.h"
#include "grid/GridGPObject.h"
#include "grid/RoundSetupScene.h"
#include "match/GameManager.h"
#include "platform/content/Prefab.h"
#include "platform/content/Resources.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "progression/WeaponData.h"

namespace game {
namespace {

// Counts its shots instead of making bullets.
class ChainShotCounter final : public Weapon {
public:
    void Fire(bool) override { ++shots; }
    float GetPower() const override { return 0.0f; }
    int shots = 0;
};
RR_REGISTER_COMPONENT(ChainShotCounter);

float Bullets(GridGPObject* _Piece) {
    float count = 0.0f;
    _Piece->Evaluate(nullptr, count);
    return count;
}

TEST(ChainFightTest, EverySlotFiresItsOpeningShotAndTheBulletsOfItsChain) {
    test::RoundSetupScene s;
    // Counting weapons in place of the deck's, reloading in one second.
    platform::Prefab prefab(s.tw().world().resources(), "(counter)",
                            std::make_unique<nlohmann::json>(nlohmann::json{
                                {"name", "Counter"}, {"components", {{{"type", "ChainShotCounter"}}}}}));
    WeaponData data;
    data.m_Key = "counter";
    data.m_WeaponPrefab = &prefab;
    for (const auto& [key, value] : {std::pair{"Damage", 0.0f}, std::pair{"Cooldown", 1.0f}}) {
        WeaponStat stat;
        stat.m_Key = key;
        stat.m_BaseValue = value;
        data.m_Stats.push_back(stat);
    }
    std::vector<ChainShotCounter*> counters;
    for (const auto& slot : GameManager::Instance(s.tw().world())->GetPlayerTruck()->GetWeaponSlots()) {
        slot->GetWeapon()->DetachFromSlot();
        auto* counter = dynamic_cast<ChainShotCounter*>(Weapon::Create(data, true, 0, s.tw().scene()));
        ASSERT_NE(counter, nullptr);
        counter->AttachToSlot(slot.get());
        counters.push_back(counter);
    }

    // Slot 0 (entry (0, 0)): a domino feeding a single merged to level 1. Slot 1 (entry (2, 0)): an
    // ell feeding a domino under its foot. Slot 2 (entry (4, 0)): nothing.
    GridGPObject* domino = s.MakePiece("Grid/Sets/Blocks/domino");
    GridGPObject* single = s.MakePiece("Grid/Sets/Blocks/single");
    GridGPObject* twin = s.MakePiece("Grid/Sets/Blocks/single");
    s.PlaceOnBoard(domino, 0);
    s.PlaceOnBoard(single, 1);
    s.PlaceOnBoard(twin, 2);
    s.Drag(s.SlotPos(0), s.PointerForMainBlockOn(domino, {0, 0}));
    s.Drag(s.SlotPos(1), s.PointerForMainBlockOn(single, {0, 2}));
    s.Drag(s.SlotPos(2), single->node()->position());  // merged: level 1
    ASSERT_EQ(single->GetMergeLevel(), 1);
    GridGPObject* ell = s.MakePiece("Grid/Sets/Blocks/ell");
    GridGPObject* foot = s.MakePiece("Grid/Sets/Blocks/domino");
    s.PlaceOnBoard(ell, 0);
    s.PlaceOnBoard(foot, 1);
    s.Drag(s.SlotPos(0), s.PointerForMainBlockOn(ell, {2, 0}));
    s.Drag(s.SlotPos(1), s.PointerForMainBlockOn(foot, {3, 3}));
    ASSERT_EQ(foot->GetGridSlot(), s.cell({3, 3}));

    const std::vector<int> expected = {1 + static_cast<int>(Bullets(domino) + Bullets(single)),
                                       1 + static_cast<int>(Bullets(ell) + Bullets(foot)), 1};
    const auto& slots = GameManager::Instance(s.tw().world())->GetPlayerTruck()->GetWeaponSlots();
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(slots[i]->GetBulletCount(), static_cast<float>(expected[i])) << "power of slot " << i;
    }

    s.ClickFight();
    ASSERT_EQ(FSMManager::Instance(s.tw().world())->CurrentPhase(), GamePhase::ROUND_FIGHT);
    // One cycle: the bar fills in 1 s, the chain takes 0.1 s a piece; the next opening shot is at 2.2 s.
    s.tw().StepSeconds(1.7f);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(counters[i]->shots, expected[i]) << "slot " << i;
    }
}

}  // namespace
}  // namespace game
