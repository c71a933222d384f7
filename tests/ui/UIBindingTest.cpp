/*
 * Checks which screens are shown or hidden as the game moves between phases. The fixture builds
 * the state machine, the binding and four screens, then a log subscribes to the screens' show and
 * hide events. Tests change the phase and compare the log with the exact expected list, so a wrong
 * order or an extra call fails as well as a missing one.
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

// Records the Show and Hide calls each screen announces, in order.
struct ScreenLog {
    std::vector<std::string> calls;
    // Kept beside the log they write to. The handlers capture this, so the log must stay where it
    // is once Watch has been called.
    std::vector<platform::Subscription> subscriptions;

    template <class V>
    void Watch(platform::World& world, const char* name) {
        // The instance is dereferenced unchecked, so the screen must be built before it is
        // watched.
        V& view = *V::Instance(world);
        subscriptions.push_back(
            view.onShow.Subscribe([this, name] { calls.push_back(std::string("show ") + name); }));
        subscriptions.push_back(
            view.onHide.Subscribe([this, name] { calls.push_back(std::string("hide ") + name); }));
    }
};

class UIBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each component gets a node of its own, and all are built before the log subscribes.
        for (const char* type : {"FSMManager", "UIBinding", "PlayerHeaderView", "PreparationView",
                                 "CurrencyView", "UIFeedbacksView"}) {
            ASSERT_NE(tw.Build(std::string(R"({"name": "S", "components": [{"type": ")") + type + R"("}]})"),
                      nullptr);
        }
        log.Watch<PlayerHeaderView>(tw.world(), "header");
        log.Watch<PreparationView>(tw.world(), "preparation");
        log.Watch<CurrencyView>(tw.world(), "currency");
        log.Watch<UIFeedbacksView>(tw.world(), "feedbacks");
    }

    void ChangePhase(GamePhase phase) { FSMManager::Instance(tw.world())->ChangePhase(phase); }

    test::TestWorld tw;
    // Declared after tw, so it is destroyed first and its subscriptions go while the world still
    // exists.
    ScreenLog log;
};

TEST_F(UIBindingTest, StartUpInPreparationHidesThenShowsTheMenu) {
    ChangePhase(GamePhase::PREPARATION);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"hide header", "hide preparation", "show header",
                                                   "show preparation", "show currency", "show feedbacks"}));
    EXPECT_TRUE(PlayerHeaderView::Instance(tw.world())->IsVisible());
    EXPECT_TRUE(PreparationView::Instance(tw.world())->IsVisible());
    EXPECT_TRUE(CurrencyView::Instance(tw.world())->IsVisible());
    EXPECT_TRUE(UIFeedbacksView::Instance(tw.world())->IsVisible());
}

TEST_F(UIBindingTest, LeavingPreparationHidesOnlyTheMenuScreens) {
    ChangePhase(GamePhase::PREPARATION);
    // Drops the calls made on entering the menu, leaving only those of the next change.
    log.calls.clear();
    ChangePhase(GamePhase::LOADING);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"hide header", "hide preparation"}));
    EXPECT_FALSE(PreparationView::Instance(tw.world())->IsVisible());
    EXPECT_TRUE(CurrencyView::Instance(tw.world())->IsVisible());
}

TEST_F(UIBindingTest, RoundSetupFromLoadingShowsTheCurrenciesAndLeavesTheMenuAlone) {
    ChangePhase(GamePhase::LOADING);
    log.calls.clear();
    ChangePhase(GamePhase::ROUND_SETUP);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"show currency", "show feedbacks"}));
    EXPECT_FALSE(PlayerHeaderView::Instance(tw.world())->IsVisible());
    EXPECT_FALSE(PreparationView::Instance(tw.world())->IsVisible());
    EXPECT_TRUE(CurrencyView::Instance(tw.world())->IsVisible());

    log.calls.clear();
    // The currency screens are already up, and none of these phases may announce a show or a hide
    // again.
    for (GamePhase phase : {GamePhase::ROUND_FIGHT, GamePhase::ROUND_ENDING, GamePhase::SUCCESS}) {
        ChangePhase(phase);
    }
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(UIBindingTest, ADestroyedBindingNoLongerListens) {
    // The screens and the state machine stay alive, so an empty log shows that it was the binding
    // that drove the screens.
    platform::Destroy(UIBinding::Instance(tw.world())->node());
    tw.Step();
    ChangePhase(GamePhase::PREPARATION);
    EXPECT_TRUE(log.calls.empty());
}

}  // namespace
}  // namespace game
