#pragma once

#include <string_view>

#include "platform/math/Vec2.h"
#include "platform/math/Vec2Int.h"
#include "platform/math/Vec3.h"
#include "support/TestWorld.h"

namespace game {
class ChoiceBoard;
class ChoiceSlot;
class GridGP;
class GridGPObject;
class GridGPObjectData;
class GridGPSlot;
}  // namespace game

namespace test {

// The shipped Game scene on a fresh save, stepped into the first round setup against the trainer,
// with helpers that act on it the way a finger does: presses, moves and releases at the screen points
// of pieces, cells, board slots and buttons.
class RoundSetupScene {
public:
    // Whether the first-time guide runs in this round setup; most tests of the board and the grid
    // want the round setup without it.
    enum class Tutorial { Skip, Keep };

    explicit RoundSetupScene(Tutorial _Tutorial = Tutorial::Skip);

    TestWorld& tw() { return m_World; }
    platform::World& world() const { return m_World.world(); }
    game::GridGP* grid() const { return m_Grid; }
    game::ChoiceBoard* board() const;
    game::ChoiceSlot* boardSlot(int _Index) const;
    game::GridGPSlot* cell(platform::Vec2Int _Coords) const;
    int coins() const;

    // A click in the middle of the round-setup view's buy (or fight) button.
    void ClickBuy();
    void ClickFight();

    // A piece of the kind at this content path ("Grid/Sets/Blocks/ell"), made as a purchase makes it.
    game::GridGPObject* MakePiece(std::string_view _KindPath);
    // Puts a piece on the grid with its main block on `_Coords` (it must fit), as a drop does.
    void PlaceOnGrid(game::GridGPObject* _Piece, platform::Vec2Int _Coords) const;
    // Puts a piece in a board slot, as a purchase does.
    void PlaceOnBoard(game::GridGPObject* _Piece, int _SlotIndex) const;

    // The pointer, one frame each.
    void Press(platform::Vec3 _World);
    void MoveTo(platform::Vec3 _World);
    void Release();
    // Press on `_From`, move there in a few frames, release at `_To`.
    void Drag(platform::Vec3 _From, platform::Vec3 _To);
    // World position of a cell's centre, of a board slot's centre, of the sell zone's centre.
    platform::Vec3 CellPos(platform::Vec2Int _Coords) const;
    platform::Vec3 SlotPos(int _Index) const;
    platform::Vec3 SellPos() const;
    // Where the pointer must be for the piece's main block to lie over a cell (the held piece's root
    // follows the pointer).
    platform::Vec3 PointerForMainBlockOn(const game::GridGPObject* _Piece, platform::Vec2Int _Coords) const;

private:
    TestWorld m_World;
    game::GridGP* m_Grid = nullptr;
};

}  // namespace test
