/*
 * Checks how a grid builds its cells and what each cell remembers. Generate creates the cells
 * under a child named "Cells", places them from a corner and links each to its neighbours; rows
 * count downwards, so BOTTOM is y + 1 while the world height falls. Pieces and hints then act
 * through the cell's own state: busy flag, occupant, highlight and selector. Generate may run
 * again, in which case old cells are replaced and references to them go dead.
 */
#include <gtest/gtest.h>

#include <optional>

#include "grid/GridGP.h"
#include "grid/GridGPObject.h"
#include "grid/GridGPSlot.h"
#include "grid/GridTestScene.h"
#include "platform/math/Quat.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace {

using game::GridDirection;
using game::GridGP;
using game::GridGPSlot;
using platform::Vec2Int;
using platform::Vec3;

// Turns a null link into an empty optional, so that a missing neighbour can be compared like a
// coordinate and no null pointer is followed.
std::optional<Vec2Int> LinkCoords(const GridGPSlot* slot, GridDirection direction) {
    const GridGPSlot* link = slot->GetLink(direction);
    return link != nullptr ? std::optional<Vec2Int>(link->GetCoords()) : std::nullopt;
}

struct LinkCase {
    Vec2Int size;
    Vec2Int cell;
    // Empty means that the cell lies on that border and must have no link there.
    std::optional<Vec2Int> top, bottom, left, right;
    friend void PrintTo(const LinkCase& c, std::ostream* os) {
        *os << c.size.x << "x" << c.size.y << " grid, cell (" << c.cell.x << ", " << c.cell.y << ")";
    }
};

class GridLinks : public testing::TestWithParam<LinkCase> {};

TEST_P(GridLinks, EachCellLinksItsNeighboursAndNothingPastTheBorder) {
    const LinkCase& c = GetParam();
    test::GridTestScene s;
    GridGP* grid = s.MakeGrid(c.size);
    const GridGPSlot* slot = grid->GetSlot(c.cell);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->GetCoords(), c.cell);
    EXPECT_EQ(LinkCoords(slot, GridDirection::TOP), c.top);
    EXPECT_EQ(LinkCoords(slot, GridDirection::BOTTOM), c.bottom);
    EXPECT_EQ(LinkCoords(slot, GridDirection::LEFT), c.left);
    EXPECT_EQ(LinkCoords(slot, GridDirection::RIGHT), c.right);
}

// Between them the 3 x 2 cases touch all four borders: (0, 0) lies on the top and left, (2, 1) on
// the bottom and right. In the 1 x 1 grid a single cell has no links at all.
INSTANTIATE_TEST_SUITE_P(
    Grid, GridLinks,
    testing::Values(LinkCase{{1, 1}, {0, 0}, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                    LinkCase{{3, 2}, {0, 0}, std::nullopt, Vec2Int{0, 1}, std::nullopt, Vec2Int{1, 0}},
                    LinkCase{{3, 2}, {1, 0}, std::nullopt, Vec2Int{1, 1}, Vec2Int{0, 0}, Vec2Int{2, 0}},
                    LinkCase{{3, 2}, {2, 1}, Vec2Int{2, 0}, std::nullopt, Vec2Int{1, 1}, std::nullopt},
                    LinkCase{{3, 2}, {1, 1}, Vec2Int{1, 0}, std::nullopt, Vec2Int{0, 1}, Vec2Int{2, 1}}));

TEST(GridGP, RowsRunDownFromTheCornerAtDepthZero) {
    test::GridTestScene s;
    // The arguments are size, cell size and corner. Cell (2, 1) should therefore lie at x = 2 +
    // 1.5 x 2 = 5 and y = 5 - 2 x 1 = 3, with depth 0 in spite of the corner's 3.
    GridGP* grid = s.MakeGrid({3, 2}, {1.5f, 2.0f}, {2.0f, 5.0f, 3.0f});
    platform::Node* cells = grid->node()->Find("Cells");
    EXPECT_EQ(cells->childCount(), 6u);
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 2; ++y) {
            const platform::Node* cell = grid->GetSlot({x, y})->node();
            EXPECT_EQ(cell->parent(), cells);
            // Row 1 lies one cell height BELOW the corner; the corner's depth is not copied.
            EXPECT_TRUE(platform::ApproxEqual(cell->position(), Vec3{2.0f + 1.5f * x, 5.0f - 2.0f * y, 0.0f}))
                << x << "," << y;
        }
    }
    // The first index past each far edge and a negative one: out of range gives null, which
    // callers have to check.
    EXPECT_EQ(grid->GetSlot({3, 0}), nullptr);
    EXPECT_EQ(grid->GetSlot({0, 2}), nullptr);
    EXPECT_EQ(grid->GetSlot({-1, 0}), nullptr);
}

