// Balances on the shipped Game scene: the save store behind the stored currencies, the coins in memory,
// the texts of the currency view and the change events.
#include <gtest/gtest.h>

#include <vector>

#include "core/FSMManager.h"
#include "core/SaveManager.h"
#include "platform/scene/Node.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/RectTransform.h"
#include "shop/CurrencyLine.h"
#include "shop/CurrencyManager.h"
#include "shop/CurrencyView.h"
#include "shop/TextUIFeedback.h"
#include "shop/UIFeedbacksView.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// Checks that a balance change reaches every place that depends on it. SetUp loads the scene, runs
// a frame, then subscribes to the manager, so the event list starts without anything raised during
// loading. Tests then earn, spend or reset through the manager and compare its balance with the
// save store, the text in the currency view and the recorded events. Some write through
// SaveManager first, to set a starting balance without going through the manager. The last two
// follow the animated feedback, which lives under the container of UIFeedbacksView.
class CurrencyManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // scene or a manager.
        ASSERT_TRUE(tw.LoadScene("Game"));
        tw.Step();
        manager = CurrencyManager::Instance(tw.world());
        ASSERT_NE(manager, nullptr);
        subscription =
            manager->onCurrencyChanged.Subscribe([this](GameCurrencyType t) { events.push_back(t); });
    }
    // Counts the currency lines now under the feedback container; a line leaves the count once its
    // flight is over.
    size_t FlyingLines() const {
        return UIFeedbacksView::Instance(tw.world())
            ->GetContainer()
            ->node()
            ->GetComponentsInChildren<CurrencyLine>()
            .size();
    }

    test::TestWorld tw;
    CurrencyManager* manager = nullptr;
    std::vector<GameCurrencyType> events;
    // Declared last and so destroyed first, before the event list its handler writes to and before
    // the world.
    platform::Subscription subscription;
};

TEST_F(CurrencyManagerTest, StoredBalancesStopAtTheLargestIntAndReadMax) {
    // Two below the largest int, so earning 5 would overflow without the clamp.
    SaveManager::Instance(tw.world())->SetCurrency("SoftCurrency", 2147483645);
    manager->EarnCurrency(GameCurrencyType::Soft, 5);
    EXPECT_EQ(SaveManager::Instance(tw.world())->GetCurrency("SoftCurrency"), 2147483647);
    EXPECT_EQ(CurrencyView::Instance(tw.world())->GetSC(), "Max");
    EXPECT_EQ(events, std::vector<GameCurrencyType>{GameCurrencyType::Soft});
    EXPECT_EQ(FlyingLines(), 0u) << "no animation was asked for";

    // League points: experience would be spent on player levels at once.
    manager->EarnCurrency(GameCurrencyType::LeaguePoint, 2147483647);
    // The second call starts from a full balance, where adding anything at all would wrap.
    manager->EarnCurrency(GameCurrencyType::LeaguePoint, 2147483647);
    EXPECT_EQ(manager->GetCurrency(GameCurrencyType::LeaguePoint), 2147483647);
    // The coins too stop at the end of the range rather than wrap round.
    manager->EarnCurrency(GameCurrencyType::InLevel, 2147483647);
    // The coins start above zero, so adding the largest int to them must be clamped as well.
    EXPECT_EQ(manager->GetCurrency(GameCurrencyType::InLevel), 2147483647);
}

TEST_F(CurrencyManagerTest, SpendingMoreThanTheBalanceGoesNegative) {
    const int coins = manager->GetCurrency(GameCurrencyType::InLevel);
    // Spending does not check the balance: a caller that must not go below zero has to ask
    // HasCurrency first.
    manager->SpendCurrency(GameCurrencyType::InLevel, coins + 70);
    EXPECT_EQ(manager->GetCurrency(GameCurrencyType::InLevel), -70);
    EXPECT_EQ(CurrencyView::Instance(tw.world())->GetILC(), "-70");
    manager->SpendCurrency(GameCurrencyType::LeaguePoint, 10);
    EXPECT_EQ(SaveManager::Instance(tw.world())->GetCurrency("LeaguePoint"), -10);
    // With -10 stored, even a price of 0 is not covered, as -10 is less than 0.
    EXPECT_FALSE(manager->HasCurrency(GameCurrencyType::LeaguePoint, 0));
}

TEST_F(CurrencyManagerTest, HasCurrencyCountsAnAbsentKeyAsZero) {
    EXPECT_TRUE(manager->HasCurrency(GameCurrencyType::XP, 0));
    EXPECT_FALSE(manager->HasCurrency(GameCurrencyType::XP, 1));
    // A value without an icon gives null, so callers have to be ready for that.
    EXPECT_EQ(manager->GetCurrencyIcon(static_cast<GameCurrencyType>(7)), nullptr);
    EXPECT_NE(manager->GetCurrencyIcon(GameCurrencyType::InLevel), nullptr);
}

