#include <gtest/gtest.h>

#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/UiTestNodes.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "support/TestWorld.h"

using platform::Rect;
using platform::RectTransform;
using platform::Vec2;

namespace {

// A 600 x 400 list in the middle of the canvas, with children of 100 x 50; positions are read back as
// rectangles relative to the list's top-left corner (x right, y down), in canvas units.
struct List {
    test::TestWorld tw;
    platform::Node* canvas = test::MakeCanvas(tw.scene());
    platform::Node* list = test::MakeRect(tw.scene(), canvas, {0, 0}, {600, 400}, "List");
    std::vector<RectTransform*> items;

    void Add(int n, Vec2 size = {100, 50}) {
        for (int i = 0; i < n; ++i) {
            items.push_back(
                test::MakeRect(tw.scene(), list, {0, 0}, size, "Item")->GetComponent<RectTransform>());
        }
    }
    Rect Placed(int i) {
        const Rect r = items[static_cast<std::size_t>(i)]->screenRect();
        const Rect box = list->GetComponent<RectTransform>()->screenRect();
        const float s = 0.5f;  // canvas units per screen pixel at 540 x 960
        return {(r.x - box.x) / s, (box.y + box.height - (r.y + r.height)) / s, r.width / s, r.height / s};
    }
};

void ExpectRect(const Rect& r, const Rect& want) {
    EXPECT_NEAR(r.x, want.x, 1e-2f);
    EXPECT_NEAR(r.y, want.y, 1e-2f);
    EXPECT_NEAR(r.width, want.width, 1e-2f);
    EXPECT_NEAR(r.height, want.height, 1e-2f);
}

TEST(LayoutGroupTest, HorizontalAndVerticalListsPlaceChildrenInOrder) {
    List l;
    auto* row = l.list->AddComponent<platform::HorizontalLayoutGroup>();
    row->SetSpacing(10);
    row->SetPadding({20, 0, 30, 0});
    l.Add(3);
    l.tw.Step();
    ExpectRect(l.Placed(0), {20, 30, 100, 50});
    ExpectRect(l.Placed(2), {240, 30, 100, 50});
    // Centred, and with the height filled: the block of three sits in the middle.
    row->SetChildAlignment(platform::TextAnchor::MiddleCenter);
    row->SetChildControl(false, true);
    l.tw.Step();
    ExpectRect(l.Placed(0), {20 + (580 - 320) / 2.0f, 30, 100, 370});
    // Force-expanded and controlled: equal shares of the width (the height the group gave them stays).
    row->SetChildControl(true, false);
    row->SetChildForceExpand(true, false);
    l.items[1]->node()->SetActive(false);  // hidden children take no room
    l.tw.Step();
    ExpectRect(l.Placed(0), {20, 30, 285, 370});
    ExpectRect(l.Placed(2), {315, 30, 285, 370});
}

TEST(LayoutGroupTest, VerticalListStacksFromTheTop) {
    List l;
    l.list->AddComponent<platform::VerticalLayoutGroup>()->SetSpacing(5);
    l.Add(3);
    l.tw.Step();
    ExpectRect(l.Placed(1), {0, 55, 100, 50});
    ExpectRect(l.Placed(2), {0, 110, 100, 50});
}

TEST(LayoutGroupTest, GridFillsRowsOfCells) {
    List l;
    auto* grid = l.list->AddComponent<platform::GridLayoutGroup>();
    grid->SetCellSize({180, 100});
    grid->SetSpacing({20, 10});
    l.Add(5);
    l.tw.Step();
    EXPECT_EQ(grid->ColumnCount(5), 3);  // 3 x 180 + 2 x 20 = 580 fit in 600
    ExpectRect(l.Placed(2), {400, 0, 180, 100});
    ExpectRect(l.Placed(3), {0, 110, 180, 100});
    grid->SetConstraint(platform::GridConstraint::FixedColumnCount, 2);
    grid->SetChildAlignment(platform::TextAnchor::UpperCenter);
    l.tw.Step();
    ExpectRect(l.Placed(1), {(600 - 380) / 2.0f + 200, 0, 180, 100});
    ExpectRect(l.Placed(4), {(600 - 380) / 2.0f, 220, 180, 100});
    grid->SetConstraint(platform::GridConstraint::FixedRowCount, 2);
    EXPECT_EQ(grid->ColumnCount(5), 3);
}

}  // namespace

namespace {

// Headless Worlds run no layout pass, yet what is read is laid out: a row added in the middle of play
// is in its place when something asks for its rectangle, and moving a stretched child under another
// parent or resizing a grandparent reaches the cached rectangles below.
TEST(LayoutGroupTest, HeadlessReadsSeeTheLayoutAndCachedRectanglesFollowChanges) {
    List l;
    l.list->AddComponent<platform::VerticalLayoutGroup>()->SetSpacing(10);
    l.Add(1);
    l.tw.Step(3);
    l.Add(1);
    l.tw.Step();
    ExpectRect(l.Placed(1), {0, 60, 100, 50});

    platform::Node* other = test::MakeRect(l.tw.scene(), l.canvas, {0, 0}, {300, 100}, "Other");
    platform::Node* fill = test::MakeRect(l.tw.scene(), l.list, {0, 0}, {-20, -20}, "Fill");
    auto* fillRect = fill->GetComponent<RectTransform>();
    l.list->GetComponent<platform::VerticalLayoutGroup>()->SetEnabled(false);
    fillRect->SetAnchors({0, 0}, {1, 1});
    EXPECT_EQ(fillRect->size(), (Vec2{580, 380}));
    fill->SetParent(other);
    EXPECT_EQ(fillRect->size(), (Vec2{280, 80}));
    platform::Node* inner = test::MakeRect(l.tw.scene(), fill, {0, 0}, {0, 0}, "Inner");
    inner->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    other->GetComponent<RectTransform>()->SetSizeDelta({500, 200});
    EXPECT_EQ(inner->GetComponent<RectTransform>()->size(), (Vec2{480, 180}));
}

}  // namespace
