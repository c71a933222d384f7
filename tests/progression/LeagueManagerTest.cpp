// Leagues: ranks from scores through the ranking curve, promotion when the scene starts (with its
// popup), the remote switch, the experience after a loss, and the content rules of the league data.
#include <gtest/gtest.h>

#include <fstream>

#include "core/FSMManager.h"
#include "core/SaveManager.h"
#include "platform/content/Resources.h"
#include "platform/scene/Node.h"
#include "platform/services/RemoteConfig.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "progression/LeagueData.h"
#include "progression/LeagueManager.h"
#include "progression/PopupManager.h"
#include "shop/CurrencyManager.h"
#include "support/ContentCopy.h"
#include "support/TestWorld.h"
#include "ui/InfoPopup.h"
#include "ui/LeagueRankScrolling.h"
#include "ui/NewLeagueUI.h"
#include "ui/PanelButtonUI.h"
#include "ui/PanelUI_League.h"
#include "ui/PreparationView.h"

namespace game {
namespace {

using nlohmann::json;

// Runs the league code at three depths. The rank tests build just three managers over an edited
// copy of the content, so the expected numbers follow from figures set in the test. The scene
// tests write a save first and then load the Game scene, because a promotion is decided while the
// scene starts. The content tests run no scene and compare the lines that CheckLines reports for a
// deliberately broken copy.
constexpr const char* kManagers = R"({
  "name": "Root",
  "children": [
    {"name": "SaveManager", "components": [{"type": "SaveManager"}]},
    {"name": "CurrencyManager", "components": [{"type": "CurrencyManager"}]},
    {"name": "LeagueManager", "components": [{"type": "LeagueManager", "m_FailXPPercent": 0.5, "m_RankingCurve": "linear"}]}
  ]
})";

// A league of 100 players whose top score is 200, on a linear curve.
TEST(LeagueRankTest, RanksFromScoresAtBothEndsAndTheMiddle) {
    // The league file is edited before the world is built on content.dir(), so the ranks below
    // depend on these three figures and not on the shipped balance.
    const test::ContentCopy content;
    content.Edit("Leagues/01_bronze.json", [](json& d) {
        d["m_PlayerCount"] = 100;
        d["m_MaxScore"] = 200;
        d["m_WinXPPointAmount"] = 15;
    });
    test::TestWorld tw(test::TestWorld::Options{content.dir()});
    tw.Build(kManagers);
    const LeagueManager* leagues = LeagueManager::Instance(tw.world());
    // An ASSERT, because the next line reads through the pointer and must not run on null.
    ASSERT_NE(leagues->GetCurrentLeague(), nullptr);
    ASSERT_EQ(leagues->GetCurrentLeague()->m_LeagueKey, "bronze");

    // On a linear curve the expected rank is round(100 - 99 * score / 200), kept between 1 and
    // 100. Score 50 gives 100 - 24.75 = 75.25, so rank 75; score 198 gives 100 - 98.01 = 1.99, so
    // rank 2.
    struct Case {
        int score;
        int rank;
    };
    // Half the top score: round(100 - 99 * 0.5) = round(50.5) = 50, half to even. Beyond the top the
    // curve goes past 1 and the clamp keeps rank 1; below 0 it stays last.
    for (const Case c : {Case{0, 100}, Case{200, 1}, Case{100, 50}, Case{50, 75}, Case{198, 2}, Case{400, 1},
                         Case{-30, 100}}) {
        EXPECT_EQ(leagues->GetRankFromScore(c.score), c.rank) << c.score;
    }
    // Half the win's experience after a loss, half to even: 7.5 gives 8.
    EXPECT_EQ(leagues->GetFailXPPointReward(), 8);
}

// Together with the 7.5 that gives 8 above, 10.5 giving 10 pins the rounding rule: rounding half
// up would give 11 here, and cutting the fraction would give 7 there.
TEST(LeagueRankTest, LossExperienceRoundsHalfToEven) {
    const test::ContentCopy content;
    content.Edit("Leagues/01_bronze.json", [](json& d) { d["m_WinXPPointAmount"] = 21; });
    test::TestWorld tw(test::TestWorld::Options{content.dir()});
    tw.Build(kManagers);
    EXPECT_EQ(LeagueManager::Instance(tw.world())->GetFailXPPointReward(), 10);  // 10.5
}

