/*
 * Checks how anchors, pivot, anchored position and size delta turn into a rectangle and a
 * position, first through the two static functions alone and then on nodes under a live canvas.
 * The table test needs no world. The other two build nodes, step the world, then change the
 * screen, a size or a position and check that the dependent rectangles follow.
 */
#include <gtest/gtest.h>

#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTestNodes.h"
#include "support/TestWorld.h"

using platform::Rect;
using platform::RectTransform;
using platform::Vec2;

namespace {

// Rows are filled by position, so the field order here has to match the table in the test.
struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect rect;           // pivot-relative
    Vec2 localPosition;  // from the parent's pivot
};

// Parent: 200 x 100, pivot at its centre.
TEST(RectTransformTest, AnchorsAndPivotsGiveRectAndPosition) {
    const Vec2 parent{200.0f, 100.0f};
    const Vec2 parentPivot{0.5f, 0.5f};
    const RectCase cases[] = {
        {"centred point",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {40, 20},
         {-20, -10, 40, 20},
         {0, 0}},
        {"top-right corner, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-5, -5},
         {40, 20},
         {-40, -20, 40, 20},
         {95, 45}},
        {"bottom-left corner, pivot bottom-left",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 10},
         {40, 20},
         {0, 0, 40, 20},
         {-90, -40}},
        {"stretched across", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {-90, -45, 180, 90}, {0, 0}},
        {"stretched along the top, pivot at top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 30},
         {-100, -30, 200, 30},
         {0, 50}},
        {"half width from the left",
         {0, 0},
         {0.5f, 1},
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0, 100, 100},
         {-100, -50}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Size is the anchor span times the parent's size, plus sizeDelta; the corner is minus
        // pivot times size. For "stretched across" that is 200 - 20 = 180 by 100 - 10 = 90,
        // starting at (-90, -45).
        const Rect r = RectTransform::ComputeRect(parent, c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta);
        EXPECT_EQ(r, c.rect);
        // The reference point lies between the anchors at the pivot's fraction, measured from the
        // parent's pivot. For the top-right corner: 0.5 * 200 - 5 = 95 and 0.5 * 100 - 5 = 45.
        const Vec2 p = RectTransform::ComputeLocalPosition(parent, parentPivot, c.anchorMin, c.anchorMax,
                                                           c.pivot, c.anchoredPosition);
        EXPECT_EQ(p, c.localPosition);
    }
}

TEST(RectTransformTest, CanvasScalesTheReferenceScreenAndChildrenLandInScreenPixels) {
    test::TestWorld tw;
    platform::Node* canvas = test::MakeCanvas(tw.scene());
    // A 200 x 100 box in the top-right corner, 20 units in from both edges.
    platform::Node* box = test::MakeRect(tw.scene(), canvas, {-20, -20}, {200, 100}, "Box");
    auto* rt = box->GetComponent<RectTransform>();
    // With pivot and anchors in the same corner, the position (-20, -20) set earlier becomes the
    // inset of the box's own corner.
    rt->SetPivot({1, 1});
    rt->SetAnchors({1, 1}, {1, 1});
    tw.Step();
    // 540 x 960 is half the reference: canvas units are half a pixel.
    EXPECT_FLOAT_EQ(canvas->GetComponent<platform::Canvas>()->scaleFactor(), 0.5f);
    const Rect screen = rt->screenRect();
    EXPECT_NEAR(screen.x + screen.width, 540.0f - 10.0f, 1e-3f);
    EXPECT_NEAR(screen.y + screen.height, 960.0f - 10.0f, 1e-3f);
    EXPECT_NEAR(screen.width, 100.0f, 1e-3f);
    EXPECT_NEAR(screen.height, 50.0f, 1e-3f);
    // The box covers x 430 to 530 and y 900 to 950, so the second point misses by 10 pixels on the
    // left.
    EXPECT_TRUE(rt->ContainsScreenPoint({480, 930}));
    EXPECT_FALSE(rt->ContainsScreenPoint({420, 930}));

    // A wider screen keeps the corner pinned to the corner.
    platform::Screen::Of(tw.world()).SetPixelSize({1080, 960});
    tw.Step();
    // The scale is read back below instead of assumed, since a new screen size can change it.
    const Rect wide = rt->screenRect();
    EXPECT_NEAR(wide.x + wide.width,
                1080.0f - 20.0f * canvas->GetComponent<platform::Canvas>()->scaleFactor(), 1e-3f);
}

TEST(RectTransformTest, DirectMovesAreKeptAndStretchedChildrenFollowTheirParent) {
    test::TestWorld tw;
    platform::Node* canvas = test::MakeCanvas(tw.scene());
    platform::Node* panel = test::MakeRect(tw.scene(), canvas, {0, 0}, {400, 200}, "Panel");
    platform::Node* fill = test::MakeRect(tw.scene(), panel, {0, 0}, {-20, -20}, "Fill");
    fill->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    tw.Step();
    EXPECT_EQ(fill->GetComponent<RectTransform>()->size(), (Vec2{380, 180}));

    panel->GetComponent<RectTransform>()->SetSizeDelta({600, 300});
    // No Step since the resize: reading the size is enough to bring it up to date.
    EXPECT_EQ(fill->GetComponent<RectTransform>()->size(), (Vec2{580, 280}));

    // Moving the node through its transform (as effects do) survives the next layout.
    panel->SetPosition({100.0f, 200.0f, 0.0f});
    tw.Step();
    EXPECT_NEAR(panel->position().x, 100.0f, 1e-3f);
    EXPECT_NEAR(panel->position().y, 200.0f, 1e-3f);
    const Vec2 anchored = panel->GetComponent<RectTransform>()->anchoredPosition();
    // The move is carried back into the anchored position, in canvas units from the screen's
    // middle (270, 480): -340 and -560.
    EXPECT_NEAR(anchored.x, (100.0f - 270.0f) / 0.5f, 1e-2f);
    EXPECT_NEAR(anchored.y, (200.0f - 480.0f) / 0.5f, 1e-2f);
}

}  // namespace