TEST(GridGP, RandomFreeSlotSkipsBusyCellsAndIsNoneWhenFull) {
    test::GridTestScene s;
    GridGP* grid = s.MakeGrid({2, 2});
    for (Vec2Int c : {Vec2Int{0, 0}, Vec2Int{1, 0}, Vec2Int{1, 1}}) {
        // A cell can be busy without a known occupant; the flag alone decides whether it is free.
        grid->GetSlot(c)->SetBusy(true, nullptr);
    }
    // One draw from four cells could hit the free one by luck, so the pick is repeated.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(grid->GetRandomFreeSlot(), grid->GetSlot({0, 1}));
    }
    grid->GetSlot({0, 1})->SetBusy(true, nullptr);
    EXPECT_EQ(grid->GetRandomFreeSlot(), nullptr);
}

TEST(GridGPSlot, HighlightGrowsAndTintsTheCellAndOffRestoresIt) {
    test::GridTestScene s;
    GridGPSlot* slot = s.MakeGrid({1, 1})->GetSlot({0, 0});
    platform::SpriteRenderer* sprite = slot->GetRenderer();
    ASSERT_NE(sprite, nullptr);
    // Read before any highlight, since the tint below replaces the sprite's colour.
    const platform::Color base = sprite->color();
    EXPECT_EQ(slot->GetBaseColor(), base);

    slot->Highlight(false);  // never highlighted: nothing to undo
    EXPECT_EQ(slot->node()->localScale(), Vec3::One());
    EXPECT_EQ(sprite->color(), base);

    slot->Highlight(true);
    EXPECT_TRUE(platform::ApproxEqual(slot->node()->localScale(), Vec3::One() * 1.15f));
    EXPECT_EQ(sprite->color(), (platform::Color{0.0f, 1.0f, 1.0f, 1.0f}));
    // Compared exactly, not approximately: the stored values are put back, so repeated highlights
    // cannot make the cell drift.
    slot->Highlight(false);
    EXPECT_EQ(slot->node()->localScale(), Vec3::One());
    EXPECT_EQ(sprite->color(), base);
}

TEST(GridGPSlot, SelectorStartsHiddenAndClearSelectorsHidesEveryOne) {
    test::GridTestScene s;
    GridGP* grid = s.MakeGrid({2, 1});
    GridGPSlot* a = grid->GetSlot({0, 0});
    GridGPSlot* b = grid->GetSlot({1, 0});
    ASSERT_NE(a->GetSelector(), nullptr);
    EXPECT_FALSE(a->GetSelector()->activeSelf());
    a->EnableSelector(true);
    b->EnableSelector(true);
    EXPECT_TRUE(a->GetSelector()->activeSelf());
    grid->ClearSelectors();
    EXPECT_FALSE(a->GetSelector()->activeSelf());
    EXPECT_FALSE(b->GetSelector()->activeSelf());
}

TEST(GridGPSlot, FreeingACellForgetsItsOccupant) {
    test::GridTestScene s;
    GridGP* grid = s.MakeGrid({1, 1});
    GridGPSlot* slot = grid->GetSlot({0, 0});
    auto* entity = s.MakePiece({"X"});
    slot->SetBusy(true, entity);
    EXPECT_TRUE(slot->IsBusy());
    EXPECT_EQ(slot->GetEntity(), entity);
    // The occupant passed along while freeing is not stored; the cell ends with null.
    slot->SetBusy(false, entity);
    EXPECT_FALSE(slot->IsBusy());
    EXPECT_EQ(slot->GetEntity(), nullptr);
}

TEST(GridGP, GenerateAgainReplacesTheCells) {
    test::GridTestScene s;
    GridGP* grid = s.MakeGrid({2, 2});
    // A Ref turns false once its target is destroyed, where a raw pointer would dangle.
    platform::Ref<GridGPSlot> old = grid->GetSlot({0, 0});
    grid->Generate();
    // The step lets the destruction of the old cells finish; the count must then be 4, not 8.
    s.tw().Step();
    EXPECT_FALSE(old);
    EXPECT_EQ(grid->node()->Find("Cells")->childCount(), 4u);
    // The links must join the new cells to each other, not lead to the destroyed ones.
    EXPECT_EQ(grid->GetSlot({1, 1})->GetLink(GridDirection::TOP), grid->GetSlot({1, 0}));
}

TEST(GridGP, ACellTemplateWithoutASlotIsReportedAndLeavesNoCells) {
    test::GridTestScene s;
    // Built by hand because the cell template has to be a prefab that lacks the slot component.
    // The leading @ marks a resource reference and is absent from the path in the logged message.
    platform::Node* node = s.Build(nlohmann::json{
        {"name", "Grid"},
        {"components",
         nlohmann::json::array(
             {{{"type", "GridGP"}, {"m_Size", {2, 2}}, {"m_SlotPrefab", "@prefabs/bullets_1"}}})}});
    auto* grid = node->GetComponent<GridGP>();
    grid->Generate();
    EXPECT_TRUE(s.tw().Logged("GridGP Grid: m_SlotPrefab \"prefabs/bullets_1\" has no GridGPSlot"));
    EXPECT_EQ(grid->GetSlot({0, 0}), nullptr);
    s.tw().Step();
    // The container goes as well, so a failed Generate leaves the grid node without children.
    EXPECT_EQ(node->childCount(), 0u);
}

}  // namespace
