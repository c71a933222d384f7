/*
 * Draws the first two tutorial steps as a player meets them, each in its own TestWorld with the
 * Game scene loaded. The loops take a SceneShot when the step is in a chosen phase, then let
 * FollowTutorialOnce act on the guide. Nothing here compares the pictures: the checks cover only
 * the steps' progress.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/FSMManager.h"
#include "platform/scene/World.h"
#include "platform/store/KeyValueStore.h"
#include "support/SceneShot.h"
#include "support/TestWorld.h"
#include "support/TutorialFinger.h"
#include "tutorial/TutoManager.h"
#include "tutorial/TutoStep_Upgrade.h"
#include "tutorial/TutoStep_UseBlocks.h"

namespace game {
namespace {

// The shipped steps as a player sees them, drawn at chosen phases (written into $RR_SHOT_DIR).
TEST(TutoStepShotTest, TheFirstStepsPhasesAndTheUpgradeStep) {
    {
        test::TestWorld tw;
        ASSERT_TRUE(tw.LoadScene("Game"));
        tw.StepSeconds(1.0f);
        const TutoStep_UseBlocks* step = TutoManager::Instance(tw.world())->GetUseBlocks();
        ASSERT_TRUE(step->IsPlaying());
        test::SceneShot(tw, "tuto_step_intro.png");
        // The picture comes before the action, since the action may move the step to its next
        // phase.
        for (int i = 0; i < 20 && step->IsPlaying(); ++i) {
            if (step->GetPhase() == TutoStep_UseBlocks::Phase::DragAndDrop) {
                test::SceneShot(tw, "tuto_step_drag.png");
            } else if (step->GetPhase() == TutoStep_UseBlocks::Phase::Merge) {
                test::SceneShot(tw, "tuto_step_merge.png");
            } else if (step->GetPhase() == TutoStep_UseBlocks::Phase::Combo) {
                test::SceneShot(tw, "tuto_step_combo.png");
            }
            ASSERT_TRUE(test::FollowTutorialOnce(tw));
        }
        EXPECT_TRUE(step->IsDone());
    }
    test::TestWorld tw;
    // The store is filled before LoadScene because the start of the scene reads it: the flag makes
    // the menu open instead of the first match, and the shards and currency make a weapon
    // upgradable, without which the upgrade step does not play.
    tw.world().store().SetInt("TutoUseBlocks", 1);
    tw.world().store().SetInt("harpoon_ShardCount", 5);
    tw.world().store().SetInt("SoftCurrency", 30);
    ASSERT_TRUE(tw.LoadScene("Game"));
    tw.StepSeconds(1.0f);
    const TutoStep_Upgrade* step = TutoManager::Instance(tw.world())->GetUpgrade();
    ASSERT_TRUE(step->IsPlaying());
    test::SceneShot(tw, "tuto_upgrade_tab.png");
    for (int i = 0; i < 10 && step->IsPlaying(); ++i) {
        if (step->GetPhase() == TutoStep_Upgrade::Phase::Upgrade) {
            test::SceneShot(tw, "tuto_upgrade_popup.png");
        } else if (step->GetPhase() == TutoStep_Upgrade::Phase::Name) {
            test::SceneShot(tw, "tuto_upgrade_name.png");
        }
        ASSERT_TRUE(test::FollowTutorialOnce(tw));
    }
    EXPECT_TRUE(TutoManager::Instance(tw.world())->IsTutoDone());
}

}  // namespace
}  // namespace game
