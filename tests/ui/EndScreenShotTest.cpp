// The end of a match drawn offscreen: the end screen in the middle of its rank animation, the chest
// open with its cards, and a new-league popup. Set RR_SHOT_DIR to a folder to keep the pictures
// (end_rank.png, end_defeat.png, chest_open.png, new_league.png) and look at them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/ScreenshotRunner.h"
#include "core/FSMManager.h"
#include "core/SaveManager.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"
#include "platform/store/KeyValueStore.h"
#include "support/RemoveTutorial.h"
#include "support/SceneShot.h"
#include "support/TestWorld.h"
#include "ui/ChestOpeningView.h"
#include "ui/EndView.h"
#include "ui/InfoPopup.h"
#include "ui/LeagueRankScrolling.h"

namespace game {
namespace {

class EndScreenShotTest : public ::testing::Test {
protected:
    void Shoot(const char* _Name) { test::SceneShot(tw, _Name); }
    // A match ended with some league points already: a win climbs the board, a loss slips down it. A
    // fresh save's first match is the guided one; these pictures are of any later match, without the
    // guide over them.
    void EndAMatch(GamePhase _End) {
        tw.world().store().SetInt("LeaguePoint", 40);
        ASSERT_TRUE(tw.LoadScene("Game"));
        test::RemoveTutorial(tw);
        tw.Step();
        FSMManager::Instance()->ChangePhase(_End);
        tw.Step();
    }
    void WinAMatch() { EndAMatch(GamePhase::SUCCESS); }

    test::TestWorld tw;
};

TEST_F(EndScreenShotTest, EndScreenMidRankAnimation) {
    WinAMatch();
    ASSERT_TRUE(EndView::Instance()->IsVisible());
    tw.StepSeconds(1.4f);
    ASSERT_TRUE(EndView::Instance()->GetRankScrolling()->IsPlaying());
    Shoot("end_rank.png");
}

TEST_F(EndScreenShotTest, EndScreenAfterALoss) {
    EndAMatch(GamePhase::FAILURE);
    ASSERT_TRUE(EndView::Instance()->IsVisible());
    tw.StepSeconds(1.4f);
    Shoot("end_defeat.png");
}

TEST_F(EndScreenShotTest, ChestOpenWithItsCards) {
    WinAMatch();
    ChestOpeningView::Instance()->OnOpenChestButton();
    tw.StepSeconds(3.0f);
    ASSERT_TRUE(ChestOpeningView::Instance()->IsCollectShown());
    Shoot("chest_open.png");
}

TEST_F(EndScreenShotTest, NewLeaguePopup) {
    tw.world().store().SetInt("TutoUseBlocks", 1);
    tw.world().store().SetInt("LeaguePoint", 100000);
    ASSERT_TRUE(tw.LoadScene("Game"));
    tw.StepSeconds(0.5f);
    ASSERT_TRUE(InfoPopup::Instance()->IsVisible());
    Shoot("new_league.png");
}

}  // namespace
}  // namespace game
