/*
 * Checks which screens are shown and hidden when the game phase changes, and in which order. Each
 * manager and screen is built as its own small document, and they are reached through Instance
 * rather than through wired fields. A test changes the phase on FSMManager, UIBinding reacts by
 * calling the screens, and the log collects what the screen classes announce. Several tests clear
 * the log after reaching a starting phase, so that only the next change is compared.
 */
#include "ui/UIBinding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FSMManager.h"
#include "shop/CurrencyView.h"
#include "shop/UIFeedbacksView.h"
#include "support/TestWorld.h"
#include "ui/PlayerHeaderView.h"
#include "ui/PreparationView.h"

namespace game {
namespace {

// Records the Show and Hide calls each screen class announces, in order.
struct ScreenLog {
    std::vector<std::string> calls;
    // The callbacks capture the address of this log, so it must stay in place while the
    // subscriptions are held.
    std::vector<platform::Subscription> subscriptions;

    // The events belong to the class V, not to one screen. The callbacks keep the name as a bare
    // pointer, so it has to outlive them, as string literals do.
    template <class V>
    void Watch(const char* name) {
        subscriptions.push_back(
            V::onShow.Subscribe([this, name] { calls.push_back(std::string("show ") + name); }));
        subscriptions.push_back(
            V::onHide.Subscribe([this, name] { calls.push_back(std::string("hide ") + name); }));
    }
};

class UIBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* type : {"FSMManager", "UIBinding", "PlayerHeaderView", "PreparationView",
                                 "CurrencyView", "UIFeedbacksView"}) {
            ASSERT_NE(tw.Build(std::string(R"({"name": "S", "components": [{"type": ")") + type + R"("}]})"),
                      nullptr);
        }
        // Watching starts after all nodes are built, so the log begins with the first phase
        // change.
        log.Watch<PlayerHeaderView>("header");
        log.Watch<PreparationView>("preparation");
        log.Watch<CurrencyView>("currency");
        log.Watch<UIFeedbacksView>("feedbacks");
    }

    void ChangePhase(GamePhase phase) { FSMManager::Instance()->ChangePhase(phase); }

    test::TestWorld tw;
    ScreenLog log;
};

TEST_F(UIBindingTest, StartUpInPreparationHidesThenShowsTheMenu) {
    ChangePhase(GamePhase::PREPARATION);
    // The two hides come first even though nothing is visible yet, because a screen announces a
    // Hide call when there is nothing to fade as well.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"hide header", "hide preparation", "show header",
                                                   "show preparation", "show currency", "show feedbacks"}));
    EXPECT_TRUE(PlayerHeaderView::Instance()->IsVisible());
    EXPECT_TRUE(PreparationView::Instance()->IsVisible());
    EXPECT_TRUE(CurrencyView::Instance()->IsVisible());
    EXPECT_TRUE(UIFeedbacksView::Instance()->IsVisible());
}

TEST_F(UIBindingTest, LeavingPreparationHidesOnlyTheMenuScreens) {
    ChangePhase(GamePhase::PREPARATION);
    log.calls.clear();
    ChangePhase(GamePhase::LOADING);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"hide header", "hide preparation"}));
    EXPECT_FALSE(PreparationView::Instance()->IsVisible());
    EXPECT_TRUE(CurrencyView::Instance()->IsVisible());
}

// PREPARATION is never entered here, so the header and the menu were never shown and must get no
// call at all.
TEST_F(UIBindingTest, RoundSetupFromLoadingShowsTheCurrenciesAndLeavesTheMenuAlone) {
    ChangePhase(GamePhase::LOADING);
    log.calls.clear();
    ChangePhase(GamePhase::ROUND_SETUP);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"show currency", "show feedbacks"}));
    EXPECT_FALSE(PlayerHeaderView::Instance()->IsVisible());
    EXPECT_FALSE(PreparationView::Instance()->IsVisible());
    EXPECT_TRUE(CurrencyView::Instance()->IsVisible());

    log.calls.clear();
    // The currencies shown at round setup stay up through these phases without being shown again.
    for (GamePhase phase : {GamePhase::ROUND_FIGHT, GamePhase::ROUND_ENDING, GamePhase::SUCCESS}) {
        ChangePhase(phase);
    }
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(UIBindingTest, ADestroyedBindingNoLongerListens) {
    platform::Destroy(UIBinding::Instance()->node());
    // The step gives the destruction a frame to complete before the phase changes.
    tw.Step();
    ChangePhase(GamePhase::PREPARATION);
    EXPECT_TRUE(log.calls.empty());
}

}  // namespace
}  // namespace game
