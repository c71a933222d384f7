/*
 * Tests how a piece finds, takes and gives up cells of a grid, and the blink and scale pulse that
 * play on it over time. The fit cases ask CanAttachTo without placing the piece; the attach tests
 * place it and read the result back from the grid, the blocks and the node positions. The effect
 * tests step the world frame by frame and compare colours and scales with values worked out from a
 * sixtieth of a second per frame. Shapes are drawn as rows of text from top to bottom, with a
 * capital letter for the main block, the one that goes on the named cell.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "grid/GridGP.h"
#include "grid/GridGPBlock.h"
#include "grid/GridGPObject.h"
#include "grid/GridGPSlot.h"
#include "grid/GridTestScene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"

namespace {

using game::GridGP;
using game::GridGPBlock;
using game::GridGPEntity;
using game::GridGPObject;
using game::GridGPSlot;
using platform::Color;
using platform::Ref;
using platform::Vec2Int;
using platform::Vec3;

// Keeps the order of the list, since the order in which cells are visited is part of what the fit
// cases expect.
std::vector<Vec2Int> Coords(const std::vector<Ref<GridGPSlot>>& slots) {
    std::vector<Vec2Int> out;
    for (const auto& s : slots) {
        out.push_back(s->GetCoords());
    }
    return out;
}

// Reads the grid's side of the attachment instead of asking the piece's blocks, so a cell that
// stayed busy after a detach would show up here. A cell counts when it is busy and held by this
// very entity.
std::set<Vec2Int> BusyCells(const GridGP* grid, const GridGPEntity* entity) {
    std::set<Vec2Int> out;
    for (int x = 0; x < grid->GetSize().x; ++x) {
        for (int y = 0; y < grid->GetSize().y; ++y) {
            const GridGPSlot* slot = grid->GetSlot({x, y});
            if (slot->IsBusy() && slot->GetEntity() == entity) {
                out.insert({x, y});
            }
        }
    }
    return out;
}

struct FitCase {
    std::string name;
    std::vector<std::string> piece;
    // The cell for the main block; the other blocks follow from their place in the drawing.
    Vec2Int cell;
    std::vector<Vec2Int> busy;  // held by another piece
    bool ignoreOther;
    bool fits;
    // Cells that were accepted, in the order of the walk. A busy cell is left out, and the list
    // can hold cells even when the answer is no.
    std::vector<Vec2Int> visited;
    // gtest finds this function by the type of its argument and prints the case name instead of
    // raw bytes.
    friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
};

class FitTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitTest, AnswersAndListsTheCellsExamined) {
    const FitCase& c = GetParam();
    test::GridTestScene s;
    GridGP* grid = s.MakeGrid({3, 3});
    GridGPObject* other = s.MakePiece({"X"});
    for (Vec2Int b : c.busy) {
        // The other piece is never attached; it just has to be the holder of the busy cells, so
        // that the ignore list has something to match.
        grid->GetSlot(b)->SetBusy(true, other);
    }
    GridGPObject* piece = s.MakePiece(c.piece);
    std::vector<Ref<GridGPSlot>> visited;
    std::vector<GridGPEntity*> ignored;
    if (c.ignoreOther) {
        ignored.push_back(other);
    }
    EXPECT_EQ(piece->CanAttachTo(grid->GetSlot(c.cell), ignored, visited), c.fits);
    EXPECT_EQ(Coords(visited), c.visited);
}

// In VisitOrder the main block takes (1, 0), has nothing above, then tries (1, 1) below before (0,
// 0) and (2, 0) at its sides. In FailedNeighbourDoesNotStopTheOthers (0, 1) is busy and settles
// the answer as no, yet (1, 0) is still visited and listed. In MissingCellStopsAtOnce the top
// neighbour would need row -1, so the walk ends before it gets to (0, 1).
INSTANTIATE_TEST_SUITE_P(
    Grid, FitTest,
    testing::Values(
        FitCase{"SingleOnFreeCell", {"X"}, {1, 1}, {}, false, true, {{1, 1}}},
        FitCase{"SingleOnBusyCell", {"X"}, {1, 1}, {{1, 1}}, false, false, {}},
        FitCase{"BusyCellOfAnIgnoredPiece", {"X"}, {1, 1}, {{1, 1}}, true, true, {{1, 1}}},
        // Free, but there is no cell to the right of the right-most column.
        FitCase{"WideDominoAtTheRightEdge", {"Xx"}, {2, 0}, {}, false, false, {{2, 0}}},
        FitCase{"WideDominoInside", {"Xx"}, {1, 0}, {}, false, true, {{1, 0}, {2, 0}}},
        FitCase{"LowerBlockOnBusyCell", {"X", "x"}, {0, 0}, {{0, 1}}, false, false, {{0, 0}}},
        // Top, bottom, left, right from each block.
        FitCase{"VisitOrder", {"xXx", ".x."}, {1, 0}, {}, false, true, {{1, 0}, {1, 1}, {0, 0}, {2, 0}}},
        // A neighbour that does not fit leaves the other directions examined...
        FitCase{"FailedNeighbourDoesNotStopTheOthers",
                {"Xx", "x."},
                {0, 0},
                {{0, 1}},
                false,
                false,
                {{0, 0}, {1, 0}}},
        // ...but a missing cell ends the block's test at once: the bottom neighbour is never tried.
        FitCase{"MissingCellStopsAtOnce", {"x", "X", "x"}, {0, 0}, {}, false, false, {{0, 0}}}),
    [](const testing::TestParamInfo<FitCase>& info) { return info.param.name; });

TEST(GridGPEntity, DetachThenAttachRestoresTheSameCells) {
    test::GridTestScene s;
    GridGP* grid = s.MakeGrid({4, 4});
    GridGPObject* piece = s.MakePiece({"Xx", "x.", "x."});
    ASSERT_TRUE(test::GridTestScene::Place(grid, piece, {1, 0}));
    // The main block is the top left one: from (1, 0) its neighbour takes (2, 0) and the two
    // blocks below take (1, 1) and (1, 2).
    const std::set<Vec2Int> expected = {{1, 0}, {2, 0}, {1, 1}, {1, 2}};
    EXPECT_EQ(BusyCells(grid, piece), expected);
    EXPECT_TRUE(piece->IsAttachedToGrid());
    EXPECT_EQ(piece->GetGridSlot(), grid->GetSlot({1, 0}));
    // Kept to show below that detaching frees the cells but leaves the node where it was.
    const Vec3 placed = piece->node()->position();

    piece->Detach();
    EXPECT_TRUE(BusyCells(grid, piece).empty());
    EXPECT_FALSE(piece->IsAttachedToGrid());
    for (const auto& block : piece->GetAllBlocks()) {
        EXPECT_EQ(block->GetSlot(), nullptr);
        EXPECT_NE(block->GetPreviousSlot(), nullptr);  // still known while the piece is dragged
    }
    EXPECT_EQ(piece->node()->position(), placed);  // detaching does not move the piece

    // No fit test is needed first: the piece has just left these cells and nothing else is on the
    // grid.
    piece->Attach(grid->GetSlot({1, 0}), false);
    EXPECT_EQ(BusyCells(grid, piece), expected);
    for (const auto& block : piece->GetAllBlocks()) {
        EXPECT_EQ(block->GetSlot(), block->GetPreviousSlot());
    }
}

TEST(GridGPEntity, AttachPositionPutsTheMainBlockOverItsCellNearerTheCamera) {
    test::GridTestScene s;
    GridGP* grid = s.MakeGrid({4, 4}, {1.0f, 2.0f}, {-1.0f, 3.0f, 0.0f});
    // The main block is not at the root: its offset has to be taken away.
    GridGPObject* piece = s.MakePiece({"x.", "xX"});
    // With cells 1 wide and 2 high and cell (0, 0) at (-1, 3), cell (2, 1) lies at x = -1 + 2 x 1
    // = 1 and y = 3 - 1 x 2 = 1. Rows count downwards while world y goes up.
    GridGPSlot* cell = grid->GetSlot({2, 1});
    ASSERT_TRUE(test::GridTestScene::Place(grid, piece, {2, 1}));
    const Vec3 cellPos = cell->node()->position();
    EXPECT_TRUE(platform::ApproxEqual(cellPos, Vec3{1.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(platform::ApproxEqual(piece->GetMainBlock()->node()->position(), cellPos - Vec3{0, 0, 1.5f}));
    // The main block sits one to the right and one down from the root, at (1, -1). Taking that and
    // the 1.5 of depth from the cell (1, 1, 0) puts the root at (0, 2, -1.5).
    EXPECT_TRUE(platform::ApproxEqual(piece->GetAttachPos(1.5f), cellPos - Vec3{1.0f, -1.0f, 1.5f}));

    // Glow brings an attached piece another half unit forward, from -1.5 to -2, and switching it
    // off has to bring it back.
    piece->EnableGlow(true);
    EXPECT_FLOAT_EQ(piece->GetMainBlock()->node()->position().z, -2.0f);
    EXPECT_TRUE(piece->GetGlowContainer()->activeSelf());
    piece->EnableGlow(false);
    EXPECT_FLOAT_EQ(piece->GetMainBlock()->node()->position().z, -1.5f);
    EXPECT_FALSE(piece->GetGlowContainer()->activeSelf());

    // A detached piece stays where it is.
    piece->Detach();
    piece->node()->SetPosition({7.0f, 7.0f, 7.0f});
    // Without a slot there is no cell to work a position from, so neither call may move the node.
    piece->GoToAttachPos(1.5f);
    piece->EnableGlow(true);
    EXPECT_EQ(piece->node()->position(), (Vec3{7.0f, 7.0f, 7.0f}));
}

TEST(GridGPBlock, BlinkFadesFromRedToTheStoredColoursInAQuarterSecondOfGameTime) {
    test::GridTestScene s;
    GridGPObject* piece = s.MakePiece({"X"});
    GridGPBlock* block = piece->GetMainBlock();
    const Color main{0.2f, 0.4f, 0.6f, 1.0f};
    const Color band{0.0f, 1.0f, 0.0f, 1.0f};
    const Color bar{0.0f, 0.0f, 1.0f, 0.5f};
    piece->SetColors(main, band, bar);
    auto* body = block->node()->Find("Body")->GetComponent<platform::SpriteRenderer>();
    auto* bandSprite = block->node()->Find("Band")->GetComponent<platform::SpriteRenderer>();
    auto* barSprite = block->node()->Find("Bar")->GetComponent<platform::SpriteRenderer>();
    EXPECT_EQ(body->color(), main);

    s.tw().world().time().SetScale(0.5f);  // a quarter second of game time is half a second here
    // Runs one frame so that the current delta already has the new time scale when Blink reads it.
    s.tw().Step();
    piece->Blink();
    // The first step runs at once with this frame's delta: t = 4 x (1/60 x 0.5) = 1/30.
    const float k = 4.0f * (1.0f / 120.0f);
    // Each channel goes from opaque red to its stored value by k = 1/30. Red gives 1 - 0.8 / 30,
    // about 0.973, and green 0.4 / 30, about 0.013.
    EXPECT_NEAR(body->color().r, 1.0f + (main.r - 1.0f) * k, 1e-4f);
    EXPECT_NEAR(body->color().g, main.g * k, 1e-4f);
    EXPECT_NEAR(bandSprite->color().r, 1.0f - k, 1e-4f);
    // Alpha fades along with the colour: the bar is heading for 0.5 and stands at 1 - 0.5 / 30,
    // about 0.983.
    EXPECT_NEAR(barSprite->color().a, 1.0f + (bar.a - 1.0f) * k, 1e-4f);

    // 0.4 s here is 0.2 s of game time, which brings the fade to about 0.83. The next 0.12 s adds
    // 0.06 s and takes it past the end, where the stored colours must be back exactly, not nearly.
    s.tw().StepSeconds(0.4f);
    EXPECT_NE(body->color(), main);
    s.tw().StepSeconds(0.12f);
    EXPECT_EQ(body->color(), main);
    EXPECT_EQ(bandSprite->color(), band);
    EXPECT_EQ(barSprite->color(), bar);
    EXPECT_EQ(block->sequenceCount(), 0u);
}

TEST(GridGPBlock, BlinkWithoutABodySpriteDoesNothing) {
    test::GridTestScene s;
    auto document = test::GridTestScene::PieceDocument({"X"}, nlohmann::json::object(), false);
    // Swaps the block's template for one that has no body sprite.
    document["children"][0]["instance"] = "@prefabs/plain_block";
    auto* piece = s.Build(document)->GetComponent<GridGPObject>();
    piece->Blink();
    // Zero right after the call means that no fade was left running on the block.
    EXPECT_EQ(piece->GetMainBlock()->sequenceCount(), 0u);
}

TEST(GridGPEntity, OverlappingScalePulsesEndAtOneOnRealTime) {
    test::GridTestScene s;
    GridGPObject* piece = s.MakePiece({"X"});
    s.tw().world().time().SetScale(0.0f);  // paused: the pulse still runs
    s.tw().Step();
    piece->Scale(1.25f);
    // The pulse falls to 1 in a quarter of a second, or 15 frames. Its first step runs inside
    // Scale, so 1.25 has already lost 0.25 x 4 / 60 and stands near 1.233.
    const float first = 1.25f + (1.0f - 1.25f) * (4.0f / 60.0f);
    EXPECT_NEAR(piece->node()->localScale().x, first, 1e-5f);
    s.tw().Step(6);
    piece->Scale(1.5f);  // the second pulse starts while the first runs; both write every frame
    // The new pulse writes 1.5 - 0.5 / 15, about 1.467, over the value of the first, which is
    // already close to 1.1.
    EXPECT_GT(piece->node()->localScale().x, 1.4f);
    s.tw().Step(9);  // the first has ended; the second is still writing
    // The second pulse has made 10 of its 15 steps and stands near 1.17. The end of the first must
    // neither stop it nor leave the scale at 1.
    EXPECT_GT(piece->node()->localScale().x, 1.0f);
    EXPECT_EQ(piece->sequenceCount(), 1u);
    s.tw().StepSeconds(0.2f);
    EXPECT_EQ(piece->sequenceCount(), 0u);
    // Exact equality: overlapping pulses must not leave a remainder in the scale.
    EXPECT_EQ(piece->node()->localScale(), Vec3::One());
}

}  // namespace
