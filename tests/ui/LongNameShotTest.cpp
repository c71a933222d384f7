// The longest name the game accepts, of its widest letter, on every label that shows the player's name:
// the menu's name field, the league board, the matchmaking card, the fight HUD and the end screen's board,
// drawn offscreen at 540x960. Set RR_SHOT_DIR to a folder to keep the pictures (long_name_*.png).
#include <gtest/gtest.h>

#include <string>

#include "core/FSMManager.h"
#include "match/GameManager.h"
#include "platform/render/Rect.h"
#include "platform/scene/Node.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "core/SaveManager.h"
#include "support/SceneShot.h"
#include "support/TestWorld.h"
#include "ui/EndView.h"
#include "ui/LeagueRankScrolling.h"
#include "ui/LeagueRankingUI.h"
#include "ui/PanelUI_Combat.h"
#include "ui/PreparationView.h"

namespace game {
namespace {

// Sixteen characters, the name field's limit, of the widest capital.
const std::string c_LongName(16, 'W');

class LongNameShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        tw.world().store().SetInt(std::string(SaveManager::c_TutoPrefixSaveKey) + "UseBlocks", 1);
        tw.world().store().SetString(SaveManager::c_PlayerPseudoKey, c_LongName);
        tw.world().store().SetInt("LeaguePoint", 40);
        ASSERT_TRUE(tw.LoadScene("Game"));
        tw.StepSeconds(0.5f);
        ASSERT_EQ(FSMManager::Instance(tw.world())->CurrentPhase(), GamePhase::PREPARATION);
    }

    void Tap(const char* _Path) {
        platform::Node* node = tw.scene().Find(_Path);
        ASSERT_NE(node, nullptr) << _Path;
        const platform::Vec2 at = node->GetComponent<platform::RectTransform>()->screenRect().center();
        tw.PointerDown(at);
        tw.Step();
        tw.PointerUp(at);
        tw.Step();
    }

    // Draws the frame, then holds the label's text to its rectangle at a readable size.
    void ExpectNameFits(const char* _Shot, const platform::Text* _Label) {
        test::SceneShot(tw, _Shot);
        ASSERT_NE(_Label, nullptr) << _Shot;
        EXPECT_EQ(_Label->text(), c_LongName) << _Shot;
        const platform::Rect box = _Label->rectTransform()->screenRect();
        EXPECT_GT(_Label->drawnSize().x, 0.0f) << _Shot;
        EXPECT_LE(_Label->drawnSize().x, box.width + 0.5f) << _Shot;
        EXPECT_LE(_Label->drawnSize().y, box.height + 0.5f) << _Shot;
        // Nothing below 12 pixels on a 540x960 screen.
        EXPECT_GE(_Label->drawnPixelSize(), 12) << _Shot;
    }
    static const platform::Text* PseudoOf(const LeagueRankingUI* _Row) {
        return _Row != nullptr ? _Row->node()->Find("Pseudo")->GetComponent<platform::Text>() : nullptr;
    }
    const platform::Text* Label(const char* _Path) {
        platform::Node* node = tw.scene().Find(_Path);
        return node != nullptr ? node->GetComponent<platform::Text>() : nullptr;
    }

    test::TestWorld tw;
};

TEST_F(LongNameShotTest, TheLongestNameFitsEveryLabelThatShowsIt) {
    const PanelUI_Combat* combat = PreparationView::Instance(tw.world())->GetCombatPanel();
    ASSERT_EQ(combat->GetCharacterLimit(), static_cast<int>(c_LongName.size()));
    ExpectNameFits("long_name_menu.png", Label("Canvas/PreparationView/CombatPanel/Name/Label"));

    Tap("Canvas/PreparationView/TabBar/LeagueButton");
    tw.StepSeconds(0.5f);
    const platform::Node* league = tw.scene().Find("Canvas/PreparationView/LeaguePanel");
    ExpectNameFits("long_name_league.png",
                   PseudoOf(league->GetComponentInChildren<LeagueRankScrolling>()->GetPlayerRankingUI()));

    Tap("Canvas/PreparationView/TabBar/CombatButton");
    tw.StepSeconds(0.5f);
    Tap("Canvas/PreparationView/CombatPanel/Play");
    tw.StepSeconds(1.0f);
    ExpectNameFits("long_name_matchmaking.png", Label("Canvas/LoadingView/PlayerCard/Info/Pseudo"));

    for (int frame = 0;
         frame < 1200 && FSMManager::Instance(tw.world())->CurrentPhase() != GamePhase::ROUND_SETUP;
         ++frame) {
        tw.Step();
    }
    ASSERT_EQ(FSMManager::Instance(tw.world())->CurrentPhase(), GamePhase::ROUND_SETUP);
    tw.StepSeconds(0.5f);
    ExpectNameFits("long_name_fight_hud.png", Label("Canvas/FightHUD/TruckView/Player/Pseudo"));

    FSMManager::Instance(tw.world())->ChangePhase(GamePhase::FAILURE);
    tw.StepSeconds(1.4f);
    ExpectNameFits("long_name_end.png",
                   PseudoOf(EndView::Instance(tw.world())->GetRankScrolling()->GetPlayerRankingUI()));
}

}  // namespace
}  // namespace game
