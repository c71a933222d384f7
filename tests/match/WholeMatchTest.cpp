// One whole match through the game's own input: the menu's play button, the fight button of every
// round setup, the chest's open and collect buttons; then the fresh scene with its announcements. The
// store is read back from the file, as the next launch would.
#include <gtest/gtest.h>

#include "core/FSMManager.h"
#include "core/SaveManager.h"
#include "match/GameManager.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/LeagueData.h"
#include "progression/LeagueManager.h"
#include "progression/PopupManager.h"
#include "progression/ShardableData.h"
#include "shop/CurrencyManager.h"
#include "support/TestWorld.h"
#include "ui/ChestOpeningView.h"
#include "ui/EndView.h"
#include "ui/IconLabelUI.h"
#include "ui/InfoPopup.h"
#include "ui/PreparationView.h"
#include "ui/RoundSetupView.h"
#include "ui/ShardableRewardUI.h"

namespace game {
namespace {

class WholeMatchTest : public ::testing::Test {
protected:
    void ClickNode(const platform::Node* _Node) {
        ASSERT_NE(_Node, nullptr);
        ASSERT_TRUE(_Node->activeInHierarchy()) << _Node->name();
        tw.Click(_Node->GetComponent<platform::RectTransform>()->screenRect().center());
    }
    GamePhase Phase() const { return FSMManager::Instance(tw.world())->CurrentPhase(); }
    std::string PopupName() const {
        const platform::Node* content = InfoPopup::Instance(tw.world())->GetContent();
        return content != nullptr ? content->GetComponent<IconLabelUI>()->GetNameText()->text() : "";
    }

    test::TestWorld tw;
};

TEST_F(WholeMatchTest, PlayedToTheChestCollectedAndReloadedWithItsAnnouncements) {
    // A player past the in-match tutorial, one experience point short of level 1 (which unlocks a
    // weapon) and at the top of the first league: this scene start promotes.
    tw.world().store().SetInt("TutoUseBlocks", 1);
    tw.world().store().SetInt("XP", 99);
    tw.world().store().SetInt("LeaguePoint", 1000);
    ASSERT_TRUE(tw.LoadScene("Game"));
    tw.Step();
    ASSERT_EQ(Phase(), GamePhase::PREPARATION);
    PopupManager* popups = PopupManager::Instance(tw.world());
    EXPECT_TRUE(popups->IsDisplayingPopup());
    EXPECT_EQ(PopupName(), "You've Reached the " +
                               LeagueManager::Instance(tw.world())->GetCurrentLeague()->m_LeagueDisplayName +
                               " League!");
    EXPECT_EQ(SaveManager::Instance(tw.world())->GetCurrentLeague(), 1);
    tw.StepSeconds(0.5f);
    ClickNode(InfoPopup::Instance(tw.world())->node()->Find("Panel/Ok"));
    EXPECT_FALSE(popups->IsDisplayingPopup());
    tw.StepSeconds(0.5f);

    ClickNode(PreparationView::Instance(tw.world())->node()->Find("CombatPanel/Play"));
    ASSERT_EQ(Phase(), GamePhase::LOADING);

    // Every round setup is cut short with the fight button; the fights decide themselves.
    for (int frame = 0;
         frame < 60 * 60 * 12 && Phase() != GamePhase::SUCCESS && Phase() != GamePhase::FAILURE; ++frame) {
        if (Phase() == GamePhase::ROUND_SETUP) {
            tw.StepSeconds(0.5f);
            if (Phase() == GamePhase::ROUND_SETUP) {
                ClickNode(RoundSetupView::Instance(tw.world())->GetFightButton()->node());
            }
        } else {
            tw.Step();
        }
    }
    ASSERT_TRUE(Phase() == GamePhase::SUCCESS || Phase() == GamePhase::FAILURE);
    const bool won = Phase() == GamePhase::SUCCESS;
    const LeagueData& league = *LeagueManager::Instance(tw.world())->GetCurrentLeague();
    tw.StepSeconds(0.5f);
    EXPECT_TRUE(EndView::Instance(tw.world())->IsVisible());

    ChestOpeningView* chest = ChestOpeningView::Instance(tw.world());
    ClickNode(chest->node()->Find("Open/Button"));
    tw.StepSeconds(3.0f);
    ASSERT_TRUE(chest->IsCollectShown());
    const std::vector<ShardableRewardUI*> cards = chest->node()->GetComponentsInChildren<ShardableRewardUI>();
    EXPECT_EQ(static_cast<int>(cards.size()), won ? league.m_WinWeaponCount : league.m_LoseWeaponCount);

    // On disk: a second store opened on the file sees the match, its rewards and the shards.
    {
        platform::KeyValueStore disk(tw.dataDir() / "save.db");
        EXPECT_EQ(disk.GetInt("RunCount", -1), 1);
        EXPECT_EQ(disk.GetInt("WinCount", 0), won ? 1 : 0);
        EXPECT_EQ(disk.GetInt("SoftCurrency", -1), won ? league.m_WinSCAmount : league.m_LoseSCAmount);
        EXPECT_EQ(disk.GetInt("Player_Level", -1), 1);
        EXPECT_EQ(disk.GetInt("CurrentLeague", -1), 1);
        EXPECT_EQ(disk.GetInt("LeaguePoint", -1), won ? league.m_WinLeaguePoint : 0);
        int shards = 0;
        for (const ShardableRewardUI* card : cards) {
            shards += disk.GetInt(card->GetShardableData()->m_Key + "_ShardCount", 0);
        }
        EXPECT_EQ(shards, won ? league.m_WinWeaponShardCount : league.m_LoseWeaponShardCount);
    }

    // A Ref, not an address: the fresh scene's manager may take the slot the old one left.
    const platform::Ref<GameManager> before = GameManager::Instance(tw.world());
    ClickNode(chest->node()->Find("Collect/Button"));
    tw.Step();
    EXPECT_FALSE(before) << "the old game scene is gone";
    ASSERT_NE(GameManager::Instance(tw.world()), nullptr) << "a fresh game scene";
    EXPECT_EQ(Phase(), GamePhase::PREPARATION);

    // The new level, then the weapon it unlocks, are announced, each waiting for its OK.
    popups = PopupManager::Instance(tw.world());
    EXPECT_TRUE(popups->IsDisplayingPopup());
    EXPECT_EQ(popups->GetPendingPopupCount(), 2u);
    for (const char* name : {"Level 2", "Saw Launcher"}) {
        EXPECT_EQ(PopupName(), name);
        EXPECT_TRUE(InfoPopup::Instance(tw.world())->node()->Find("Panel/Header")->activeSelf());
        tw.StepSeconds(0.5f);
        ClickNode(InfoPopup::Instance(tw.world())->node()->Find("Panel/Ok"));
    }
    EXPECT_FALSE(popups->IsDisplayingPopup());
}

}  // namespace
}  // namespace game
