#include <gtest/gtest.h>

#include <string>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTestNodes.h"
#include "support/TestWorld.h"

using platform::Button;
using platform::CanvasGroup;
using platform::Image;
using platform::Node;
using platform::Vec2;

namespace {

// Two buttons side by side: A left of the centre, B right of it (screen 540 x 960, canvas scale 0.5).
struct TwoButtons {
    // Members initialise in this order and lean on those above: MakeButton reads tw and panel, and
    // the subscriptions need the buttons. Destruction runs in reverse, so the subscriptions go
    // before the world.
    test::TestWorld tw;
    Node* canvas = test::MakeCanvas(tw.scene());
    Node* panel = test::MakeRect(tw.scene(), canvas, {0, 0}, {1000, 400}, "Panel");
    Button* a = MakeButton("A", {-250, 0});
    Button* b = MakeButton("B", {250, 0});
    int clicksA = 0;
    int clicksB = 0;
    // The callbacks capture this, so a fixture has to stay at the address where it was built.
    platform::Subscription subA = a->onClick.Subscribe([this] { ++clicksA; });
    platform::Subscription subB = b->onClick.Subscribe([this] { ++clicksB; });

    // 250 canvas units times 0.5 is 125 pixels either side of the middle. A button covers 150 x
    // 100 pixels, so A spans x 70 to 220 and y 430 to 530. kOutside is below the panel, whose
    // lower edge is at y 380.
    static constexpr Vec2 kOnA{270.0f - 125.0f, 480.0f};
    static constexpr Vec2 kOnB{270.0f + 125.0f, 480.0f};
    static constexpr Vec2 kOutside{270.0f, 100.0f};

