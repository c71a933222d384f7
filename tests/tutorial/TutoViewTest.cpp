#include "tutorial/TutoView.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/content/Resources.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"
#include "tutorial/TutoDarkFilter.h"
#include "tutorial/TutoHandUI.h"
#include "tutorial/TutoMask.h"

namespace game {
namespace {

// The shipped overlay on its own canvas over a screen with one button (headless: 540 x 960 pixels, half
// a canvas unit per pixel). The button's centre is at this screen point.
constexpr platform::Vec2 c_Beneath{270.0f, 330.0f};

class TutoViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        tw.Build(R"({"name": "Canvas", "components": [
            {"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]},
            {"type": "Canvas"}],
          "children": [{"name": "Beneath", "components": [
            {"type": "RectTransform", "m_AnchoredPosition": [0, -300], "m_SizeDelta": [300, 200]},
            {"type": "Image"}, {"type": "Button"}]}]})");
        beneath = tw.scene().Find("Canvas/Beneath")->GetComponent<platform::Button>();
        ASSERT_NE(beneath, nullptr);
        m_BeneathClick = beneath->onClick.Subscribe([this] { ++beneathClicks; });

        platform::Node* overlay = tw.Build(R"({"name": "TutoCanvas", "components": [
            {"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]},
            {"type": "Canvas", "m_SortingOrder": 100}],
          "children": [{"instance": "@prefabs/ui/TutoView", "name": "TutoView"}]})");
        ASSERT_NE(overlay, nullptr);
        view = overlay->Find("TutoView")->GetComponent<TutoView>();
        ASSERT_NE(view, nullptr);
        m_MaskEvent = view->onMaskButton.Subscribe([this] { ++maskTaps; });
        m_ValidationEvent = view->onValidationButton.Subscribe([this] { ++validations; });
        filter = overlay->Find("TutoView/MaskContainer")->GetComponent<TutoDarkFilter>();
        ASSERT_NE(filter, nullptr);
    }

    void ShowView() {
        view->Show();
        tw.StepSeconds(0.3f);
    }

    platform::Vec3 At(platform::Vec2 _Screen) const { return {_Screen.x, _Screen.y, 0.0f}; }

    test::TestWorld tw;
    TutoView* view = nullptr;
    TutoDarkFilter* filter = nullptr;
    platform::Button* beneath = nullptr;
    int beneathClicks = 0;
    int maskTaps = 0;
    int validations = 0;

private:
    platform::Subscription m_BeneathClick;
    platform::Subscription m_MaskEvent;
    platform::Subscription m_ValidationEvent;
};

TEST_F(TutoViewTest, StartsHiddenWithoutMasksOrValidationAndClearsNothingSafely) {
    tw.Step();
    EXPECT_FALSE(view->IsVisible());
    EXPECT_FALSE(view->node()->activeSelf());
    EXPECT_FALSE(view->IsMaskContainerEnabled());
    EXPECT_FALSE(view->IsValidationButtonEnabled());
    EXPECT_FALSE(view->IsInputFilterEnabled());
    view->ClearMasks();
    view->ClearHands();
    EXPECT_TRUE(view->GetMasks().empty());
    EXPECT_TRUE(view->GetHands().empty());

    // Hidden, it takes no touch: the screen beneath does.
    tw.Click(c_Beneath);
    EXPECT_EQ(beneathClicks, 1);
}

// On screen, each new line pops the box in.
TEST_F(TutoViewTest, SetTutoTextSetsTextPortraitAndTheBoxHeightAndVerticalPlace) {
    ShowView();
    auto* box = view->node()->Find("SpeechBox")->GetComponent<platform::RectTransform>();
    auto* portrait = view->node()->Find("SpeechBox/Character")->GetComponent<platform::Image>();
    const platform::Vec2 position = box->anchoredPosition();
    const platform::Vec2 size = box->sizeDelta();
    struct Case {
        TutoCharacterStance stance;
        const char* sprite;
        float y, ySize;
    };
    const Case cases[] = {
        {TutoCharacterStance::ACTION, "@sprites/tutorial/guide_action.svg", -420.0f, 260.0f},
        {TutoCharacterStance::CONGRATS, "@sprites/tutorial/guide_congrats.svg", 0.0f, 400.0f},
        {TutoCharacterStance::EXPLAIN, "@sprites/tutorial/guide_explain.svg", 610.0f, 320.0f},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("Line in ") + c.sprite;
        view->SetTutoText(text, c.y, c.ySize, c.stance);
        EXPECT_EQ(view->GetTutoText(), text);
        EXPECT_EQ(portrait->sprite(), tw.world().resources().LoadSprite(c.sprite)) << c.sprite;
        EXPECT_FLOAT_EQ(box->anchoredPosition().x, position.x);
        EXPECT_FLOAT_EQ(box->anchoredPosition().y, c.y);
        EXPECT_FLOAT_EQ(box->sizeDelta().x, size.x);
        EXPECT_FLOAT_EQ(box->sizeDelta().y, c.ySize);
        EXPECT_LT(box->node()->localScale().x, 0.5f);  // on its way in
        tw.StepSeconds(0.3f);
        EXPECT_FLOAT_EQ(box->node()->localScale().x, 1.0f);
    }
}

