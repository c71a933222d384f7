#include "tutorial/TutoSwipe.h"

#include <gtest/gtest.h>

#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// A 600-unit container; with a linear curve of one second the cursor starts on the right edge, reaches
// the left one after a second, then sweeps back. It runs on game time (a pause stops it).
TEST(TutoSwipeTest, SweepsRightToLeftFirstThenBackOnGameTime) {
    test::TestWorld tw;
    platform::Node* root = tw.Build(R"({"name": "Canvas", "components": [
        {"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]},
        {"type": "Canvas"}],
      "children": [{"name": "Swipe", "components": [
        {"type": "RectTransform", "m_AnchoredPosition": [0, -200], "m_SizeDelta": [600, 100]},
        {"type": "TutoSwipe", "m_Container": "Swipe:RectTransform", "m_Cursor": "Swipe/Cursor:RectTransform",
         "m_AnimDuration": 1.0, "m_AnimCurve": "linear"}],
        "children": [{"name": "Cursor", "components": [{"type": "RectTransform", "m_SizeDelta": [80, 80]}]}]}]})");
    ASSERT_NE(root, nullptr);
    auto* cursor = root->Find("Swipe/Cursor")->GetComponent<platform::RectTransform>();
    const struct {
        int frames;
        float x;
    } timeline[] = {{1, 300.0f}, {30, 0.0f}, {30, -300.0f}, {30, 0.0f}, {31, 300.0f}};
    float tolerance = 12.0f;  // a frame of sweep is 10 units
    for (const auto& at : timeline) {
        tw.Step(at.frames);
        EXPECT_NEAR(cursor->anchoredPosition().x, at.x, tolerance);
        EXPECT_FLOAT_EQ(cursor->anchoredPosition().y, 0.0f);
    }
    tw.world().time().SetScale(0.0f);
    const float paused = cursor->anchoredPosition().x;
    tw.Step(20);
    EXPECT_FLOAT_EQ(cursor->anchoredPosition().x, paused);
}

}  // namespace
}  // namespace game