// The shipped Game scene with the menu (the in-match tutorial step already done).
class LeagueSceneTest : public ::testing::Test {
protected:
    // Brings the world to the preparation menu. A test puts its league and points in the store
    // before calling this, since the scene reads them as it starts; the tutorial flag and the
    // remote configuration also come before LoadScene. ASSERT macros need a function that returns
    // void, so the results go into the fields.
    void StartMenu() {
        tw.world().store().SetInt("TutoUseBlocks", 1);
        tw.world().remoteConfig().Tick();
        ASSERT_TRUE(tw.LoadScene("Game"));
        tw.Step();
        ASSERT_EQ(FSMManager::Instance(tw.world())->CurrentPhase(), GamePhase::PREPARATION);
        leagues = LeagueManager::Instance(tw.world());
        panel = PreparationView::Instance(tw.world())->GetLeaguePanel();
        ASSERT_NE(panel, nullptr);
    }
    void RemoteConfig(const std::string& _Json) {
        std::ofstream(tw.dataDir() / "remote_config.json") << _Json;
    }
    int Points() const {
        return CurrencyManager::Instance(tw.world())->GetCurrency(GameCurrencyType::LeaguePoint);
    }
    // Gives an empty string while the popup holds no content, so a missing popup fails a text
    // comparison instead of crashing the test.
    std::string PopupText() const {
        const platform::Node* content = InfoPopup::Instance(tw.world())->GetContent();
        return content != nullptr ? content->GetComponent<NewLeagueUI>()->GetNameText()->text() : "";
    }

    test::TestWorld tw;
    // Both pointers stay null until StartMenu sets them, and they point into the world of tw.
    const LeagueManager* leagues = nullptr;
    PanelUI_League* panel = nullptr;
};

// Starts with no saved league, so the player is in league 0 with far more points than rank 1
// takes. One scene start moves them up by exactly one league, and the surplus is dropped, not
// carried over.
TEST_F(LeagueSceneTest, RankOneTopsThePlayerUpToTheNextLeagueAtSceneStart) {
    tw.world().store().SetInt("LeaguePoint", 100000);
    StartMenu();

    EXPECT_EQ(leagues->GetCurrentLeagueIndex(), 1);
    EXPECT_EQ(SaveManager::Instance(tw.world())->GetCurrentLeague(), 1);
    EXPECT_EQ(Points(), 0);
    // On disk at once.
    platform::KeyValueStore second(tw.dataDir() / "save.db");
    // The default of -1 tells a key that was never written from a stored 0, which matters most for
    // the points.
    EXPECT_EQ(second.GetInt("CurrentLeague", -1), 1);
    EXPECT_EQ(second.GetInt("LeaguePoint", -1), 0);

    const std::string name = leagues->GetCurrentLeague()->m_LeagueDisplayName;
    EXPECT_TRUE(PopupManager::Instance(tw.world())->IsDisplayingPopup());
    EXPECT_EQ(PopupText(), "You've Reached the " + name + " League!");
    // The popup on display still counts as pending until it is closed, hence 1 and not 0.
    EXPECT_EQ(PopupManager::Instance(tw.world())->GetPendingPopupCount(), 1u);

    // The panel shows the new league, the player at its last rank with 0 points.
    EXPECT_EQ(panel->GetLeagueName()->text(), name);
    const LeagueRankingUI* player = panel->GetRankScrolling()->GetPlayerRankingUI();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetScoreText(), "0");
    // A score of 0 is the last rank, and the last rank equals the league's number of players.
    EXPECT_EQ(player->GetRankingText(), "#" + std::to_string(leagues->GetCurrentLeague()->m_PlayerCount));
    EXPECT_EQ(player->GetPseudo(), *SaveManager::Instance(tw.world())->GetPlayerPseudo());
}