// Where a tap on the button beneath goes, with a mask over it (its button on or off) or none, and the
// input filter on or off. A hand taps on the same point in every case: it never catches the touch.
TEST_F(TutoViewTest, TapReachesTheMaskButtonTheControlBeneathOrNothing) {
    struct Case {
        bool mask;
        bool maskButton;
        bool inputFilter;
        int maskTaps;
        int beneathClicks;
    };
    const Case cases[] = {
        {true, true, false, 1, 0},   // the mask takes the tap itself
        {true, true, true, 1, 0},    // above the filter
        {true, false, false, 0, 1},  // the hole lets it through to the control
        {true, false, true, 0, 0},   // the filter under the hole swallows it
        {false, false, true, 0, 0},  // the filter alone swallows it
        {false, false, false, 0, 1},
    };
    ShowView();
    view->EnableMaskContainer(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "mask " << c.mask << ", button " << c.maskButton << ", filter " << c.inputFilter);
        view->ClearMasks();
        view->ClearHands();
        if (c.mask) {
            TutoMask* mask = view->RegisterMask(At(c_Beneath), {360.0f, 260.0f}, c.maskButton);
            ASSERT_NE(mask, nullptr);
            EXPECT_EQ(mask->IsButtonEnabled(), c.maskButton);
        }
        view->RegisterHand(At(c_Beneath))->Play(At(c_Beneath), false);
        view->EnableInputFilter(c.inputFilter);
        maskTaps = 0;
        beneathClicks = 0;
        tw.Step();
        tw.Click(c_Beneath);
        EXPECT_EQ(maskTaps, c.maskTaps);
        EXPECT_EQ(beneathClicks, c.beneathClicks);
    }
}

TEST_F(TutoViewTest, ValidationButtonRaisesItsEventWhenShown) {
    ShowView();
    view->EnableInputFilter(true);
    view->EnableValidationButton(true);
    tw.Step();
    ASSERT_TRUE(view->IsValidationButtonEnabled());
    auto* rect = view->GetValidationButton()->node()->GetComponent<platform::RectTransform>();
    const platform::Vec2 centre = rect->screenRect().center();
    tw.Click(centre);
    EXPECT_EQ(validations, 1);
    EXPECT_EQ(maskTaps, 0);

    view->EnableValidationButton(false);
    tw.Click(centre);
    EXPECT_EQ(validations, 1);
}

// The darkness keeps a clear hole at every mask; a mask given a rectangle sits on its centre as it
// moves; a new mask goes beneath the earlier ones; cleared masks leave no hole from that frame on.
TEST_F(TutoViewTest, EveryMaskIsAHoleAndATargetMaskFollowsItsRectangle) {
    ShowView();
    view->EnableMaskContainer(true);
    auto* target = beneath->node()->GetComponent<platform::RectTransform>();
    TutoMask* fixed = view->RegisterMask(At({100.0f, 800.0f}), {120.0f, 80.0f}, false);
    TutoMask* follower = view->RegisterMask(target, {400.0f, 300.0f}, false);
    ASSERT_NE(fixed, nullptr);
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->node()->siblingIndex(), 0u);
    EXPECT_EQ(fixed->node()->siblingIndex(), 1u);
    ASSERT_EQ(view->GetMasks().size(), 2u);

    const platform::Rect fixedRect = fixed->GetScreenRect();
    EXPECT_FLOAT_EQ(fixedRect.center().x, 100.0f);
    EXPECT_FLOAT_EQ(fixedRect.center().y, 800.0f);
    EXPECT_FLOAT_EQ(fixedRect.width, 60.0f);  // canvas units at half a pixel each
    EXPECT_FLOAT_EQ(fixedRect.height, 40.0f);

    target->SetAnchoredPosition({-200.0f, 100.0f});
    tw.Step();
    const platform::Vec2 targetCentre = target->screenRect().center();
    EXPECT_FLOAT_EQ(follower->GetScreenRect().center().x, targetCentre.x);
    EXPECT_FLOAT_EQ(follower->GetScreenRect().center().y, targetCentre.y);
    EXPECT_EQ(filter->GetHoles().size(), 2u);

    view->ClearMasks();
    EXPECT_TRUE(view->GetMasks().empty());
    EXPECT_TRUE(filter->GetHoles().empty());
}

}  // namespace
}  // namespace game
