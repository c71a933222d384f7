// The leaderboard widget on a viewport 500 high with rows of 100: six pooled rows, clamping at both
// ends of the board, the fast and the eased part of a climb, and names kept while on screen.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/math/Curve.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"
#include "support/TestWorld.h"
#include "ui/LeagueRankScrolling.h"

namespace game {
namespace {

constexpr const char* kBoard = R"({
  "name": "Board",
  "components": [
    {"type": "RectTransform", "m_SizeDelta": [720, 500]},
    {"type": "LeagueRankScrolling", "m_Container": "Viewport:RectTransform", "m_Content": "Viewport/Content:RectTransform",
     "m_PseudosPool": {"_strings": ["Axel", "Blaze", "Rook", "Nova", "Dash", "Vex", "Kira", "Moxie", "Tank", "Juno", "Rivet", "Ziggy"]},
     "m_RankingUIPrefab": "@prefabs/ui/league_row", "m_ItemHeight": 100, "m_FinalRankDiff": 5}],
  "children": [
    {"name": "Viewport", "components": [{"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]}],
     "children": [{"name": "Content", "components": [{"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]}]}]}
  ]
})";

class LeagueRankScrollingTest : public ::testing::Test {
protected:
    void SetUp() override {
        board = tw.Build(kBoard)->GetComponent<LeagueRankScrolling>();
        ASSERT_NE(board, nullptr);
    }
    const LeagueRankingUI& Player() const { return *board->GetPlayerRankingUI(); }
    float PlayerY() const { return board->GetPlayerRankingUI()->node()->localPosition().y; }
    // Rank (from 1) -> name of every row on show.
    std::map<int, std::string> Shown() const {
        std::map<int, std::string> shown;
        for (const auto& row : board->GetRankingUIs()) {
            if (row->node()->activeSelf()) {
                shown[std::stoi(row->GetRankingText().substr(1))] = row->GetPseudo();
            }
        }
        return shown;
    }

    test::TestWorld tw;
    LeagueRankScrolling* board = nullptr;
    platform::Curve linear = platform::Curve::Linear();
};

TEST_F(LeagueRankScrollingTest, PoolsOneRowMoreThanTheViewportHolds) {
    board->Init("Me", platform::Color::White(), 50, 50, 10, 10, 100);
    EXPECT_EQ(board->GetRankingUIs().size(), 6u);
    EXPECT_EQ(PlayerY(), 0.0f) << "a rank in the middle of the board sits in the middle of the viewport";
    EXPECT_EQ(Player().GetRankingText(), "#50");
    EXPECT_TRUE(Player().IsPlayer());
    EXPECT_EQ(Player().GetPseudo(), "Me");
    // Rows around it, the player's own rank never among them.
    const std::map<int, std::string> shown = Shown();
    EXPECT_EQ(shown.count(50), 0u);
    EXPECT_EQ(shown.begin()->first, 48);
    EXPECT_EQ(shown.rbegin()->first, 53);
    // Each rank one row height from the next, around the player's.
    for (const auto& row : board->GetRankingUIs()) {
        if (!row->node()->activeSelf()) {
            continue;
        }
        const int rank = std::stoi(row->GetRankingText().substr(1));
        EXPECT_FLOAT_EQ(row->node()->localPosition().y, static_cast<float>(50 - rank) * 100.0f) << rank;
    }
}

TEST_F(LeagueRankScrollingTest, TheBoardStopsAtBothEnds) {
    // Rank 1: the list stays at the top and the player's row moves up from the middle by H/2 - h/2.
    board->Init("Me", platform::Color::White(), 1, 1, 100, 100, 100);
    EXPECT_FLOAT_EQ(PlayerY(), 200.0f);
    EXPECT_EQ(Player().GetRankingText(), "#1");
    EXPECT_EQ(Shown().begin()->first, 2);
    const auto clamped = board->ClampY(board->RankToY(0));
    EXPECT_LT(clamped.y, 0.0f);
    EXPECT_GT(clamped.y, -1e-30f);

    // The last rank: the list stops at its bottom and the player's row moves down instead.
    board->Init("Me", platform::Color::White(), 100, 1, 0, 100, 100);
    EXPECT_FLOAT_EQ(PlayerY(), -200.0f);
    EXPECT_EQ(Player().GetRankingText(), "#100");
    EXPECT_EQ(Player().GetScoreText(), "0");
    EXPECT_EQ(Shown().rbegin()->first, 99) << "no row past the last rank";
}

TEST_F(LeagueRankScrollingTest, ALongClimbRunsFastThenEasesOverTheLastRanks) {
    board->Init("Me", platform::Color::White(), 40, 10, 20, 80, 100);
    EXPECT_EQ(Player().GetScoreText(), "20");
    // Paused game: the widget runs on real time.
    tw.world().time().SetScale(0.0f);
    board->Play(2.0f, linear, nullptr);
    tw.StepSeconds(0.5f);  // the row grows
    EXPECT_NEAR(board->GetPlayerRankingUI()->node()->localScale().x, 1.25f, 1e-4f);
    EXPECT_EQ(Player().GetRankingText(), "#40");

    int lastRank = 40;
    int lastScore = 20;
    std::set<int> ranksSeen;
    bool startOrTargetShown = false;
    for (int frame = 0; frame < 60; ++frame) {  // the fast part: D/2 = 1 s
        tw.Step();
        const int rank = std::stoi(Player().GetRankingText().substr(1));
        const int score = std::stoi(Player().GetScoreText());
        EXPECT_LE(rank, lastRank);
        EXPECT_GE(score, lastScore);
        lastRank = rank;
        lastScore = score;
        ranksSeen.insert(rank);
        startOrTargetShown = startOrTargetShown || Shown().count(40) > 0 || Shown().count(10) > 0;
    }
    EXPECT_EQ(Player().GetRankingText(), "#15") << "the fast part ends m_FinalRankDiff ranks from the target";
    EXPECT_GT(ranksSeen.size(), 15u) << "the rank counts along";
    tw.StepSeconds(1.0f);  // the eased part
    EXPECT_EQ(Player().GetRankingText(), "#10");
    EXPECT_EQ(Player().GetScoreText(), "80");
    EXPECT_FALSE(startOrTargetShown);
    EXPECT_TRUE(board->IsPlaying());
    tw.StepSeconds(0.6f);  // shrinks back and settles in the list
    EXPECT_FALSE(board->IsPlaying());
    EXPECT_NEAR(board->GetPlayerRankingUI()->node()->localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(board->GetPlayerRankingUI()->node()->parent()->name(), "Content");
    tw.world().time().SetScale(1.0f);
}

TEST_F(LeagueRankScrollingTest, AShortClimbHasOnlyTheEasedPart) {
    board->Init("Me", platform::Color::White(), 12, 10, 50, 60, 100);
    bool ended = false;
    board->Play(2.0f, linear, [&] { ended = true; });
    tw.StepSeconds(0.5f);
    tw.StepSeconds(1.0f);
    EXPECT_EQ(Player().GetRankingText(), "#10") << "one eased scroll of D/2";
    tw.StepSeconds(0.6f);
    EXPECT_TRUE(ended);
}

TEST_F(LeagueRankScrollingTest, NamesStayWhileOnScreenAndTheNameIsShownAsTyped) {
    board->Init("<color=red>Me</color>", platform::Color::White(), 60, 50, 0, 10, 100);
    EXPECT_EQ(Player().GetPseudo(), "<color=red>Me</color>");
    const std::map<int, std::string> before = Shown();
    board->Play(1.0f, linear, nullptr);
    tw.StepSeconds(0.5f);
    tw.Step(3);  // a few ranks on
    const std::map<int, std::string> after = Shown();
    int kept = 0;
    for (const auto& [rank, name] : after) {
        if (before.count(rank) > 0) {
            EXPECT_EQ(name, before.at(rank)) << "rank " << rank;
            ++kept;
        }
    }
    EXPECT_GT(kept, 0);
    board->SetPlayerPseudo("Rex");
    EXPECT_EQ(Player().GetPseudo(), "Rex");
}

}  // namespace
}  // namespace game