// There is no league to move up to from the last index, so rank 1 triggers neither a reset of the
// points nor a popup. The index is taken from the loaded data, so adding a league does not break
// the test.
TEST_F(LeagueSceneTest, TheLastLeagueKeepsItsTopPlayerAndThePointsGrow) {
    const int last = static_cast<int>(tw.world().resources().LoadAll<LeagueData>("Leagues").size()) - 1;
    tw.world().store().SetInt("CurrentLeague", last);
    tw.world().store().SetInt("LeaguePoint", 100000);
    StartMenu();
    EXPECT_EQ(leagues->GetCurrentLeagueIndex(), last);
    EXPECT_EQ(Points(), 100000);
    EXPECT_FALSE(PopupManager::Instance(tw.world())->IsDisplayingPopup());
    EXPECT_EQ(panel->GetRankScrolling()->GetPlayerRankingUI()->GetRankingText(), "#1");
}

// Ten points do not reach rank 1 in the first league, so the start of the scene leaves league and
// points as saved and announces nothing.
TEST_F(LeagueSceneTest, BelowRankOneNothingMoves) {
    tw.world().store().SetInt("LeaguePoint", 10);
    StartMenu();
    EXPECT_EQ(leagues->GetCurrentLeagueIndex(), 0);
    EXPECT_EQ(Points(), 10);
    EXPECT_FALSE(PopupManager::Instance(tw.world())->IsDisplayingPopup());
}

// An index past the end is read as the last league, and the log names the stored value, the valid
// range and the value used. With four leagues, for example, 99 would be read as 3.
TEST_F(LeagueSceneTest, ASavedLeaguePastTheListPlaysTheLastOne) {
    tw.world().store().SetInt("CurrentLeague", 99);
    StartMenu();
    EXPECT_EQ(leagues->GetCurrentLeague(), leagues->GetLeagues().back());
    EXPECT_TRUE(tw.Logged("\"CurrentLeague\" holds 99, and the leagues are 0 to " +
                          std::to_string(leagues->GetLeagues().size() - 1) + "; reading it as " +
                          std::to_string(leagues->GetLeagues().size() - 1)));
}

// An integer, or a string holding one with an optional sign and blanks around it, decides: 1
// switches the leagues on, 0 and -1 switch them off. A value of another kind, such as 1.5, true,
// "+-1" or "1 0", leaves them on with a warning. A missing key or a file that is not JSON leaves
// them on without this warning.
TEST_F(LeagueSceneTest, TheRemoteSwitch) {
    struct Case {
        const char* file;
        bool enabled;
        bool warned;
    };
    for (const Case c :
         {Case{R"({"Leaderboard": 0})", false, false}, Case{R"({"Leaderboard": "0"})", false, false},
          Case{R"({"Leaderboard": 1})", true, false}, Case{R"({"Leaderboard": "abc"})", true, true},
          Case{R"({"Leaderboard": 1.5})", true, true}, Case{R"({"Leaderboard": true})", true, true},
          Case{R"({"Leaderboard": " 0"})", false, false}, Case{R"({"Leaderboard": "+1"})", true, false},
          Case{R"({"Leaderboard": "\t+0 \n"})", false, false}, Case{R"({"Leaderboard": "-1"})", false, false},
          Case{R"({"Leaderboard": " 1 "})", true, false}, Case{R"({"Leaderboard": "+"})", true, true},
          Case{R"({"Leaderboard": "+-1"})", true, true}, Case{R"({"Leaderboard": "+ 0"})", true, true},
          Case{R"({"Leaderboard": "1 0"})", true, true}, Case{R"({"Leaderboard": "  "})", true, true},
          Case{R"({"Other": 0})", true, false}, Case{"not json", true, false}}) {
        SCOPED_TRACE(c.file);
        // Each case needs its own data folder and a first start, so the fixture's world is left
        // aside. The configuration file must be in place before Tick, and Tick before the scene
        // loads.
        test::TestWorld fresh;
        // The temporary stream closes at the end of the statement, so the file is complete when it
        // is read.
        std::ofstream(fresh.dataDir() / "remote_config.json") << c.file;
        fresh.world().store().SetInt("TutoUseBlocks", 1);
        fresh.world().remoteConfig().Tick();
        ASSERT_TRUE(fresh.LoadScene("Game"));
        fresh.Step();
        EXPECT_EQ(LeagueManager::Instance(fresh.world())->IsSystemEnabled(), c.enabled);
        const PanelButtonUI* button = PreparationView::Instance(fresh.world())->GetLeagueButton();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->IsLocked(), !c.enabled);
        if (!c.enabled) {
            EXPECT_EQ(button->GetLockedText(), "Coming soon");
        }
        // Asks once more only so that the count below can show that a repeated question adds no
        // second warning.
        LeagueManager::Instance(fresh.world())->IsSystemEnabled();
        int warnings = 0;
        for (const auto& line : fresh.logLines()) {
            warnings += line.text.find("\"Leaderboard\" must be an integer") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(warnings, c.warned ? 1 : 0) << "one warning line, however often it is asked";
    }
}

