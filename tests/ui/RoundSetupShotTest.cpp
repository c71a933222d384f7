// The round setup in the shipped Game scene, drawn offscreen at the moments that matter. Set RR_SHOT_DIR
// to a folder to keep the pictures (board_full.png, piece_held.png, piece_lifted.png, reward_flying.png) and
// look at them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/ScreenshotRunner.h"
#include "combat/MainCamera.h"
#include "grid/GridGPBlock.h"
#include "grid/GridGPObject.h"
#include "grid/GridGPObjectLift.h"
#include "grid/GridGPSlot.h"
#include "grid/InputManager.h"
#include "grid/RoundSetupScene.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/sdl/SdlRenderer.h"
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

// A single piece held over a free cell: its shadow darkens the strip just right of the block, and the
// same strip on its left (the cells there alike) stays as it was.
TEST_F(RoundSetupShotTest, HeldPieceCastsItsShadowDownRight) {
    GridGPObject* held = s.MakePiece("Grid/Sets/Blocks/single");
    s.PlaceOnBoard(held, 0);
    s.tw().Step();
    s.Press(s.SlotPos(0));
    s.MoveTo(s.CellPos({2, 3}));
    s.MoveTo(s.CellPos({2, 3}));
    ASSERT_TRUE(InputManager::Instance(s.tw().world())->IsHolding());
    const auto picture = test::ShootPicture(s.tw(), "piece_lifted.png");
    ASSERT_NE(picture, nullptr);

    const auto* body = held->GetMainBlock()->GetMainRenderer();
    const platform::Camera* camera = MainCamera::Instance(s.tw().world())->GetCamera();
    const platform::Vec3 centre = body->node()->position();
    const float half = body->size().x * 0.5f * GridGPObjectLift::c_LiftScale;
    const float strip = GridGPObjectLift::c_ShadowOffset.x * 0.5f * GridGPObjectLift::c_LiftScale;
    const float y = centre.y - half * 0.4f;
    const auto at = [&](float x) {
        const platform::Vec3 p = camera->WorldToScreenPoint({x, y, centre.z});
        return test::PixelAt(*picture, {p.x, p.y});
    };
    const platform::Color shadowed = at(centre.x + half + strip);
    const platform::Color clear = at(centre.x - half - strip);
    const auto brightness = [](platform::Color c) { return c.r + c.g + c.b; };
    EXPECT_LT(brightness(shadowed), brightness(clear) - 0.15f) << shadowed.ToHex() << " vs " << clear.ToHex();
}

}  // namespace
}  // namespace game
