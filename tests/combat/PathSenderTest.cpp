#include "combat/PathSender.h"

#include <gtest/gtest.h>

#include <vector>

#include "combat/CombatTestScene.h"
#include "combat/PathBullet.h"
#include "combat/Weapon.h"
#include "combat/WeaponSlot.h"
#include "combat/path/NodeAgent.h"
#include "combat/path/RouteDocument.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"

namespace game {
namespace {

// Counts the shots the slot passes on, and whether any could carry a special effect.
class BeltTarget final : public Weapon {
public:
    void Fire(bool _CanEffect) override {
        ++shots;
        specials += _CanEffect ? 1 : 0;
    }
    float GetPower() const override { return 0.0f; }

    int shots = 0;
    int specials = 0;
};
RR_REGISTER_COMPONENT(BeltTarget);

class PathSenderTest : public ::testing::Test {
protected:
    // A straight belt of `_Length` travelled at speed 1, items 0.2 apart, one sent every `_Delay`.
    PathSender* MakeSender(float _Length, float _Delay) {
        const platform::Prefab* item =
            s.MakePrefab({{"name", "Item"},
                          {"components",
                           {{{"type", "PathBullet"}, {"m_NodeAgent", ":NodeAgent"}},
                            {{"type", "NodeAgent"}, {"m_Speed", 1.0}}}}});
        const nlohmann::json document = {
            {"name", "Treadmill"},
            {"components",
             {{{"type", "PathSender"},
               {"m_DelayBetweenItems", _Delay},
               {"m_MovablePath", test::RouteRecord(1, 0.2f)}}}},
            {"children", {test::RouteNode({0, 0, 0}, {{"Link_Straight", {_Length, 0, 0}}})}}};
        platform::Node* root = s.tw().Build(document.dump());
        auto* sender = root->GetComponent<PathSender>();
        // The item template is not in the content folder: point at the one the test holds.
        sender->SetBulletPrefab(item);
        return sender;
    }
    // The bullets each item on the belt carries, oldest first.
    static std::vector<int> Items(const PathSender* _Sender) {
        std::vector<int> counts;
        for (const PathBullet* bullet : _Sender->node()->GetComponentsInChildren<PathBullet>()) {
            counts.push_back(bullet->GetCount());
        }
        return counts;
    }

    test::CombatTestScene s;
};

TEST_F(PathSenderTest, BulletsLeaveInItemsOfFourToOne) {
    struct Case {
        std::vector<int> sends;  // SendItems calls, all before the first interval ends
        std::vector<int> items;
    };
    for (const Case& c : {Case{{14}, {4, 3, 2, 2, 1, 1, 1}}, Case{{3, 10}, {1, 3, 3, 2, 1, 1, 1, 1}},
                          Case{{0}, {}}, Case{{-2, 3}, {1}}}) {
        PathSender* sender = MakeSender(100.0f, 0.1f);
        for (int count : c.sends) {
            sender->SendItems(count);
        }
        s.tw().StepSeconds(1.0f);
        EXPECT_EQ(Items(sender), c.items);
        EXPECT_EQ(sender->GetCount(), 0);
        EXPECT_FALSE(sender->IsSending());
        EXPECT_EQ(PathSender::Instance(s.world()), sender);
        platform::Destroy(sender->node());
        s.tw().Step();
    }
}

// A belt of 0.5 and an item every second: the first item (4 of 13 bullets) arrives after half a second
// and fires 4 plain shots; a Clear while the second is on the belt stops the sending, not the belt.
TEST_F(PathSenderTest, ArrivingItemsFireTheirBulletsAndClearOnlyStopsTheSending) {
    PathSender* sender = MakeSender(0.5f, 1.0f);
    auto* weapon = dynamic_cast<BeltTarget*>(
        s.Mount(s.MakeData(s.MakePrefab({{"name", "Target"}, {"components", {{{"type", "BeltTarget"}}}}}),
                           {{"Damage", 10.0f}, {"Cooldown", 2.0f}}),
                true, 0));
    ASSERT_NE(weapon, nullptr);
    sender->SetWeaponSlot(s.slot(true, 0));
    sender->SendItems(13);
    EXPECT_EQ(Items(sender), (std::vector<int>{4}));
    s.tw().StepSeconds(0.45f);
    EXPECT_EQ(weapon->shots, 0) << "still on the belt";
    s.tw().StepSeconds(0.15f);
    EXPECT_EQ(weapon->shots, 4);
    EXPECT_EQ(weapon->specials, 0);
    EXPECT_EQ(Items(sender), std::vector<int>{}) << "the item is gone";
    EXPECT_EQ(sender->GetMovablePath().GetAgentCount(), 0u) << "and off the belt's queue";

    s.tw().StepSeconds(0.6f);  // the item of 3 is on its way
    ASSERT_EQ(Items(sender), (std::vector<int>{3}));
    sender->Clear();
    s.tw().StepSeconds(2.0f);
    EXPECT_EQ(weapon->shots, 7) << "the item on the belt still arrives";
    EXPECT_EQ(Items(sender), std::vector<int>{}) << "and no other is sent";
    EXPECT_EQ(sender->GetCount(), 6);
    sender->SendItems(1);
    s.tw().StepSeconds(2.0f);
    EXPECT_EQ(weapon->shots, 7) << "a cleared sender only counts what it is given";
    EXPECT_EQ(sender->GetCount(), 7);
}

// Destroyed on the way, an item leaves the queue, so the one behind moves up.
TEST_F(PathSenderTest, AnItemDestroyedOnTheBeltLeavesTheQueue) {
    PathSender* sender = MakeSender(100.0f, 0.05f);
    sender->SendItems(2);
    s.tw().StepSeconds(0.1f);
    std::vector<PathBullet*> items = sender->node()->GetComponentsInChildren<PathBullet>();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(sender->GetMovablePath().GetAgentCount(), 2u);
    platform::Destroy(items[0]->node());
    s.tw().Step();
    EXPECT_EQ(sender->GetMovablePath().GetAgentCount(), 1u);
    EXPECT_TRUE(sender->GetMovablePath().CanMove(items[1]->GetNodeAgent(), 50.0f));
}

}  // namespace
}  // namespace game
