#include <gtest/gtest.h>

#include "grid/GridGP.h"
#include "grid/GridGPObject.h"
#include "grid/GridObjectNode.h"
#include "grid/GridTestScene.h"

namespace {

using game::GridGP;
using game::GridGPObject;
using game::GridObjectNode;
using test::GridTestScene;

// The piece at (1, 1) shows that only the entry cell counts, not whether the grid is empty. The
// empty node keeps an input index of 0, not -1, so m_Object has to be tested before the index
// means anything.
TEST(ChainGraph, FreeEntryCellGivesAnEmptyNode) {
    GridTestScene s;
    GridGP* grid = s.MakeGrid({3, 3});
    ASSERT_TRUE(GridTestScene::Place(grid, s.MakePiece({"O"}), {1, 1}));
    const GridObjectNode root = grid->GetNodeFromCoords({0, 0});
    EXPECT_FALSE(root.m_Object);
    EXPECT_EQ(root.m_InBlockIndex, 0);
    EXPECT_TRUE(root.m_NextNodes.empty());
    EXPECT_TRUE(root.m_OutBlockIndexes.empty());
}

// The outputs at (0, 0) and (1, 0) both lie over the lower piece, on its x at (0, 1) and its input
// at (1, 1). The first output claims it, even though the second would have entered through a real
// input.
TEST(ChainGraph, APieceUnderTwoOutputBlocksIsFedOnceThroughTheFirst) {
    GridTestScene s;
    GridGP* grid = s.MakeGrid({3, 3});
    GridGPObject* top = s.MakePiece({"Bb"});
    GridGPObject* low = s.MakePiece({"xI"});
    ASSERT_TRUE(GridTestScene::Place(grid, top, {0, 0}));
    ASSERT_TRUE(GridTestScene::Place(grid, low, {1, 1}));

    const GridObjectNode root = grid->GetNodeFromCoords({1, 0});
    EXPECT_EQ(root.m_Object, top);
    EXPECT_EQ(root.m_InBlockIndex, 1);  // entered through the second input block
    // m_NextNodes and m_OutBlockIndexes run in parallel: entry 0 of the second names the output
    // block that feeds entry 0 of the first.
    ASSERT_EQ(root.m_NextNodes.size(), 1u);
    EXPECT_EQ(root.m_OutBlockIndexes, std::vector<int>{0});
    EXPECT_EQ(root.m_NextNodes[0].m_Object, low);
    // The feed lands on the lower piece's left block, which is not an input.
    EXPECT_EQ(root.m_NextNodes[0].m_InBlockIndex, -1);
}

TEST(ChainGraph, DepthFirstAPieceHangsUnderTheFirstPathThatReachesIt) {
    GridTestScene s;
    GridGP* grid = s.MakeGrid({3, 4});
    GridGPObject* a = s.MakePiece({"Bo"});
    GridGPObject* b = s.MakePiece({"B"});
    GridGPObject* c = s.MakePiece({".I", "ix"});
    ASSERT_TRUE(GridTestScene::Place(grid, a, {0, 0}));
    ASSERT_TRUE(GridTestScene::Place(grid, b, {0, 1}));
    ASSERT_TRUE(GridTestScene::Place(grid, c, {1, 1}));
    // a's first output feeds b, which feeds c from (0, 1); a's second output lies right over c too,
    // but c was met first below b.
    const GridObjectNode root = grid->GetNodeFromCoords({0, 0});
    EXPECT_EQ(root.m_Object, a);
    ASSERT_EQ(root.m_NextNodes.size(), 1u);
    EXPECT_EQ(root.m_OutBlockIndexes, std::vector<int>{0});
    const GridObjectNode& nb = root.m_NextNodes[0];
    EXPECT_EQ(nb.m_Object, b);
    EXPECT_EQ(nb.m_InBlockIndex, 0);
    ASSERT_EQ(nb.m_NextNodes.size(), 1u);
    EXPECT_EQ(nb.m_NextNodes[0].m_Object, c);
    EXPECT_EQ(nb.m_NextNodes[0].m_InBlockIndex, 1);  // through its second input, at (0, 2)
    EXPECT_TRUE(nb.m_NextNodes[0].m_NextNodes.empty());
}

TEST(ChainGraph, TwoPiecesWrappedAroundEachOtherMakeNoLoop) {
    GridTestScene s;
    GridGP* grid = s.MakeGrid({3, 4});
    // outer: a C shape whose top-right output lies over inner; inner's output lies over outer's foot.
    GridGPObject* outer = s.MakePiece({"Io", "x.", "xx"});
    GridGPObject* inner = s.MakePiece({"B"});
    ASSERT_TRUE(GridTestScene::Place(grid, outer, {0, 0}));
    ASSERT_TRUE(GridTestScene::Place(grid, inner, {1, 1}));

    // The walk goes (1, 0) to (1, 1) to (1, 2), where it meets the outer piece again. That piece
    // is already in the tree, so the inner node stays a leaf and the recursion ends.
    const GridObjectNode fromOuter = grid->GetNodeFromCoords({0, 0});
    EXPECT_EQ(fromOuter.m_Object, outer);
    ASSERT_EQ(fromOuter.m_NextNodes.size(), 1u);
    EXPECT_EQ(fromOuter.m_NextNodes[0].m_Object, inner);
    EXPECT_TRUE(fromOuter.m_NextNodes[0].m_NextNodes.empty());

    const GridObjectNode fromInner = grid->GetNodeFromCoords({1, 1});
    EXPECT_EQ(fromInner.m_Object, inner);
    ASSERT_EQ(fromInner.m_NextNodes.size(), 1u);
    EXPECT_EQ(fromInner.m_NextNodes[0].m_Object, outer);
    EXPECT_EQ(fromInner.m_NextNodes[0].m_InBlockIndex, -1);  // lands on the foot, not the input
    EXPECT_TRUE(fromInner.m_NextNodes[0].m_NextNodes.empty());
}

// The B at (0, 0) points at (0, 1), which the same piece holds, and the o at (0, 1) points at the
// free cell (0, 2). Neither may produce a node.
TEST(ChainGraph, APieceOverItselfDoesNotFeedItself) {
    GridTestScene s;
    GridGP* grid = s.MakeGrid({2, 3});
    GridGPObject* piece = s.MakePiece({"B", "o"});  // the top output lies over the piece's own bottom
    ASSERT_TRUE(GridTestScene::Place(grid, piece, {0, 0}));
    const GridObjectNode root = grid->GetNodeFromCoords({0, 0});
    EXPECT_EQ(root.m_Object, piece);
    EXPECT_TRUE(root.m_NextNodes.empty());
}

TEST(ChainGraph, ARootEnteredThroughANonInputBlockHasInBlockIndexMinusOne) {
    GridTestScene s;
    GridGP* grid = s.MakeGrid({2, 3});
    GridGPObject* piece = s.MakePiece({"I", "o"});
    GridGPObject* below = s.MakePiece({"I"});
    ASSERT_TRUE(GridTestScene::Place(grid, piece, {0, 0}));
    ASSERT_TRUE(GridTestScene::Place(grid, below, {0, 2}));
    // Entry is at the output block (0, 1). The index turns to -1, but the piece's outputs are
    // still followed, so a missing input does not cut the chain.
    const GridObjectNode root = grid->GetNodeFromCoords({0, 1});
    EXPECT_EQ(root.m_Object, piece);
    EXPECT_EQ(root.m_InBlockIndex, -1);
    ASSERT_EQ(root.m_NextNodes.size(), 1u);
    EXPECT_EQ(root.m_NextNodes[0].m_Object, below);
    EXPECT_EQ(root.m_NextNodes[0].m_InBlockIndex, 0);
}

TEST(ChainGraph, OnlyTheCellDirectlyBelowAnOutputFeeds) {
    GridTestScene s;
    GridGP* grid = s.MakeGrid({3, 3});
    GridGPObject* top = s.MakePiece({"Ix"});  // no output block at all
    GridGPObject* side = s.MakePiece({"O"});
    ASSERT_TRUE(GridTestScene::Place(grid, top, {0, 0}));
    ASSERT_TRUE(GridTestScene::Place(grid, s.MakePiece({"I"}), {0, 1}));
    ASSERT_TRUE(GridTestScene::Place(grid, side, {2, 1}));
    ASSERT_TRUE(GridTestScene::Place(grid, s.MakePiece({"I"}), {1, 1}));  // beside, not below
    EXPECT_TRUE(grid->GetNodeFromCoords({0, 0}).m_NextNodes.empty());
    EXPECT_TRUE(grid->GetNodeFromCoords({2, 1}).m_NextNodes.empty());
}

}  // namespace
