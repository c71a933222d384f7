// The round setup in the shipped Game scene, drawn offscreen at the moments that matter. Set RR_SHOT_DIR
// to a folder to keep the pictures (board_full.png, piece_held.png, reward_flying.png) and look at them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/ScreenshotRunner.h"
#include "grid/GridGPObject.h"
#include "grid/GridGPSlot.h"
#include "grid/InputManager.h"
#include "grid/RoundSetupScene.h"
#include "platform/scene/Node.h"
#include "shop/ChoiceBoard.h"
#include "shop/CurrencyLine.h"
#include "shop/UIFeedbacksView.h"
#include "support/SceneShot.h"

namespace game {
namespace {

class RoundSetupShotTest : public ::testing::Test {
protected:
    void Shoot(const char* name) { test::SceneShot(s.tw(), name); }

    void SetUp() override { s.tw().StepSeconds(0.5f); }  // the screens have faded in

    // Onto the grid the way the player does it, so the pieces are lit or dark as after any drop.
    void DropOnGrid(GridGPObject* _Piece, platform::Vec2Int _Coords) {
        s.PlaceOnBoard(_Piece, 2);
        s.Drag(s.SlotPos(2), s.PointerForMainBlockOn(_Piece, _Coords));
        ASSERT_EQ(_Piece->GetGridSlot(), s.cell(_Coords));
    }

    test::RoundSetupScene s;
};

TEST_F(RoundSetupShotTest, BoardFull) {
    for (int i = 0; i < 3; ++i) {
        s.ClickBuy();
    }
    s.tw().StepSeconds(0.3f);
    EXPECT_FALSE(s.board()->HasFreeSlot());
    Shoot("board_full.png");
}

TEST_F(RoundSetupShotTest, PieceHeldOverTheGrid) {
    GridGPObject* onGrid = s.MakePiece("Grid/Sets/Blocks/ell");
    DropOnGrid(onGrid, {3, 2});
    GridGPObject* chain = s.MakePiece("Grid/Sets/Blocks/domino");
    DropOnGrid(chain, {0, 0});
    GridGPObject* held = s.MakePiece("Grid/Sets/Blocks/ell");
    s.PlaceOnBoard(held, 0);
    GridGPObject* other = s.MakePiece("Grid/Sets/Blocks/single");
    s.PlaceOnBoard(other, 1);
    s.tw().Step();
    s.Press(s.SlotPos(0));
    for (int i = 1; i <= 4; ++i) {
        s.MoveTo(s.SlotPos(0) + (s.PointerForMainBlockOn(held, {1, 1}) - s.SlotPos(0)) * (i / 4.0f));
    }
    ASSERT_EQ(InputManager::Instance(s.tw().world())->GetGridSlotTarget(), s.cell({1, 1}));
    EXPECT_EQ(InputManager::Instance(s.tw().world())->GetElligibleGridSlots().size(), 4u);
    EXPECT_TRUE(onGrid->GetGlowContainer()->activeSelf());
    Shoot("piece_held.png");
    EXPECT_TRUE(InputManager::Instance(s.tw().world())->IsHolding());
}

TEST_F(RoundSetupShotTest, RewardFlying) {
    GridGPObject* piece = s.MakePiece("Grid/Sets/Blocks/single");
    piece->SetMergeLevel(2);
    DropOnGrid(piece, {2, 3});
    s.Drag(piece->node()->position(), s.SellPos());
    s.tw().StepSeconds(0.4f);  // half way to the coin balance
    EXPECT_EQ(UIFeedbacksView::Instance(s.tw().world())
                  ->GetContainer()
                  ->node()
                  ->GetComponentsInChildren<CurrencyLine>()
                  .size(),
              1u);
    Shoot("reward_flying.png");
}

}  // namespace
}  // namespace game
