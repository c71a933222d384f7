/*
 * Checks which manager a lookup returns for a given world, and when the phase manager swaps its
 * phase. Instance is always asked with an explicit world and gives null when that world has none,
 * the first manager when there are two, and a hidden one as readily as a visible one. The last
 * test drives ChangePhase with a listener attached and pins the order: listeners get the old and
 * the new phase first, and only then does the current phase move on.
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
    EXPECT_EQ(FSMManager::Instance(world.world()), nullptr);
    FSMManager* first = world.CreateNode("First")->AddComponent<FSMManager>();
    platform::Node* hidden = world.CreateNode("Second");
    hidden->AddComponent<FSMManager>();
    // The duplicate is hidden by the time of the lookup below, and the warning still has to be in
    // the log.
    hidden->SetActive(false);
    EXPECT_EQ(FSMManager::Instance(world.world()), first);
    EXPECT_TRUE(world.Logged("There is more than one manager of this type in this scene : FSMManager"));
    EXPECT_EQ(FSMManager::Instance(world.world()), first);
}

TEST(SingletonMBTest, FindsInactiveInstancesAndForgetsDestroyedOnes) {
    test::TestWorld world;
    platform::Node* node = world.CreateNode("Fsm");
    FSMManager* manager = node->AddComponent<FSMManager>();
    FSMManager::SetActive(world.world(), false);
    EXPECT_FALSE(node->activeSelf());
    EXPECT_EQ(FSMManager::Instance(world.world()), manager) << "a hidden screen is still reachable";

    platform::Destroy(node);
    // The lookup is checked only after a step, so the test leaves open what it returns between
    // Destroy and that step.
    world.Step();
    EXPECT_EQ(FSMManager::Instance(world.world()), nullptr);
    FSMManager* replacement = world.CreateNode("Fsm")->AddComponent<FSMManager>();
    EXPECT_EQ(FSMManager::Instance(world.world()), replacement);
}

TEST(SingletonMBTest, EachWorldSeesItsOwnInstance) {
    test::TestWorld a;
    FSMManager* inA = a.CreateNode("Fsm")->AddComponent<FSMManager>();
    test::TestWorld b;  // now current
    EXPECT_EQ(FSMManager::Instance(b.world()), nullptr);
    FSMManager* inB = b.CreateNode("Fsm")->AddComponent<FSMManager>();
    EXPECT_EQ(FSMManager::Instance(b.world()), inB);
    // Whichever World is current, each lookup answers for the World it is given.
    for (platform::World* current : {&a.world(), &b.world()}) {
        platform::WorldScope scope(*current);
        EXPECT_EQ(FSMManager::Instance(a.world()), inA);
        EXPECT_EQ(FSMManager::Instance(b.world()), inB);
    }
}

TEST(FSMManagerTest, ListenersSeeTheOldPhaseWhileTheyRun) {
    test::TestWorld world;
    FSMManager* fsm = world.CreateNode("Fsm")->AddComponent<FSMManager>();
    EXPECT_EQ(fsm->CurrentPhase(), GamePhase::PREPARATION);

    std::vector<std::pair<GamePhase, GamePhase>> seen;
    std::vector<GamePhase> currentDuring;
    platform::Subscription sub = fsm->onGamePhaseChanged.Subscribe([&](GamePhase o, GamePhase n) {
        seen.emplace_back(o, n);
        currentDuring.push_back(FSMManager::Instance(world.world())->CurrentPhase());
    });
    // Changing to the phase already current is not skipped: it notifies with PREPARATION as both
    // old and new.
    fsm->ChangePhase(GamePhase::PREPARATION);
    fsm->ChangePhase(GamePhase::ROUND_SETUP);
    fsm->ChangePhase(GamePhase::ROUND_FIGHT);
    EXPECT_EQ(fsm->CurrentPhase(), GamePhase::ROUND_FIGHT);
    using P = GamePhase;
    const std::vector<std::pair<P, P>> expected = {
        {P::PREPARATION, P::PREPARATION}, {P::PREPARATION, P::ROUND_SETUP}, {P::ROUND_SETUP, P::ROUND_FIGHT}};
    EXPECT_EQ(seen, expected);
    // Three changes were seen from inside the listener as PREPARATION, PREPARATION, ROUND_SETUP;
    // ROUND_FIGHT becomes readable only after the last notification.
    EXPECT_EQ(currentDuring, (std::vector<P>{P::PREPARATION, P::PREPARATION, P::ROUND_SETUP}));
}

}  // namespace
}  // namespace game