TEST_F(CurrencyManagerTest, ResetsZeroExperienceLeaguePointsAndCoinsButNeverGems) {
    SaveManager::Instance(tw.world())->SetCurrency("XP", 40);
    SaveManager::Instance(tw.world())->SetCurrency("SoftCurrency", 12);
    manager->ResetCurrency(GameCurrencyType::XP);
    EXPECT_EQ(manager->GetCurrency(GameCurrencyType::XP), 0);
    EXPECT_EQ(events.size(), 2u) << "a positive balance is spent, then the reset is announced";

    events.clear();
    manager->ResetCurrency(GameCurrencyType::LeaguePoint);
    // The balance is already zero, so there is nothing to spend and only the reset itself is
    // announced.
    EXPECT_EQ(events, std::vector<GameCurrencyType>{GameCurrencyType::LeaguePoint});
    EXPECT_FALSE(tw.world().store().HasKey("LeaguePoint")) << "nothing stored for a zero balance";

    events.clear();
    manager->ResetCurrency(GameCurrencyType::Soft);
    // A reset request for gems leaves the stored 12 untouched.
    EXPECT_EQ(manager->GetCurrency(GameCurrencyType::Soft), 12);

    events.clear();
    manager->ResetCurrency(GameCurrencyType::InLevel);
    EXPECT_EQ(manager->GetCurrency(GameCurrencyType::InLevel), 0);
    // One event although the coins started above zero, unlike the two for experience: this reset
    // does not announce a separate spend.
    EXPECT_EQ(events, std::vector<GameCurrencyType>{GameCurrencyType::InLevel});
    EXPECT_EQ(CurrencyView::Instance(tw.world())->GetILC(), "0");
}

TEST_F(CurrencyManagerTest, TheCoinBalanceShowsOnlyDuringRoundSetupAndTheGemsNotInAMatch) {
    CurrencyView* view = CurrencyView::Instance(tw.world());
    EXPECT_TRUE(view->IsILCEnabled());
    EXPECT_FALSE(view->IsSCEnabled());
    EXPECT_EQ(view->GetILC(), "250");
    FSMManager::Instance(tw.world())->ChangePhase(GamePhase::ROUND_FIGHT);
    tw.Step();
    EXPECT_FALSE(view->IsILCEnabled());
}

TEST_F(CurrencyManagerTest, ARewardFliesFromItsWorldPointToTheLandingPointOnRealTime) {
    tw.world().time().SetScale(0.0f);  // feedback plays through a pause
    const platform::Vec3 from{-6.0f, 2.0f, 0.0f};
    // The first flag asks for the flight, the second says that the point is in world space; the
    // later call passes false there to give a screen point.
    manager->EarnCurrency(GameCurrencyType::InLevel, 25, true, true, from);
    EXPECT_EQ(manager->GetCurrency(GameCurrencyType::InLevel), 275)
        << "the balance changes before the flight";
    auto lines = UIFeedbacksView::Instance(tw.world())
                     ->GetContainer()
                     ->node()
                     ->GetComponentsInChildren<CurrencyLine>();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->GetCountText()->text(), "25");
    // The line lives in screen space, so the world point is projected before comparing.
    const platform::Vec2 start = tw.ScreenOf(from);
    EXPECT_NEAR(lines[0]->node()->position().x, start.x, 1.0f);
    EXPECT_NEAR(lines[0]->node()->position().y, start.y, 1.0f);
    // The line is still in the air after 0.4 seconds and gone by 1.0, although scaled time stands
    // still.
    tw.StepSeconds(0.4f);
    ASSERT_EQ(FlyingLines(), 1u);
    tw.StepSeconds(0.6f);
    EXPECT_EQ(FlyingLines(), 0u);

    // From a screen point, as given.
    manager->EarnCurrency(GameCurrencyType::Soft, 3, true, false, {100.0f, 200.0f, 0.0f});
    lines = UIFeedbacksView::Instance(tw.world())
                ->GetContainer()
                ->node()
                ->GetComponentsInChildren<CurrencyLine>();
    // The count fell to zero above, so this single line belongs to the second reward.
    ASSERT_EQ(lines.size(), 1u);
    // (The first step of the flight has already run, a frame's worth along its curve.)
    EXPECT_NEAR(lines[0]->node()->position().x, 100.0f, 2.0f);
    EXPECT_NEAR(lines[0]->node()->position().y, 200.0f, 2.0f);
}

TEST_F(CurrencyManagerTest, AFloatingTextMovesByItsOffsetInThePlaneAndGoes) {
    UIFeedbacksView::Instance(tw.world())->PlayTextFeedback("Locked", {300.0f, 400.0f, 7.0f});
    auto texts = UIFeedbacksView::Instance(tw.world())
                     ->GetContainer()
                     ->node()
                     ->GetComponentsInChildren<TextUIFeedback>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->GetText()->text(), "Locked");
    // The reference turns false once the feedback is destroyed, which is what ends the loop below.
    platform::Ref<TextUIFeedback> text = texts[0];
    platform::Vec3 last;
    while (text) {
        // Read before each step, because after the final one there is no node left to ask; last
        // therefore keeps the final position seen.
        last = text->node()->position();
        tw.Step();
    }
    EXPECT_NEAR(last.x, 300.0f, 1.0f);
    // The text rises by 160, from 400 to 560, while x stays at 300.
    EXPECT_NEAR(last.y, 560.0f, 1.0f);
    EXPECT_NEAR(last.z, 0.0f, 0.1f) << "the depth of the offset is ignored";
}

}  // namespace
}  // namespace game