// Mistakes in the league data and the ranking curve are check-content lines.
TEST(LeagueContentTest, MistakesAreContentErrors) {
    // Breaks the data in ways that surface in two places. A bad value inside one league is
    // reported for that league's file, while a clash between two leagues, or between a league and
    // the scene, is reported for the scene.
    const test::ContentCopy content;
    // Order 0 clashes with the bronze league, a top score of 0 is out of range, and 7 weapons are
    // more than the 3 places the scene has.
    content.Edit("Leagues/02_silver.json", [](json& d) {
        d["m_Order"] = 0;
        d["m_MaxScore"] = 0;
        d["m_WinWeaponCount"] = 7;
    });
    content.Edit("scenes/Game.json", [](json& d) {
        // Finds the manager by name. If either name changes in the scene, no curve is replaced and
        // the missing report fails the test.
        for (json& root : d["roots"]) {
            if (root["name"] == "Managers") {
                for (json& child : root["children"]) {
                    if (child["name"] == "LeagueManager") {
                        // The curve climbs to 0.8 at time 0.5 and then drops to 0.4. The reported
                        // 0.515625 is 0.5 + 1/64, just past the peak.
                        test::ContentCopy::Component(child, "LeagueManager")["m_RankingCurve"] =
                            json::array({{{"time", 0}, {"value", 0}, {"inTangent", 0}, {"outTangent", 0}},
                                         {{"time", 0.5}, {"value", 0.8}, {"inTangent", 0}, {"outTangent", 0}},
                                         {{"time", 1}, {"value", 0.4}, {"inTangent", 0}, {"outTangent", 0}}});
                    }
                }
            }
        }
    });
    // The whole list is compared here and for the scene, so an extra line or another order also
    // fails.
    const std::vector<std::string> leagues = content.CheckLines("Leagues/");
    EXPECT_EQ(
        leagues,
        (std::vector<std::string>{"content/Leagues/02_silver.json: m_MaxScore: must be positive, got 0"}));
    const std::vector<std::string> scene = content.CheckLines("scenes/Game.json");
    const std::string file = "content/scenes/Game.json: ";
    EXPECT_EQ(
        scene,
        (std::vector<std::string>{
            file + "the leagues content/Leagues/01_bronze.json and content/Leagues/02_silver.json have the "
                   "same m_Order 0 (one league per order)",
            file + "m_RankingCurve: must not decrease (it falls at 0.515625)",
            file + "m_ShardableSlots: has 3 places, but the chest of content/Leagues/02_silver.json rewards "
                   "7 weapons",
        }));
}

TEST(LeagueContentTest, AnEmptyLeagueFolderIsAContentError) {
    const test::ContentCopy content;
    // Removes the files but keeps the folder, so the check meets an empty folder and not a missing
    // one.
    for (const auto& file : std::filesystem::directory_iterator(content.dir() / "Leagues")) {
        std::filesystem::remove(file.path());
    }
    const std::vector<std::string> lines = content.CheckLines("scenes/Game.json");
    // Guards lines[0] below. Only the first line is checked, so further lines may follow it.
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("the resource folder \"Leagues\" must hold at least one league"),
              std::string::npos)
        << lines[0];
}

}  // namespace
}  // namespace game
