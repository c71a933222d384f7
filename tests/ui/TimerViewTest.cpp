/*
 * Plays the timer screen from a small JSON document and checks what a player would see: the clock
 * text, the boost marker and the message banner. The fixture builds the document, shows the view
 * and keeps pointers to the banner and its inner part. The tests then call the view, step the test
 * world and read node switches, scale and position back. The longest one samples the banner frame
 * by frame and compares the measured stage lengths with the durations written in the document.
 */
#include "ui/TimerView.h"

#include <gtest/gtest.h>

#include "platform/scene/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// The smallest timer screen: every field wired, short banner timings, and every part authored as on so
// that the screen has to switch them off itself.
constexpr const char* kTimerDocument = R"({"name": "Timer", "components": [
    {"type": "RectTransform"},
    {"type": "TimerView", "m_Group": ":CanvasGroup",
     "m_TimerText": "Clock:Text", "m_BoostContainer": "Boost", "m_MessageText": "Banner/Inner/Label:Text",
     "m_FeverTimeContainer": "Banner/Fever", "m_TimeUpContainer": "Banner/TimeUp",
     "m_MessageContainer": "Banner:RectTransform", "m_MessageScaleDuration": 0.2,
     "m_MessageScaleCurve": "linear", "m_MessageInnerContainer": "Banner/Inner:RectTransform",
     "m_MessageInnerPosOffset": 500, "m_MessageInnerPosDuration": 0.2, "m_MessageInnerPosCurve": "linear",
     "m_MessageInnerStayDuration": 0.5},
    {"type": "CanvasGroup"}],
  "children": [
    {"name": "Clock", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "Boost", "components": [{"type": "RectTransform"}]},
    {"name": "Banner", "components": [{"type": "RectTransform"}], "children": [
        {"name": "Fever", "components": [{"type": "RectTransform"}]},
        {"name": "TimeUp", "components": [{"type": "RectTransform"}]},
        {"name": "Inner", "components": [{"type": "RectTransform"}], "children": [
            {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}]})";

class TimerViewTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests use these pointers
    // without checking them again.
    void SetUp() override {
        root = tw.Build(kTimerDocument);
        ASSERT_NE(root, nullptr);
        view = root->GetComponent<TimerView>();
        banner = root->Find("Banner");
        inner = root->Find("Banner/Inner");
        view->Show();
        tw.StepSeconds(0.5f);
    }

    // Reads the node's own switch, not its parents', so a child under a switched-off parent still
    // counts as on until something switches the child itself off.
    bool On(const char* path) const { return root->Find(path)->activeSelf(); }
    float BannerHeight() const { return banner->localScale().y; }
    // Zero is the resting place: the content comes in from negative x and leaves towards positive
    // x.
    float InnerX() const { return inner->GetComponent<platform::RectTransform>()->anchoredPosition().x; }
    std::string Label(const char* path) const {
        return root->Find(path)->GetComponent<platform::Text>()->text();
    }

    test::TestWorld tw;
    platform::Node* root = nullptr;
    TimerView* view = nullptr;
    platform::Node* banner = nullptr;
    platform::Node* inner = nullptr;
};

TEST_F(TimerViewTest, CreationSwitchesOffTheBoostAndTheBanner) {
    EXPECT_FALSE(On("Boost"));
    EXPECT_FALSE(On("Banner"));
    EXPECT_FALSE(On("Banner/Inner"));
}

TEST_F(TimerViewTest, SetsTheClockAndTheBoostMarker) {
    view->SetTimer("00:42");
    view->SetTimerColor({1, 0, 0, 1});
    view->EnableBoostContainer(true);
    EXPECT_EQ(Label("Clock"), "00:42");
    EXPECT_EQ(root->Find("Clock")->GetComponent<platform::Text>()->color(), (platform::Color{1, 0, 0, 1}));
    EXPECT_TRUE(On("Boost"));
    view->EnableBoostContainer(false);
    EXPECT_FALSE(On("Boost"));
}

TEST_F(TimerViewTest, TimeUpAfterFeverTimeShowsOnlyTheTimeUpDecoration) {
    view->PlayMessage(TimerView::MessageType::FEVER_TIME);
    EXPECT_EQ(Label("Banner/Inner/Label"), "FEVER TIME");
    EXPECT_TRUE(On("Banner/Fever"));
    EXPECT_FALSE(On("Banner/TimeUp"));
    // Half of the 0.2 s opening, so the second message arrives while the first banner is still
    // growing.
    tw.StepSeconds(0.1f);
    view->PlayMessage(TimerView::MessageType::TIME_UP);
    EXPECT_EQ(Label("Banner/Inner/Label"), "TIME'S UP!");
    EXPECT_FALSE(On("Banner/Fever"));
    EXPECT_TRUE(On("Banner/TimeUp"));
}

// Opening 0.2 s, slide in 0.2 s, rest 0.5 s, slide out 0.2 s, closing 0.2 s: all on real time, so the
// whole banner plays while the game is paused. Each stage may end a frame late (it ends on the first
// frame that finds its clock full).
TEST_F(TimerViewTest, BannerOpensSlidesRestsAndClosesWhileThePauseHolds) {
    tw.world().time().SetScale(0.0f);
    view->PlayMessage(TimerView::MessageType::FEVER_TIME);
    EXPECT_TRUE(On("Banner"));
    // The height is already small before any frame has run, so the banner never flashes at full
    // size.
    EXPECT_LT(BannerHeight(), 0.2f);

    const double start = tw.world().time().realNow();
    // -1 means not seen yet. Most stages wait for the one before, because the same reading can
    // occur twice: InnerX is 0 both on arrival and during the rest.
    double opened = -1, innerOn = -1, arrived = -1, left = -1, innerOff = -1, closed = -1;
    float lastHeight = BannerHeight();
    bool heightRoseSmoothly = true;
    // The stages add up to 1.3 s, so 3 s is ample. If the banner gets stuck, the loop still ends,
    // and a stage left at -1 fails the checks below.
    while (closed < 0 && tw.world().time().realNow() - start < 3.0) {
        tw.Step();
        const double now = tw.world().time().realNow() - start;
        if (opened < 0) {
            heightRoseSmoothly = heightRoseSmoothly && BannerHeight() >= lastHeight;
            lastHeight = BannerHeight();
            // An exact comparison, so the opening has to land on 1 itself and not merely close to
            // it.
            if (BannerHeight() == 1.0f) {
                opened = now;
            }
        }
        if (innerOn < 0 && On("Banner/Inner")) {
            innerOn = now;
            EXPECT_LT(InnerX(), 0.0f);
        }
        if (innerOn >= 0 && arrived < 0 && InnerX() == 0.0f) {
            arrived = now;
        }
        // The first frame past zero marks the end of the rest, so left - arrived measures the 0.5
        // s stay.
        if (arrived >= 0 && left < 0 && InnerX() > 0.0f) {
            left = now;
        }
        if (left >= 0 && innerOff < 0 && !On("Banner/Inner")) {
            innerOff = now;
            EXPECT_FLOAT_EQ(InnerX(), 500.0f);
            EXPECT_GT(BannerHeight(), 0.5f);  // the banner closes after its content has gone
        }
        if (innerOff >= 0 && !On("Banner")) {
            closed = now;
        }
    }
    // Three and a half frames at 60 a second, about 0.058 s, which covers stages that end a frame
    // late.
    constexpr double kSlack = 3.5 / 60.0;
    EXPECT_TRUE(heightRoseSmoothly);
    EXPECT_NEAR(opened, 0.2, kSlack);
    EXPECT_NEAR(innerOn, opened, kSlack);
    EXPECT_NEAR(arrived - innerOn, 0.2, kSlack);
    EXPECT_NEAR(left - arrived, 0.5, kSlack);
    EXPECT_NEAR(innerOff - left, 0.2, kSlack);
    EXPECT_NEAR(closed - innerOff, 0.2, kSlack);
    EXPECT_FLOAT_EQ(BannerHeight(), 0.01f);
    EXPECT_EQ(view->sequenceCount(), 0u);
}

TEST_F(TimerViewTest, SwitchingTheScreenOffEndsTheBannerAndTheBoost) {
    view->EnableBoostContainer(true);
    view->PlayMessage(TimerView::MessageType::FEVER_TIME);
    // 0.2 s of opening plus 0.1 s of the slide in, so the screen goes off with the content still
    // moving.
    tw.StepSeconds(0.3f);
    ASSERT_TRUE(On("Banner/Inner"));
    root->SetActive(false);
    // Only the root was switched off, and On ignores parents, so these pass only if the parts were
    // switched off one by one.
    EXPECT_FALSE(On("Boost"));
    EXPECT_FALSE(On("Banner"));
    EXPECT_FALSE(On("Banner/Inner"));
    EXPECT_EQ(view->sequenceCount(), 0u);
}

}  // namespace
}  // namespace game
