// The end of a match drawn offscreen: the end screen in the middle of its rank animation, the chest
// open with its cards, and a new-league popup. Set RR_SHOT_DIR to a folder to keep the pictures
// (end_rank.png, end_defeat.png, chest_open.png, new_league.png) and look at them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/ScreenshotRunner.h"
#include "core/FSMManager.h"
#include "core/SaveManager.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "core/SaveManager.h"
#include "shop/CurrencyLine.h"
#include "support/RemoveTutorial.h"
#include "support/SceneShot.h"
#include "support/TestWorld.h"
#include "ui/ChestOpeningView.h"
#include "ui/EndView.h"
#include "ui/InfoPopup.h"
#include "ui/LeagueRankScrolling.h"
#include "ui/ShardableRewardUI.h"

namespace game {
namespace {

// The kit's gold and red.
const platform::Color c_Gold = *platform::Color::FromHex("#ffc83d");
const platform::Color c_Loss = *platform::Color::FromHex("#ff4d5a");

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
        FSMManager::Instance(tw.world())->ChangePhase(_End);
        tw.Step();
    }
    void WinAMatch() { EndAMatch(GamePhase::SUCCESS); }
    // The colour of each reward line's count, by its text ("-10", "20").
    std::vector<std::pair<std::string, platform::Color>> RewardCounts() {
        std::vector<std::pair<std::string, platform::Color>> counts;
        for (platform::Node* line : EndView::Instance(tw.world())->GetRewardContainer()->node()->children()) {
            const platform::Text* count = line->GetComponent<CurrencyLine>()->GetCountText();
            counts.emplace_back(count->text(), count->color());
        }
        return counts;
    }

    test::TestWorld tw;
};

TEST_F(EndScreenShotTest, EndScreenMidRankAnimation) {
    WinAMatch();
    ASSERT_TRUE(EndView::Instance(tw.world())->IsVisible());
    tw.StepSeconds(1.4f);
    ASSERT_TRUE(EndView::Instance(tw.world())->GetRankScrolling()->IsPlaying());
    for (const auto& [text, color] : RewardCounts()) {
        EXPECT_EQ(color, c_Gold) << text;
    }
    Shoot("end_rank.png");
}

TEST_F(EndScreenShotTest, EndScreenAfterALoss) {
    EndAMatch(GamePhase::FAILURE);
    ASSERT_TRUE(EndView::Instance(tw.world())->IsVisible());
    tw.StepSeconds(1.4f);
    // The trophies a defeat takes away are in the loss colour; what it still pays is in gold.
    const auto counts = RewardCounts();
    ASSERT_FALSE(counts.empty());
    bool lost = false;
    for (const auto& [text, color] : counts) {
        lost = lost || text.starts_with("-");
        EXPECT_EQ(color, text.starts_with("-") ? c_Loss : c_Gold) << text;
    }
    EXPECT_TRUE(lost);
    Shoot("end_defeat.png");
}

TEST_F(EndScreenShotTest, ChestOpenWithItsCards) {
    WinAMatch();
    ChestOpeningView::Instance(tw.world())->OnOpenChestButton();
    tw.StepSeconds(3.0f);
    ASSERT_TRUE(ChestOpeningView::Instance(tw.world())->IsCollectShown());
    Shoot("chest_open.png");
    // The cards sit under the VICTORY ribbon, and the open lid still rests on the chest's base: no gap
    // for the board behind to show through.
    const auto box = [&](const char* _Path) {
        const platform::Node* found = tw.scene().Find(_Path);
        EXPECT_NE(found, nullptr) << _Path;
        return found != nullptr ? found->GetComponent<platform::RectTransform>()->screenRect()
                                : platform::Rect{};
    };
    const platform::Rect ribbon = box("Canvas/EndView/Win/Ribbon");
    for (const ShardableRewardUI* card : tw.scene().FindObjectsOfType<ShardableRewardUI>()) {
        const platform::Rect rect = card->GetComponent<platform::RectTransform>()->screenRect();
        EXPECT_LE(rect.y + rect.height, ribbon.y) << card->node()->name();
    }
    const platform::Rect lid = box("Canvas/ChestOpeningView/Chest/Top");
    const platform::Rect base = box("Canvas/ChestOpeningView/Chest/Bottom");
    EXPECT_LE(lid.y, base.y + base.height);
    EXPECT_GT(lid.y + lid.height, base.y + base.height);
    // Each card's weapon name ("Grenade Launcher" the longest) fits its card at a readable size.
    const auto cards = tw.scene().FindObjectsOfType<ShardableRewardUI>();
    ASSERT_FALSE(cards.empty());
    for (const ShardableRewardUI* card : cards) {
        const platform::Text* name = card->node()->Find("Name")->GetComponent<platform::Text>();
        EXPECT_LE(name->drawnSize().x, name->rectTransform()->screenRect().width + 0.5f) << name->text();
    }
}

TEST_F(EndScreenShotTest, NewLeaguePopup) {
    tw.world().store().SetInt("TutoUseBlocks", 1);
    tw.world().store().SetInt("LeaguePoint", 100000);
    ASSERT_TRUE(tw.LoadScene("Game"));
    tw.StepSeconds(0.5f);
    ASSERT_TRUE(InfoPopup::Instance(tw.world())->IsVisible());
    Shoot("new_league.png");
}

}  // namespace
}  // namespace game