    Button* MakeButton(const char* name, Vec2 at) {
        Node* n = test::MakeRect(tw.scene(), panel, at, {300, 200}, name);
        n->AddComponent<Image>();
        return n->AddComponent<Button>();
    }
    // The Step in between gives the press a frame of its own before the release arrives. Two
    // different points model a finger that leaves its target.
    void Tap(Vec2 down, Vec2 up) {
        tw.PointerDown(down);
        tw.Step();
        tw.PointerUp(up);
        tw.Step();
    }
};

TEST(PointerEventsTest, AClickIsAPressAndAReleaseOnTheSameButton) {
    TwoButtons f;
    f.Tap(TwoButtons::kOnA, TwoButtons::kOnA);
    EXPECT_EQ(f.clicksA, 1);
    // Pressed on one, released on the other: neither clicks.
    f.Tap(TwoButtons::kOnA, TwoButtons::kOnB);
    f.Tap(TwoButtons::kOnB, TwoButtons::kOutside);
    // A release alone is no click: B never had the press.
    f.Tap(TwoButtons::kOutside, TwoButtons::kOnB);
    EXPECT_EQ(f.clicksA, 1);
    EXPECT_EQ(f.clicksB, 0);
    // Dragging off and back before the release still clicks.
    f.tw.PointerDown(TwoButtons::kOnB);
    f.tw.Step();
    f.tw.PointerMove(TwoButtons::kOutside);
    f.tw.Step();
    f.tw.PointerUp(TwoButtons::kOnB);
    f.tw.Step();
    EXPECT_EQ(f.clicksB, 1);
}

// Every button's touches reach the World's interface as one stream, for feedback that serves them all: a
// press and a release for each tap of an interactable button (a release off it too), a refusal for a
// tap on one that is not, and nothing for a group that takes no taps.
TEST(PointerEventsTest, TheInterfaceHearsEveryButtonsPressReleaseAndRefusal) {
    TwoButtons f;
    platform::UiSystem& ui = platform::UiSystem::Of(f.tw.world());
    std::string heard;
    platform::Subscription pressed = ui.onButtonPressed.Subscribe([&] { heard += "P"; });
    platform::Subscription released = ui.onButtonReleased.Subscribe([&] { heard += "R"; });
    platform::Subscription refused = ui.onButtonRefused.Subscribe([&] { heard += "X"; });
    f.Tap(TwoButtons::kOnA, TwoButtons::kOnA);
    f.Tap(TwoButtons::kOnB, TwoButtons::kOutside);
    f.Tap(TwoButtons::kOutside, TwoButtons::kOnB);
    EXPECT_EQ(heard, "PRPR");
    heard.clear();
    f.b->SetInteractable(false);
    f.Tap(TwoButtons::kOnB, TwoButtons::kOnB);
    EXPECT_EQ(heard, "X");
    heard.clear();
    f.b->SetInteractable(true);
    f.panel->AddComponent<CanvasGroup>()->SetInteractable(false);
    f.Tap(TwoButtons::kOnA, TwoButtons::kOnA);
    EXPECT_EQ(heard, "");
}

TEST(PointerEventsTest, GroupsThatAreNotInteractableOrBlockedStopClicks) {
    TwoButtons f;
    int refusedA = 0;
    platform::Subscription refusedSub = f.a->onRefusedClick.Subscribe([&] { ++refusedA; });
    auto* group = f.panel->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    f.Tap(TwoButtons::kOnA, TwoButtons::kOnA);
    EXPECT_EQ(f.clicksA, 0);
    EXPECT_FALSE(f.a->IsInteractable());
    // A group that takes no taps refuses silently: the button is not the one saying no.
    EXPECT_EQ(refusedA, 0);
    group->SetInteractable(true);
    f.a->SetInteractable(false);
    f.Tap(TwoButtons::kOnA, TwoButtons::kOnA);
    EXPECT_EQ(f.clicksA, 0);
    EXPECT_EQ(refusedA, 1);
    f.a->SetInteractable(true);

    // An invisible full-screen blocker drawn above the buttons takes the pointer.
    Node* blocker = test::MakeRect(f.tw.scene(), f.canvas, {0, 0}, {0, 0}, "Blocker");
    blocker->GetComponent<platform::RectTransform>()->SetAnchors({0, 0}, {1, 1});
    blocker->AddComponent<Image>()->SetColor(platform::Color::Clear());
    f.Tap(TwoButtons::kOnA, TwoButtons::kOnA);
    EXPECT_EQ(f.clicksA, 0);
    // ... unless its group lets raycasts through, or it is not a raycast target.
    blocker->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    f.Tap(TwoButtons::kOnA, TwoButtons::kOnA);
    EXPECT_EQ(f.clicksA, 1);
    blocker->GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
    blocker->GetComponent<Image>()->SetRaycastTarget(false);
    f.Tap(TwoButtons::kOnA, TwoButtons::kOnA);
    EXPECT_EQ(f.clicksA, 2);
    // A hidden button neither clicks nor blocks.
    f.a->node()->SetActive(false);
    f.Tap(TwoButtons::kOnA, TwoButtons::kOnA);
    EXPECT_EQ(f.clicksA, 2);
    EXPECT_EQ(refusedA, 1);
}

TEST(PointerEventsTest, TopmostTargetWinsAcrossSiblingsAndCanvases) {
    TwoButtons f;
    // A later sibling overlapping A is drawn over it and takes the tap.
    Button* cover = f.MakeButton("Cover", {-250, 0});
    int covered = 0;
    platform::Subscription sub = cover->onClick.Subscribe([&] { ++covered; });
    f.Tap(TwoButtons::kOnA, TwoButtons::kOnA);
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(f.clicksA, 0);
    // A canvas with a higher sorting order sits above, whatever its creation order.
    Node* top = test::MakeCanvas(f.tw.scene(), 5);
    Node* popup = test::MakeRect(f.tw.scene(), top, {-250, 0}, {100, 100}, "Popup");
    // The popup has an Image but no Button, so a tap it catches shows only as a count that does
    // not move.
    popup->AddComponent<Image>();
    // At 10 against 5 the older canvas is on top and Cover gets the tap; back at 0 it lies under
    // the popup and covered stays at 2.
    f.canvas->GetComponent<platform::Canvas>()->SetSortingOrder(10);
    f.Tap(TwoButtons::kOnA, TwoButtons::kOnA);
    EXPECT_EQ(covered, 2);
    f.canvas->GetComponent<platform::Canvas>()->SetSortingOrder(0);
    f.Tap(TwoButtons::kOnA, TwoButtons::kOnA);
    EXPECT_EQ(covered, 2);
    EXPECT_TRUE(platform::UiSystem::Of(f.tw.world()).Raycast(TwoButtons::kOnA)->graphic->node() == popup);
}

TEST(PointerEventsTest, ToggleFlipsOnClickAndReportsTheNewState) {
    TwoButtons f;
    Node* n = test::MakeRect(f.tw.scene(), f.panel, {0, 150}, {100, 100}, "Toggle");
    n->AddComponent<Image>();
    auto* toggle = n->AddComponent<platform::Toggle>();
    std::vector<bool> seen;
    platform::Subscription sub = toggle->onValueChanged.Subscribe([&](bool on) { seen.push_back(on); });
    // 150 canvas units up is 75 pixels, so the toggle spans y 530 to 580, between the two buttons
    // in x.
    const Vec2 at{270.0f, 480.0f + 75.0f};
    f.Tap(at, at);
    f.Tap(at, at);
    // The first tap reports false because the toggle starts on.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    // The second tap left it on, so this is a real change, and the unchanged count shows it was
    // made silently.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(seen.size(), 2u);
}

struct NameField {
    test::TestWorld tw;
    Node* canvas = test::MakeCanvas(tw.scene());
    Node* node = test::MakeRect(tw.scene(), canvas, {0, 0}, {600, 100}, "Field");
    // MakeField runs while the fixture is still being built: it may use tw and node, but not ended
    // or sub, which are initialised later.
    platform::InputField* field = MakeField();
    std::vector<std::string> ended;
    platform::Subscription sub = field->onEndEdit.Subscribe([this](std::string t) { ended.push_back(t); });

