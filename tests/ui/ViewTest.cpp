/*
 * Checks how a View fades in and out, using an empty probe screen built from JSON in a fresh world
 * for each test. The tests call Show and Hide, step the world's clock, and compare the
 * CanvasGroup's alpha and input flags, the node's active state and the counted events. Several of
 * them interrupt one fade with the opposite call, where the number of finished transitions depends
 * on which fade was cut short.
 */
#include "ui/View.h"

#include <gtest/gtest.h>

#include "platform/scene/ClassRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "support/TestWorld.h"

namespace game {

// A screen with nothing of its own, to watch the base class fade.
class FadeProbeView final : public View<FadeProbeView> {};
// Ties the class to the type name that the JSON in these tests uses to build it.
RR_REGISTER_COMPONENT(FadeProbeView);

namespace {

// Counts what the screen raises while a test runs.
struct ViewEvents {
    int shown = 0;
    int hidden = 0;
    int finished = 0;
    platform::Subscription s1;
    platform::Subscription s2;
    platform::Subscription s3;

    // The callbacks capture this, so the object has to stay at the same address for as long as its
    // subscriptions can fire; don't copy or move it after this call.
    void Watch(FadeProbeView& view) {
        s1 = view.onShow.Subscribe([this] { ++shown; });
        s2 = view.onHide.Subscribe([this] { ++hidden; });
        s3 = view.onTransitionFinished.Subscribe([this] { ++finished; });
    }
};

class ViewTest : public ::testing::Test {
protected:
    // Subscribes only after the build, so the counters start at 0 whatever the screen raises while
    // it is being set up. If the assertion fails, GoogleTest skips the test body, which would
    // otherwise use null pointers.
    void SetUp() override {
        // Authored on and opaque: the screen must still start hidden.
        node = tw.Build(R"({"name": "Screen", "active": true, "components": [
            {"type": "FadeProbeView", "m_FadeInDuration": 0.3, "m_FadeOutDuration": 0.3, "m_Group": ":CanvasGroup"},
            {"type": "CanvasGroup", "m_Alpha": 1, "m_Interactable": true, "m_BlocksRaycasts": true}]})");
        ASSERT_NE(node, nullptr);
        view = node->GetComponent<FadeProbeView>();
        events.Watch(*view);
        group = node->GetComponent<platform::CanvasGroup>();
    }

    // Hidden means all of this at once: not visible, node off, fully transparent, and neither
    // interactable nor blocking raycasts.
    void ExpectHidden() {
        EXPECT_FALSE(view->IsVisible());
        EXPECT_FALSE(node->activeSelf());
        EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
        EXPECT_FALSE(group->interactable());
        EXPECT_FALSE(group->blocksRaycasts());
    }

    // Members are destroyed in reverse order, so the subscriptions in events go before the world
    // that holds the screen. The pointers below own nothing.
    test::TestWorld tw;
    ViewEvents events;
    platform::Node* node = nullptr;
    FadeProbeView* view = nullptr;
    platform::CanvasGroup* group = nullptr;
};

TEST_F(ViewTest, StartsHiddenWhateverTheSceneSays) {
    ExpectHidden();
}

TEST_F(ViewTest, ShowFadesInTakingInputAtOnce) {
    view->Show();
    EXPECT_TRUE(view->IsVisible());
    EXPECT_TRUE(node->activeSelf());
    EXPECT_TRUE(group->interactable());
    EXPECT_TRUE(group->blocksRaycasts());
    EXPECT_EQ(events.shown, 1);

    // Half of the 0.3 s fade: a linear one would be near 0.5, and the bounds accept some easing
    // and frame rounding. The next step brings the total to 0.4 s, past the end.
    tw.StepSeconds(0.15f);
    EXPECT_GT(group->alpha(), 0.3f);
    EXPECT_LT(group->alpha(), 0.8f);
    EXPECT_EQ(events.finished, 0);

    tw.StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(events.finished, 1);
    EXPECT_EQ(view->sequenceCount(), 0u);

    // Already visible: no second fade, but the call is still announced.
    view->Show();
    EXPECT_EQ(view->sequenceCount(), 0u);
    EXPECT_EQ(events.shown, 2);
    tw.StepSeconds(0.5f);
    EXPECT_EQ(events.finished, 1);
}

