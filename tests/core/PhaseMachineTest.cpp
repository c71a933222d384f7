/*
 * Checks how FSMManager::Instance() finds the manager of the current world and how ChangePhase
 * reports a transition to its listeners. The lookup tests build small scenes by hand and compare
 * pointers, covering duplicates, inactive nodes, destroyed nodes and two worlds alive at once. The
 * last test records what a listener receives and what it can read back during the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/FSMManager.h"
#include "core/GamePhase.h"
#include "platform/scene/Component.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"

namespace game {
namespace {

TEST(SingletonMBTest, DuplicatesWarnAndTheFirstOneServesEveryTime) {
    test::TestWorld world;
    EXPECT_EQ(FSMManager::Instance(), nullptr);
    FSMManager* first = world.CreateNode("First")->AddComponent<FSMManager>();
    platform::Node* hidden = world.CreateNode("Second");
    hidden->AddComponent<FSMManager>();
    hidden->SetActive(false);
    EXPECT_EQ(FSMManager::Instance(), first);
    EXPECT_TRUE(world.Logged("There is more than one manager of this type in this scene : FSMManager"));
    EXPECT_EQ(FSMManager::Instance(), first);
}

TEST(SingletonMBTest, FindsInactiveInstancesAndForgetsDestroyedOnes) {
    test::TestWorld world;
    platform::Node* node = world.CreateNode("Fsm");
    FSMManager* manager = node->AddComponent<FSMManager>();
    // A static call with no manager passed in; the next check shows it switched off the node that
    // carries the component.
    FSMManager::SetActive(false);
    EXPECT_FALSE(node->activeSelf());
    EXPECT_EQ(FSMManager::Instance(), manager) << "a hidden screen is still reachable";

    platform::Destroy(node);
    // The lookup is checked only after a frame has run, so null right after Destroy is not
    // promised here.
    world.Step();
    EXPECT_EQ(FSMManager::Instance(), nullptr);
    FSMManager* replacement = world.CreateNode("Fsm")->AddComponent<FSMManager>();
    EXPECT_EQ(FSMManager::Instance(), replacement);
}

TEST(SingletonMBTest, EachWorldSeesItsOwnInstance) {
    test::TestWorld a;
    FSMManager* inA = a.CreateNode("Fsm")->AddComponent<FSMManager>();
    test::TestWorld b;  // now current
    EXPECT_EQ(FSMManager::Instance(), nullptr);
    FSMManager* inB = b.CreateNode("Fsm")->AddComponent<FSMManager>();
    EXPECT_EQ(FSMManager::Instance(), inB);
    {
        // Makes the older world current for this block only; the check after the brace expects b's
        // manager again.
        platform::WorldScope scope(a.world());
        EXPECT_EQ(FSMManager::Instance(), inA);
    }
    EXPECT_EQ(FSMManager::Instance(), inB);
}

TEST(FSMManagerTest, ListenersSeeTheOldPhaseWhileTheyRun) {
    test::TestWorld world;
    FSMManager* fsm = world.CreateNode("Fsm")->AddComponent<FSMManager>();
    EXPECT_EQ(fsm->CurrentPhase(), GamePhase::PREPARATION);

    std::vector<std::pair<GamePhase, GamePhase>> seen;
    std::vector<GamePhase> currentDuring;
    // The lambda holds references to both vectors, which are declared before sub and so outlive
    // it.
    platform::Subscription sub = FSMManager::onGamePhaseChanged.Subscribe([&](GamePhase o, GamePhase n) {
        seen.emplace_back(o, n);
        currentDuring.push_back(FSMManager::Instance()->CurrentPhase());
    });
    // Changing to the phase already held still notifies, giving the pair PREPARATION, PREPARATION.
    fsm->ChangePhase(GamePhase::PREPARATION);
    fsm->ChangePhase(GamePhase::ROUND_SETUP);
    fsm->ChangePhase(GamePhase::ROUND_FIGHT);
    EXPECT_EQ(fsm->CurrentPhase(), GamePhase::ROUND_FIGHT);
    using P = GamePhase;
    const std::vector<std::pair<P, P>> expected = {
        {P::PREPARATION, P::PREPARATION}, {P::PREPARATION, P::ROUND_SETUP}, {P::ROUND_SETUP, P::ROUND_FIGHT}};
    EXPECT_EQ(seen, expected);
    // The new phase is stored after the listeners return: during the change to ROUND_FIGHT,
    // CurrentPhase() still reads ROUND_SETUP.
    EXPECT_EQ(currentDuring, (std::vector<P>{P::PREPARATION, P::PREPARATION, P::ROUND_SETUP}));
}

}  // namespace
}  // namespace game