    platform::InputField* MakeField() {
        node->AddComponent<Image>();
        Node* label = test::MakeRect(tw.scene(), node, {0, 0}, {600, 100}, "Label");
        auto* text = label->AddComponent<platform::Text>();
        // The label covers the whole field; out of raycasting, it leaves the field's own Image to
        // take the press.
        text->SetRaycastTarget(false);
        auto* f = node->AddComponent<platform::InputField>();
        f->SetTextComponent(text);
        f->SetCharacterLimit(8);
        return f;
    }
    void Type(std::string_view text) {
        tw.world().input().InjectText(text);
        tw.Step();
    }
    void Key(platform::KeyCode key) {
        tw.world().input().InjectKey(key, true);
        tw.Step();
        tw.world().input().InjectKey(key, false);
        tw.Step();
    }
};

TEST(PointerEventsTest, InputFieldTakesFocusOnClickAndHoldsTypingToItsLimit) {
    NameField f;
    // Text typed without focus is dropped, not kept for later.
    f.Type("ignored");
    EXPECT_EQ(f.field->text(), "");
    f.tw.Click({270, 480});
    EXPECT_TRUE(f.field->isFocused());
    EXPECT_TRUE(f.tw.world().input().textInputActive());
    f.Type("Ana\x07<b>");  // a control character, and markup that stays literal
    // Six characters are in already, so only é and t still fit and the rest is cut.
    f.Type("\xC3\xA9tait trop long");
    EXPECT_EQ(f.field->text(), "Ana<b>\xC3\xA9t");  // eight characters, the é counting once
    f.Key(platform::KeyCode::Backspace);
    EXPECT_EQ(f.field->text(), "Ana<b>\xC3\xA9");
    EXPECT_FALSE(f.field->textComponent()->richText());
    f.Key(platform::KeyCode::Return);
    EXPECT_FALSE(f.field->isFocused());
    EXPECT_FALSE(f.tw.world().input().textInputActive());
    EXPECT_EQ(f.ended, (std::vector<std::string>{"Ana<b>\xC3\xA9"}));
}

// A tapped field with a name in it selects the whole name: typing replaces it (at any length up to the
// limit), Backspace clears it, and each new tap selects again.
TEST(PointerEventsTest, ATappedFieldSelectsItsTextAndTypingReplacesIt) {
    NameField f;
    Node* selection = test::MakeRect(f.tw.scene(), f.node, {0, 0}, {600, 100}, "Selection");
    auto* highlight = selection->AddComponent<Image>();
    highlight->SetRaycastTarget(false);
    f.field->SetSelectionGraphic(highlight);
    f.field->SetTextWithoutNotify("Old_1234");
    EXPECT_FALSE(highlight->enabled());

    f.tw.Click({270, 480});
    EXPECT_TRUE(f.field->isAllSelected());
    EXPECT_TRUE(highlight->enabled());
    EXPECT_EQ(f.field->textComponent()->text(), "Old_1234");  // no caret over a selection
    f.Type("Rex");
    EXPECT_EQ(f.field->text(), "Rex");
    EXPECT_FALSE(highlight->enabled());
    f.Type("tasticus");  // past the selection, typing appends up to the limit
    EXPECT_EQ(f.field->text(), "Rextasti");
    f.Key(platform::KeyCode::Return);
    EXPECT_EQ(f.ended, (std::vector<std::string>{"Rextasti"}));

    f.tw.Click({270, 480});
    f.Key(platform::KeyCode::Backspace);
    EXPECT_EQ(f.field->text(), "");
    f.Type("Zed");
    EXPECT_EQ(f.field->text(), "Zed");
    f.Key(platform::KeyCode::Return);

    // A full field taken again: the first character still replaces it rather than being refused.
    f.field->SetTextWithoutNotify("WWWWWWWW");
    f.tw.Click({270, 480});
    f.Type("A");
    EXPECT_EQ(f.field->text(), "A");
}

TEST(PointerEventsTest, AFieldUnderAGroupThatStopsBeingInteractableStopsTakingText) {
    NameField f;
    f.field->Select();
    f.Type("Bo");
    f.canvas->AddComponent<CanvasGroup>()->SetInteractable(false);
    // The field gives up focus by this step: the new letter is refused and the edit ends with the
    // text typed so far.
    f.Type("b");
    EXPECT_EQ(f.field->text(), "Bo");
    EXPECT_FALSE(f.field->isFocused());
    EXPECT_FALSE(f.tw.world().input().textInputActive());
    EXPECT_EQ(f.ended, (std::vector<std::string>{"Bo"}));
}

TEST(PointerEventsTest, PressingElsewhereEndsTheEditAndSelectFocuses) {
    NameField f;
    f.field->Select();
    f.Type("Bo");
    f.tw.Click({270, 100});
    EXPECT_FALSE(f.field->isFocused());
    EXPECT_EQ(f.ended, (std::vector<std::string>{"Bo"}));
    // Clean holds pasted or loaded text to the same rules.
    EXPECT_EQ(platform::InputField::Clean("a\nb\tc\x7f"
                                          "d",
                                          3),
              "abc");
}

}  // namespace
