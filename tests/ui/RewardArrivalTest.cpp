// The menu built after a match: its counters start from what the header showed before the match and
// tick up to the stored balances as the gains fly in. Set RR_SHOT_DIR to keep reward_arrival.png.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FSMManager.h"
#include "platform/scene/Node.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "progression/PopupManager.h"
#include "core/SaveManager.h"
#include "shop/CurrencyLine.h"
#include "shop/CurrencyManager.h"
#include "shop/CurrencyStr.h"
#include "shop/CurrencyView.h"
#include "shop/ShownBalances.h"
#include "shop/UIFeedbacksView.h"
#include "support/SceneShot.h"
#include "support/TestWorld.h"
#include "ui/InfoPopup.h"
#include "ui/PlayerHeaderView.h"
#include "ui/RewardArrival.h"

namespace game {
namespace {

class RewardArrivalTest : public ::testing::Test {
protected:
    void SetUp() override {
        tw.world().store().SetInt(std::string(SaveManager::c_TutoPrefixSaveKey) + "UseBlocks", 1);
        tw.world().store().SetInt("SoftCurrency", 100);
        ASSERT_TRUE(tw.LoadScene("Game"));
        tw.StepSeconds(0.5f);
        ASSERT_EQ(FSMManager::Instance(tw.world())->CurrentPhase(), GamePhase::PREPARATION);
    }

    // What a won match stores before the scene is reloaded: gems, and experience enough for a level.
    void PayAndReload(int _Soft, int _Level, int _XP) {
        SaveManager* save = SaveManager::Instance(tw.world());
        save->SetCurrency(CurrencyManager::GetSaveKey(GameCurrencyType::Soft), _Soft);
        save->SetCurrency(CurrencyManager::GetSaveKey(GameCurrencyType::XP), _XP);
        save->SetPlayerLevel(_Level);
        ASSERT_TRUE(tw.LoadScene("Game"));
        arrival = tw.scene().FindObjectOfType<RewardArrival>();
        ASSERT_NE(arrival, nullptr);
        levels = arrival->onLevelShown.Subscribe([this](int _Level) { shownLevels.push_back(_Level); });
        popups = PopupManager::Instance(tw.world())
                     ->onPopupDisplay.Subscribe([this](PopupType _Type, bool _Displayed, bool) {
                         if (_Displayed) {
                             shownPopups.push_back(_Type);
                         }
                     });
        tw.Step(1);
    }

    // The player's OK on every announcement, the counters waiting meanwhile.
    void CloseAnnouncements() {
        for (int i = 0; i < 5 && PopupManager::Instance(tw.world())->GetPendingPopupCount() > 0; ++i) {
            tw.StepSeconds(0.5f);
            EXPECT_TRUE(arrival->IsPlaying());
            EXPECT_EQ(Flying(), 0u);
            InfoPopup::Instance(tw.world())->OnOkButton();
            tw.StepSeconds(0.3f);
        }
        ASSERT_EQ(PopupManager::Instance(tw.world())->GetPendingPopupCount(), 0u);
    }

    std::string Gems() const { return CurrencyView::Instance(tw.world())->GetSC(); }
    std::string Level() const { return PlayerHeaderView::Instance(tw.world())->GetLevelText()->text(); }
    std::string Progress() const { return PlayerHeaderView::Instance(tw.world())->GetProgressText()->text(); }
    // Gains in flight, drawn in the feedback layer.
    size_t Flying() const {
        auto* layer = UIFeedbacksView::Instance(tw.world())->GetContainer()->node();
        return layer->GetComponentsInChildren<CurrencyLine>().size();
    }

    test::TestWorld tw;
    RewardArrival* arrival = nullptr;
    std::vector<int> shownLevels;
    std::vector<PopupType> shownPopups;
    platform::Subscription levels;
    platform::Subscription popups;
};

TEST_F(RewardArrivalTest, CountersStartFromBeforeTheMatchAndEndAtTheBalances) {
    // Level 0 needs 100 experience: 130 earned is level 1 with 30 of 150.
    PayAndReload(160, 1, 30);
    // The new level is announced before the weapon it unlocks; the counters wait for both.
    ASSERT_GE(shownPopups.size(), 1u);
    EXPECT_EQ(shownPopups[0], PopupType::LEVEL_UP);
    tw.StepSeconds(1.0f);
    test::SceneShot(tw, "level_up.png");
    CloseAnnouncements();
    EXPECT_EQ(shownPopups, (std::vector<PopupType>{PopupType::LEVEL_UP, PopupType::NEW_SHARDABLE}));
    EXPECT_TRUE(arrival->IsPlaying());
    EXPECT_EQ(Gems(), CurrencyStr::Format(100));
    EXPECT_EQ(Level(), "1");
    EXPECT_EQ(Progress(), "0/100");
    // The store has the true balances from the start.
    EXPECT_EQ(CurrencyManager::Instance(tw.world())->GetCurrency(GameCurrencyType::Soft), 160);

    tw.StepSeconds(0.4f);
    EXPECT_EQ(Flying(), 2u);
    EXPECT_EQ(Gems(), CurrencyStr::Format(100));
    test::SceneShot(tw, "reward_arrival.png");

    tw.StepSeconds(2.0f);
    EXPECT_FALSE(arrival->IsPlaying());
    EXPECT_EQ(Flying(), 0u);
    EXPECT_EQ(Gems(), CurrencyStr::Format(160));
    EXPECT_EQ(Level(), "2");
    EXPECT_EQ(Progress(), "30/150");
    EXPECT_EQ(shownLevels, std::vector<int>{1});
    const auto& shown = tw.world().Extension<ShownBalances>().Get();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->soft, 160);
    EXPECT_EQ(shown->level, 1);
    EXPECT_EQ(shown->xp, 30);
}

// Mid-way the bar has filled to its end and started again from 0 of the new level's goal.
TEST_F(RewardArrivalTest, TheBarFillsThenRestartsAtTheNewLevel) {
    PayAndReload(100, 1, 30);
    CloseAnnouncements();
    EXPECT_EQ(Gems(), CurrencyStr::Format(100));
    std::vector<std::string> seen;
    for (int frame = 0; frame < 200 && arrival->IsPlaying(); ++frame) {
        tw.Step(1);
        if (seen.empty() || seen.back() != Level() + " " + Progress()) {
            seen.push_back(Level() + " " + Progress());
        }
    }
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.back(), "2 30/150");
    bool restarted = false;
    for (size_t i = 1; i < seen.size(); ++i) {
        restarted = restarted || (seen[i - 1].rfind("1 ", 0) == 0 && seen[i].rfind("2 ", 0) == 0);
    }
    EXPECT_TRUE(restarted);
}

// A spend in the menu while the counters tick shows the true balances at once; a menu with nothing
// gained (the first one, or one after a spend) plays nothing.
TEST_F(RewardArrivalTest, AChangeInTheMenuShowsTheBalancesAtOnce) {
    PayAndReload(160, 0, 50);
    tw.StepSeconds(0.5f);
    CurrencyManager::Instance(tw.world())->SpendCurrency(GameCurrencyType::Soft, 10);
    tw.Step(1);
    EXPECT_FALSE(arrival->IsPlaying());
    EXPECT_EQ(Gems(), CurrencyStr::Format(150));
    EXPECT_EQ(Progress(), "50/100");

    ASSERT_TRUE(tw.LoadScene("Game"));
    tw.Step(1);
    EXPECT_FALSE(tw.scene().FindObjectOfType<RewardArrival>()->IsPlaying());
    EXPECT_EQ(Gems(), CurrencyStr::Format(150));
}

}  // namespace
}  // namespace game
