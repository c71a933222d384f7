/*
 * Plays two launches on one save folder: the first TestWorld is guided through TutoStep_UseBlocks,
 * the second loads the same data and must open on PREPARATION. The worlds share nothing but the
 * stored flags, and the inner block ends the first one before the second reads them.
 */
#include <gtest/gtest.h>

#include "core/FSMManager.h"
#include "platform/scene/World.h"
#include "platform/store/KeyValueStore.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"
#include "support/TutorialFinger.h"
#include "tutorial/TutoManager.h"
#include "tutorial/TutoStep_UseBlocks.h"

namespace game {
namespace {

// The first launch follows the guide through the first step; the next launch on the same save opens
// on the menu.
TEST(TutoRelaunchTest, AfterTheGuidedStepTheNextLaunchOpensTheMenu) {
    test::TempDir save;
    {
        test::TestWorld first({.dataDir = save.path()});
        ASSERT_TRUE(first.LoadScene("Game"));
        first.StepSeconds(1.0f);
        TutoStep_UseBlocks* step = TutoManager::Instance(first.world())->GetUseBlocks();
        ASSERT_TRUE(step->IsPlaying());
        // The cap of 20 actions ends the loop even if the guide stops advancing; IsDone below then
        // fails.
        for (int i = 0; i < 20 && step->IsPlaying(); ++i) {
            ASSERT_TRUE(test::FollowTutorialOnce(first))
                << "stuck in phase " << static_cast<int>(step->GetPhase());
        }
        EXPECT_TRUE(step->IsDone());
        EXPECT_FALSE(TutoManager::Instance(first.world())->IsTutoDone());
    }
    test::TestWorld second({.dataDir = save.path()});
    EXPECT_EQ(second.world().store().GetInt("TutoUseBlocks", 0), 1);
    // TutoDone stays at its default 0 because the upgrade step has not been played yet.
    EXPECT_EQ(second.world().store().GetInt("TutoDone", 0), 0);
    ASSERT_TRUE(second.LoadScene("Game"));
    second.StepSeconds(0.5f);
    EXPECT_EQ(FSMManager::Instance(second.world())->CurrentPhase(), GamePhase::PREPARATION);
}

}  // namespace
}  // namespace game
