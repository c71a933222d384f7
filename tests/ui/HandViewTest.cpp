/*
 * Builds a HandView from a JSON snippet and drives it with injected pointer events. The tests
 * check that it ignores the pointer until Show is called, then swaps its sprite and moves with the
 * pointer. Each event is followed by a Step before anything is checked.
 */
#include "ui/HandView.h"

#include <gtest/gtest.h>

#include "platform/content/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// Any two pictures do: the hand only swaps them.
constexpr const char* kHoldSprite = "@sprites/ui/button_pressed.svg";
constexpr const char* kReleaseSprite = "@sprites/ui/button.svg";

class HandViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The raw string is split in two places to splice in the sprite paths. The Pointer child's
        // Image is given no sprite, so its sprite stays null until something sets one.
        root = tw.Build(std::string(R"({"name": "Hand", "components": [
            {"type": "RectTransform"}, {"type": "CanvasGroup"},
            {"type": "HandView", "m_Group": ":CanvasGroup", "m_ContainerTr": ":RectTransform",
             "m_HandTr": "Pointer:RectTransform", "m_Hand": "Pointer:Image",
             "m_HandHoldSprite": ")") +
                        kHoldSprite + R"(", "m_HandReleaseSprite": ")" + kReleaseSprite + R"("}],
          "children": [{"name": "Pointer", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})");
        // A failed assertion in SetUp keeps the test body from running, so the tests can use these
        // pointers unchecked.
        ASSERT_NE(root, nullptr);
        view = root->GetComponent<HandView>();
        hand = root->Find("Pointer");
        image = hand->GetComponent<platform::Image>();
        // The tests compare sprite pointers, so they rely on the same path giving the same object
        // here and in the view.
        hold = tw.world().resources().LoadSprite(kHoldSprite);
        release = tw.world().resources().LoadSprite(kReleaseSprite);
        ASSERT_NE(hold, nullptr);
        ASSERT_NE(release, nullptr);
    }

    // Owns the World and with it the nodes; the pointers below only borrow from it.
    test::TestWorld tw;
    platform::Node* root = nullptr;
    HandView* view = nullptr;
    platform::Node* hand = nullptr;
    platform::Image* image = nullptr;
    const platform::Sprite* hold = nullptr;
    const platform::Sprite* release = nullptr;
};

TEST_F(HandViewTest, HiddenUnlessShownSoItIgnoresThePointer) {
    tw.PointerDown({100, 200});
    tw.Step();
    EXPECT_FALSE(view->IsInputHold());
    // Still null, so the press did not even set the hold sprite.
    EXPECT_EQ(image->sprite(), nullptr);
}

TEST_F(HandViewTest, ClosesOnPressOpensOnReleaseAndFollowsThePointer) {
    view->Show();
    tw.PointerDown({100, 200});
    tw.Step();
    EXPECT_TRUE(view->IsInputHold());
    EXPECT_EQ(image->sprite(), hold);
    EXPECT_FLOAT_EQ(hand->position().x, 100.0f);
    EXPECT_FLOAT_EQ(hand->position().y, 200.0f);

    tw.PointerMove({300, 420});
    tw.Step();
    EXPECT_TRUE(view->IsInputHold());
    EXPECT_FLOAT_EQ(hand->position().x, 300.0f);
    EXPECT_FLOAT_EQ(hand->position().y, 420.0f);

    // The release is at a new point with no move before it, so the hand has to take its position
    // from the release as well.
    tw.PointerUp({310, 430});
    tw.Step();
    EXPECT_FALSE(view->IsInputHold());
    EXPECT_EQ(image->sprite(), release);
    EXPECT_FLOAT_EQ(hand->position().x, 310.0f);
}

}  // namespace
}  // namespace game