TEST_F(ViewTest, HideFadesOutWithoutInputThenSwitchesOff) {
    view->Show();
    tw.StepSeconds(0.5f);
    view->Hide();
    EXPECT_EQ(events.hidden, 1);
    // Input goes at once, but the node has to stay active until the fade is over, or there would
    // be nothing left to see fading.
    EXPECT_FALSE(group->interactable());
    EXPECT_TRUE(node->activeSelf());
    tw.StepSeconds(0.15f);
    EXPECT_GT(group->alpha(), 0.2f);
    EXPECT_LT(group->alpha(), 0.7f);
    tw.StepSeconds(0.25f);
    ExpectHidden();
    // One for the fade-in and one for the fade-out.
    EXPECT_EQ(events.finished, 2);

    // Already hidden: nothing to fade, but the call is still announced.
    view->Hide();
    EXPECT_EQ(events.hidden, 2);
    EXPECT_EQ(view->sequenceCount(), 0u);
}

TEST_F(ViewTest, HideRightAfterShowEndsHiddenWithOneTransition) {
    view->Show();
    view->Hide();
    tw.StepSeconds(1.0f);
    ExpectHidden();
    // The fade-in that Hide cut off doesn't report an end; only the fade-out does.
    EXPECT_EQ(events.finished, 1);
    EXPECT_EQ(view->sequenceCount(), 0u);
}

TEST_F(ViewTest, HideAFewFramesIntoTheFadeInAlsoEndsWithOneTransition) {
    view->Show();
    tw.Step(5);
    view->Hide();
    tw.StepSeconds(1.0f);
    ExpectHidden();
    EXPECT_EQ(events.finished, 1);
}

TEST_F(ViewTest, ShowDuringTheFadeOutStaysOnAndFinishesBothFades) {
    view->Show();
    tw.StepSeconds(0.5f);
    // Drops the count from the opening fade, so that only the interrupted fade-out and the new
    // fade-in are counted.
    events.finished = 0;
    view->Hide();
    tw.Step(3);
    view->Show();
    EXPECT_TRUE(group->interactable());
    tw.StepSeconds(1.0f);
    EXPECT_TRUE(view->IsVisible());
    EXPECT_TRUE(node->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->interactable());
    // Unlike a fade-in cut by Hide, a fade-out cut by Show still reports its end, which makes two.
    EXPECT_EQ(events.finished, 2);
}

TEST_F(ViewTest, FadesWhileTheGameIsPaused) {
    // With a time scale of 0, scaled time stands still, so the fades can only end if they run on
    // unscaled time.
    tw.world().time().SetScale(0.0f);
    view->Show();
    tw.StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(events.finished, 1);
    view->Hide();
    tw.StepSeconds(0.4f);
    ExpectHidden();
    EXPECT_EQ(events.finished, 2);
}

TEST_F(ViewTest, ZeroLengthFadeEndsOnTheNextFrame) {
    platform::Node* instant = tw.Build(R"({"name": "Instant", "components": [
        {"type": "FadeProbeView", "m_FadeInDuration": 0, "m_FadeOutDuration": 0, "m_Group": ":CanvasGroup"},
        {"type": "CanvasGroup"}]})");
    auto* instantView = instant->GetComponent<FadeProbeView>();
    auto* instantGroup = instant->GetComponent<platform::CanvasGroup>();
    ViewEvents instantEvents;
    instantEvents.Watch(*instantView);
    instantView->Show();
    // Alpha is already 1 before any frame has run, while the finished event needs one step.
    EXPECT_FLOAT_EQ(instantGroup->alpha(), 1.0f);
    tw.Step();
    EXPECT_EQ(instantEvents.finished, 1);
    instantView->Hide();
    tw.Step();
    EXPECT_FALSE(instant->activeSelf());
    EXPECT_EQ(instantEvents.finished, 2);
    EXPECT_EQ(events.finished, 0) << "the other screen's events stay its own";
}

TEST_F(ViewTest, LookupFindsAHiddenScreen) {
    // The screen's node is inactive from the start, so the lookup must not be limited to active
    // nodes.
    EXPECT_EQ(FadeProbeView::Instance(tw.world()), view);
}

}  // namespace
}  // namespace game
