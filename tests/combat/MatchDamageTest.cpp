// The first match of a fresh save, played with nobody at the controls: both trucks armed with their
// decks, fights decided by damage with parts flying off.
#include <gtest/gtest.h>

#include "combat/EnemyTruck.h"
#include "combat/PlayerTruck.h"
#include "combat/TruckPart.h"
#include "core/FSMManager.h"
#include "match/GameManager.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "support/RemoveTutorial.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// Steps the Game scene until the phase is SUCCESS or FAILURE, or the frame limit is reached.
// Meanwhile two event handlers log when fights start and collapse, and the loop samples the flying
// parts. The checks afterwards work on these records.
TEST(MatchDamageTest, TheFirstMatchIsDecidedByDamageWithPartsFlying) {
    test::TestWorld tw;
    ASSERT_TRUE(tw.LoadScene("Game"));
    test::RemoveTutorial(tw);
    tw.Step();
    GameManager* gm = GameManager::Instance(tw.world());
    std::vector<double> fightStarts;
    std::vector<double> collapses;
    // The handlers write to the vectors by reference, so the subscriptions are declared after them
    // and destroyed before them.
    platform::Subscription started =
        gm->onRoundFightStarted.Subscribe([&](int) { fightStarts.push_back(tw.world().time().now()); });
    platform::Subscription collapsed = gm->onRoundFightCollapse.Subscribe(
        [&](int, bool, bool) { collapses.push_back(tw.world().time().now()); });
    size_t flying = 0;
    for (int frame = 0;
         frame < 30000 && FSMManager::Instance(tw.world())->CurrentPhase() != GamePhase::SUCCESS &&
         FSMManager::Instance(tw.world())->CurrentPhase() != GamePhase::FAILURE;
         ++frame) {
        tw.Step();
        size_t now = 0;
        for (Truck* truck :
             {static_cast<Truck*>(gm->GetPlayerTruck()), static_cast<Truck*>(gm->GetEnemyTruck())}) {
            for (const auto& part : truck->GetParts()) {
                now += part->IsFlying() ? 1 : 0;
            }
        }
        // Keeps the peak of both trucks together in a single frame, so a part flying for many
        // frames is not counted again.
        flying = std::max(flying, now);
    }
    ASSERT_FALSE(collapses.empty());
    int byDamage = 0;
    for (size_t i = 0; i < collapses.size(); ++i) {
        // Pairs the collapse and start of the same round by index: a start at 10 and a collapse at
        // 30 give 20, which counts.
        byDamage += collapses[i] - fightStarts[i] < 39.5 ? 1 : 0;
    }
    EXPECT_GE(byDamage, 1) << "a fight ends before the time-out";
    EXPECT_GE(flying, 2u) << "parts fly off the trucks";
    EXPECT_NE(FSMManager::Instance(tw.world())->CurrentPhase(), GamePhase::ROUND_FIGHT) << "the match ended";
}

}  // namespace
}  // namespace game
