// The hand on the shipped Game scene, driven only through injected pointer input.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "combat/EnemyTruck.h"
#include "core/Constants.h"
#include "core/FSMManager.h"
#include "grid/GridGP.h"
#include "grid/GridGPBlock.h"
#include "grid/GridGPObject.h"
#include "grid/GridGPObjectAction_CreateBullets.h"
#include "grid/GridGPObjectData.h"
#include "grid/GridGPObjectLift.h"
#include "grid/GridGPSlot.h"
#include "grid/GridManager.h"
#include "grid/InputManager.h"
#include "grid/RoundSetupScene.h"
#include "match/GameManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "shop/ChoiceBoard.h"
#include "shop/ChoiceItem.h"
#include "shop/ChoiceSlot.h"
#include "shop/CurrencyManager.h"
#include "ui/RoundSetupView.h"

namespace game {
namespace {

using platform::Vec2Int;
using platform::Vec3;

// These are resource paths passed to MakePiece. The single fills just the cell of its main block,
// so its tests can name a cell without thinking about shape.
constexpr const char* kSingle = "Grid/Sets/Blocks/single";
// The ell fills three cells down from its main block and one to the right of the lowest: with the
// main block on (2, 0) it covers (2, 0), (2, 1), (2, 2) and (3, 2).
constexpr const char* kEll = "Grid/Sets/Blocks/ell";
// The domino is upright, with its main block on top: placed on (0, 0) it also takes (0, 1), since
// the second coordinate grows downwards.
constexpr const char* kDomino = "Grid/Sets/Blocks/domino";

// Each test gets its own fixture object and so its own scene, which means coins, restrictions and
// pieces never carry over. Tests move the pointer through the scene's helpers and then read the
// outcome from the input manager, the cells, the board slots and the piece itself. A restriction
// or a subscription has to be in place before the gesture it is meant to affect or record.
class InputManagerTest : public ::testing::Test {
protected:
    InputManager* input() const { return InputManager::Instance(s.world()); }
    bool IsBusy(Vec2Int c) const { return s.cell(c)->IsBusy(); }
    // Reads the glow container's own active flag, so an inactive parent would not change the
    // answer.
    bool Glows(const GridGPObject* piece) const { return piece->GetGlowContainer()->activeSelf(); }

    test::RoundSetupScene s;
};

// Follows one hold from press to release. What the press changes (scale, sorting order, shadows,
// colliders, buttons, sell zone) is checked again after the release, so a change to either half of
// the lift must keep the other in step.
TEST_F(InputManagerTest, APieceIsPickedUpInTheFrameOfThePressAndFollowsThePointerAboveTheCells) {
    GridGPObject* piece = s.MakePiece(kSingle);
    s.PlaceOnBoard(piece, 0);
    s.Press(s.SlotPos(0));
    ASSERT_TRUE(input()->IsHolding());
    EXPECT_EQ(input()->GetHoldGridObject(), piece);
    EXPECT_FALSE(piece->GetChoiceItem()->IsAttachedToSlot());
    EXPECT_FALSE(s.boardSlot(0)->IsBusy());
    // Off the board's half size and lifted: a little bigger, over the other pieces, a shadow per block
    // drawn under the piece.
    const GridGPObjectLift* lift = piece->node()->GetComponent<GridGPObjectLift>();
    // The lift component is dereferenced below, so a missing one has to end the test here.
    ASSERT_NE(lift, nullptr);
    EXPECT_TRUE(lift->IsLifted());
    EXPECT_TRUE(
        platform::ApproxEqual(piece->node()->localScale(), Vec3::One() * GridGPObjectLift::c_LiftScale));
    EXPECT_EQ(piece->node()->GetComponent<platform::SortingGroup>()->sortingOrder(),
              GridGPObjectLift::c_HeldSortingOrder);
    ASSERT_EQ(lift->GetShadows().size(), piece->GetAllBlocks().size());
    // Each shadow is a child of the block that casts it, so its parent supplies the sprite to
    // compare with. The sorting orders say something about drawing only because both sprites share
    // a sorting layer, which is checked too.
    for (const auto& shadow : lift->GetShadows()) {
        const auto* drawn = shadow->GetComponent<platform::SpriteRenderer>();
        const auto* body = shadow->parent()->GetComponent<platform::SpriteRenderer>();
        ASSERT_NE(drawn, nullptr);
        EXPECT_LT(drawn->sortingOrder(), body->sortingOrder());
        EXPECT_EQ(drawn->sortingLayerID(), body->sortingLayerID());
        EXPECT_LT(drawn->color().a, 1.0f);
        EXPECT_GT(shadow->position().x, body->node()->position().x) << "right of its block";
        EXPECT_LT(shadow->position().y, body->node()->position().y) << "below its block";
    }
    EXPECT_FALSE(RoundSetupView::Instance(s.world())->AreButtonsEnabled());
    EXPECT_TRUE(s.board()->IsSellEnabled());
    // The price of a single at merge level 0, the same 25 coins that the selling test sees paid
    // out.
    EXPECT_EQ(s.board()->GetSellPriceText()->text(), "25");
    for (const auto& collider : piece->GetColliders()) {
        EXPECT_FALSE(collider->enabled());
    }
    // The offset from the cell's centre shows that a held piece follows the pointer exactly and
    // does not snap, while (1, 1) is still the cell found under it.
    const Vec3 target = s.CellPos({1, 1}) + Vec3{0.3f, 0.2f, 0.0f};
    s.MoveTo(target);
    EXPECT_NEAR(piece->node()->position().x, target.x, 1e-3f);
    EXPECT_NEAR(piece->node()->position().y, target.y, 1e-3f);
    EXPECT_NEAR(piece->node()->position().z, -2.0f, 1e-3f);
    // Over the grid, where it fits: the cell under the main block is the target and lights up.
    EXPECT_EQ(input()->GetGridSlotTarget(), s.cell({1, 1}));
    EXPECT_EQ(s.cell({1, 1})->node()->localScale(), Vec3::One() * GridGPSlot::c_HighlightScale);
    s.Release();
    EXPECT_FALSE(input()->IsHolding());
    EXPECT_EQ(piece->GetGridSlot(), s.cell({1, 1}));
    EXPECT_EQ(s.cell({1, 1})->node()->localScale(), Vec3::One());
    // Set down: normal size, back among the pieces, no shadow.
    EXPECT_FALSE(lift->IsLifted());
    EXPECT_EQ(piece->node()->localScale(), Vec3::One());
    EXPECT_EQ(piece->node()->GetComponent<platform::SortingGroup>()->sortingOrder(), 0);
    EXPECT_TRUE(lift->GetShadows().empty());
    // The lift's own list is empty at once, but the sprites in the piece's hierarchy are searched
    // only after a frame has run.
    s.tw().Step();
    const auto drawn = piece->node()->GetComponentsInChildren<platform::SpriteRenderer>();
    EXPECT_TRUE(std::none_of(drawn.begin(), drawn.end(), [](const platform::SpriteRenderer* r) {
        return r->node()->name() == "LiftShadow";
    }));
    EXPECT_EQ(piece->node()->parent(), GridManager::Instance(s.world())->GetGridParentTr());
    EXPECT_NEAR(piece->node()->position().z, -Constants::c_GridObjectZOffset, 1e-3f);
    EXPECT_TRUE(RoundSetupView::Instance(s.world())->AreButtonsEnabled());
    EXPECT_FALSE(s.board()->IsSellEnabled());
    for (const auto& collider : piece->GetColliders()) {
        EXPECT_TRUE(collider->enabled());
    }
}

// Listeners depend on the order of these events: the drop comes first, then the move if there was
// one, and the setup change last.
TEST_F(InputManagerTest, EveryReleaseRaisesItsEventsAndOneOutcome) {
    GridGPObject* piece = s.MakePiece(kDomino);
    s.PlaceOnBoard(piece, 1);
    std::vector<std::string> events;
    // The handlers capture the event list by reference. The subscriptions are declared after it
    // and are therefore destroyed before it.
    auto hold = input()->onGridObjectHold.Subscribe([&](GridGPObject* o, bool h) {
        events.push_back(std::string(h ? "hold " : "drop ") + (o == piece ? "piece" : "?"));
    });
    // A board slot is reported through the second argument and a cell through the third. Any other
    // target is logged as "moved ?", which cannot match the expected list.
    auto moved = input()->onGridObjectMoved.Subscribe([&](GridGPObject*, ChoiceSlot* c, GridGPSlot* g) {
        events.push_back(c != nullptr ? "moved to slot" : g == s.cell({2, 1}) ? "moved to cell" : "moved ?");
    });
    auto changed = input()->onSetupChanged.Subscribe([&] { events.push_back("changed"); });

    // The pointer is worked out from the cell wanted for the main block, because a piece of
    // several blocks is not necessarily held by that block.
    s.Drag(s.SlotPos(1), s.PointerForMainBlockOn(piece, {2, 1}));
    s.Drag(piece->node()->position(), s.SlotPos(2));
    // Nowhere: back to the board slot it came from.
    s.Drag(s.SlotPos(2), s.CellPos({4, 0}) + Vec3{3.0f, 0.0f, 0.0f});
    // Two successful drags give four entries each and the failed one gives three, eleven in all. A
    // piece that goes back raises no move event, yet the setup change is still raised.
    EXPECT_EQ((std::vector<std::string>{"hold piece", "drop piece", "moved to cell", "changed", "hold piece",
                                        "drop piece", "moved to slot", "changed", "hold piece", "drop piece",
                                        "changed"}),
              events);
    // The piece returns to slot 2, where the second drag left it, and not to slot 1, where it
    // began. It is at half size again, as pieces on the board are.
    EXPECT_EQ(piece->GetChoiceItem()->GetChoiceSlot(), s.boardSlot(2));
    EXPECT_EQ(piece->node()->localScale(), (Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_FALSE(IsBusy({2, 1}));
}

// Separates occupancy from appearance: the cells are taken back on release, while the node needs
// some time to travel home.
TEST_F(InputManagerTest, ADropWhereThePieceDoesNotFitTakesBackItsOldCellsAtOnceAndGlidesThere) {
    GridGPObject* piece = s.MakePiece(kDomino);
    s.PlaceOnGrid(piece, {0, 0});
    GridGPObject* blocker = s.MakePiece(kSingle);
    s.PlaceOnGrid(blocker, {3, 1});
    const Vec3 home = piece->node()->position();

    s.Press(home);
    ASSERT_TRUE(input()->IsHolding());
    // Picking a piece up frees all its cells straight away, so they are free while it is in the
    // hand.
    EXPECT_FALSE(IsBusy({0, 0}));
    EXPECT_FALSE(IsBusy({0, 1}));
    // The lower block would land on the busy cell: no grid target, and over the grid nothing else is.
    s.MoveTo(s.PointerForMainBlockOn(piece, {3, 0}));
    EXPECT_EQ(input()->GetGridSlotTarget(), nullptr);
    s.Release();

    EXPECT_TRUE(IsBusy({0, 0}));
    EXPECT_TRUE(IsBusy({0, 1}));
    EXPECT_EQ(piece->GetGridSlot(), s.cell({0, 0}));
    EXPECT_GT((piece->node()->position() - home).Length(), 0.5f)
        << "the glide has not begun to bring it back";
    // By 0.3 seconds the glide must have finished, leaving the node on its starting position.
    s.tw().StepSeconds(0.3f);
    EXPECT_NEAR((piece->node()->position() - home).Length(), 0.0f, 1e-4f);
}

// A merge target under the pointer takes precedence over a free cell under the main block. The
// setup makes both possible at once, so only that precedence can decide the outcome.
TEST_F(InputManagerTest, ThePointerOverAnEqualPieceMergesEvenWithTheMainBlockOverAFreeCellWhereItFits) {
    GridGPObject* target = s.MakePiece(kEll);
    s.PlaceOnGrid(target, {2, 0});  // covers (2, 0), (2, 1), (2, 2) and (3, 2)
    GridGPObject* held = s.MakePiece(kEll);
    s.PlaceOnBoard(held, 0);
    GridGPObject* other = s.MakePiece(kDomino);
    s.PlaceOnBoard(other, 1);
    GridGPObject* higher = s.MakePiece(kEll);
    higher->SetMergeLevel(1);
    s.PlaceOnBoard(higher, 2);

    s.Press(s.SlotPos(0));
    // Only the same kind at the same level is a candidate, on the grid as on the board.
    EXPECT_TRUE(Glows(target));
    EXPECT_FALSE(Glows(other));
    EXPECT_FALSE(Glows(higher));
    EXPECT_FALSE(Glows(held));
    EXPECT_NEAR(target->node()->position().z, -Constants::c_GridObjectGlowZOffset, 1e-3f);

    // The pointer on the target's bottom-left block puts the held piece's main block over (1, 1),
    // where the whole piece would fit.
    const Vec3 pointer = s.CellPos({2, 2}) + Vec3{-0.45f, 0.0f, 0.0f};
    std::vector<platform::Ref<GridGPSlot>> covered;
    // From (1, 1) the ell would cover (1, 1), (1, 2), (1, 3) and (2, 3), none of which the target
    // occupies. Without this check, the missing slot target below could simply mean that the piece
    // did not fit.
    ASSERT_TRUE(held->CanAttachTo(s.cell({1, 1}), {}, covered));
    s.MoveTo(pointer);
    EXPECT_EQ(input()->GetGridMergeTarget(), target);
    EXPECT_EQ(input()->GetGridSlotTarget(), nullptr);

    std::vector<GridGPObject*> merged;
    // Starts at a value other than the expected 0, so an event that never arrives cannot pass for
    // one that came at the right time.
    int levelAtEvent = -2;
    auto subscription = input()->onGridObjectMerged.Subscribe([&](GridGPObject* from, GridGPObject* to) {
        merged = {from, to};
        // The level is read inside the handler, since after the release it would already be 1.
        levelAtEvent = to->GetMergeLevel();
    });
    float before = 0.0f;
    // Evaluate hands its result back through the float passed in, which starts from zero here and
    // again after the merge so that the two values can be compared.
    target->Evaluate(nullptr, before);
    s.Release();
    EXPECT_EQ(merged, (std::vector<GridGPObject*>{held, target}));
    EXPECT_EQ(levelAtEvent, 0) << "the event comes before the level changes";
    EXPECT_EQ(target->GetMergeLevel(), 1);
    float after = 0.0f;
    target->Evaluate(nullptr, after);
    EXPECT_EQ(after, 2.0f * before);
    EXPECT_FALSE(Glows(target));
    EXPECT_EQ(target->GetGridSlot(), s.cell({2, 0}));
    // The held piece is used up by the merge. After one more frame the manager must no longer list
    // it, and from here on the test uses its pointer only for comparison.
    s.tw().Step();
    EXPECT_EQ(std::count(GridManager::Instance(s.world())->GetObjects().begin(),
                         GridManager::Instance(s.world())->GetObjects().end(), held),
              0);
}

// The slot is taken, and a domino is no merge partner for a single, so neither outcome is open and
// the piece goes back to its cell.
TEST_F(InputManagerTest, AReleaseOverABusyBoardSlotOfAnotherKindReturnsThePiece) {
    GridGPObject* held = s.MakePiece(kSingle);
    s.PlaceOnGrid(held, {1, 1});
    GridGPObject* other = s.MakePiece(kDomino);
    s.PlaceOnBoard(other, 0);
    s.Drag(held->node()->position(), s.SlotPos(0));
    EXPECT_EQ(held->GetGridSlot(), s.cell({1, 1}));
    EXPECT_EQ(s.boardSlot(0)->GetChoiceItem(), other->GetChoiceItem());
}

TEST_F(InputManagerTest, SellingPaysThePriceOfTheClampedMergeLevelAndSendsCoinsFlying) {
    const int start = s.coins();
    GridGPObject* low = s.MakePiece(kSingle);
    s.PlaceOnBoard(low, 0);
    s.Press(s.SlotPos(0));
    s.MoveTo(s.SellPos());
    // The sell target is set while the piece hovers over the zone, before the release acts on it.
    EXPECT_TRUE(input()->IsSellTarget());
    s.Release();
    EXPECT_EQ(s.coins(), start + 25);

    GridGPObject* high = s.MakePiece(kSingle);
    high->SetMergeLevel(9);  // beyond the five prices: the last one
    s.PlaceOnGrid(high, {0, 0});
    s.Drag(high->node()->position(), s.SellPos());
    // Level 0 pays 25 and level 9 is clamped to the last price, 400, so the two sales add 425
    // coins in total.
    EXPECT_EQ(s.coins(), start + 25 + 400);
    EXPECT_FALSE(IsBusy({0, 0}));
    // Sold pieces leave the manager's list by the next frame, and as both were sold the list must
    // then be empty.
    s.tw().Step();
    EXPECT_TRUE(GridManager::Instance(s.world())->GetObjects().empty());
}

TEST_F(InputManagerTest, TheDownRestrictionLetsOnlyItsPieceBePickedUp) {
    GridGPObject* a = s.MakePiece(kSingle);
    s.PlaceOnBoard(a, 0);
    GridGPObject* b = s.MakePiece(kSingle);
    s.PlaceOnBoard(b, 1);
    input()->EnableDownGridObjectRestriction(true, b);
    s.Press(s.SlotPos(0));
    EXPECT_FALSE(input()->IsHolding());
    // The refused press still has to be released, because a second press without a release between
    // is not taken as a new pick-up.
    s.Release();
    s.Press(s.SlotPos(1));
    EXPECT_EQ(input()->GetHoldGridObject(), b);
    s.Release();
}

TEST_F(InputManagerTest, TheReleaseSlotRestrictionAcceptsOnlyItsCell) {
    GridGPObject* piece = s.MakePiece(kSingle);
    s.PlaceOnBoard(piece, 0);
    input()->EnableReleaseSlotRestriction(true, s.cell({2, 2}));
    // Cell (1, 1) is free and the single would fit, so only the restriction can send it back to
    // its slot.
    s.Drag(s.SlotPos(0), s.CellPos({1, 1}));
    EXPECT_FALSE(piece->IsAttachedToGrid());
    EXPECT_EQ(piece->GetChoiceItem()->GetChoiceSlot(), s.boardSlot(0));
    s.Drag(s.SlotPos(0), s.CellPos({2, 2}));
    EXPECT_EQ(piece->GetGridSlot(), s.cell({2, 2}));
}

TEST_F(InputManagerTest, TheReleaseChoiceSlotRestrictionAcceptsOnlyItsSlot) {
    GridGPObject* piece = s.MakePiece(kSingle);
    s.PlaceOnGrid(piece, {0, 0});
    input()->EnableReleaseChoiceSlotRestriction(true, s.boardSlot(2));
    s.Drag(piece->node()->position(), s.SlotPos(1));
    EXPECT_EQ(piece->GetGridSlot(), s.cell({0, 0}));
    // The refused piece glides back to its cell. The next drag starts from the node's current
    // position, so the glide has to finish first.
    s.tw().StepSeconds(0.3f);
    s.Drag(piece->node()->position(), s.SlotPos(2));
    EXPECT_EQ(piece->GetChoiceItem()->GetChoiceSlot(), s.boardSlot(2));
    EXPECT_FALSE(piece->IsAttachedToGrid());
}

TEST_F(InputManagerTest, TheSellRestrictionHidesTheSellZoneAndAReleaseThereReturnsThePiece) {
    GridGPObject* piece = s.MakePiece(kSingle);
    s.PlaceOnBoard(piece, 0);
    // The position is taken before the restriction hides the zone, so the release happens exactly
    // where a sale would otherwise be made.
    const Vec3 sellZone = s.SellPos();
    const int start = s.coins();
    input()->EnableSellRestriction(true);
    s.Press(s.SlotPos(0));
    EXPECT_FALSE(s.board()->IsSellEnabled());
    s.MoveTo(sellZone);
    EXPECT_FALSE(input()->IsSellTarget());
    s.Release();
    EXPECT_EQ(s.coins(), start);
    EXPECT_EQ(piece->GetChoiceItem()->GetChoiceSlot(), s.boardSlot(0));
}

TEST_F(InputManagerTest, ATouchOnAFreeBoardSlotPicksNothingEvenWithAPieceBehindIt) {
    GridGPObject* piece = s.MakePiece(kSingle);
    // A piece lying behind the empty slot, off the board.
    piece->node()->SetPosition(s.SlotPos(1) + Vec3{0.0f, 0.0f, 1.0f});
    // The free slot lies in front of the piece and takes the touch, so the search does not go on
    // to what is behind it.
    s.Press(s.SlotPos(1));
    EXPECT_FALSE(input()->IsHolding());
}

TEST_F(InputManagerTest, StrayPointerInputChangesNothing) {
    GridGPObject* piece = s.MakePiece(kSingle);
    s.PlaceOnGrid(piece, {1, 1});
    int changes = 0;
    auto subscription = input()->onSetupChanged.Subscribe([&] { ++changes; });
    // A release with nothing held, and presses off the play column.
    s.Release();
    // These are raw pointer coordinates, whereas Press takes a point in the scene. The step
    // afterwards lets the input be processed.
    s.tw().PointerDown({-300.0f, 400.0f});
    s.tw().Step();
    EXPECT_FALSE(input()->IsHolding());
    s.Release();
    s.tw().PointerDown({270.0f, 4000.0f});
    s.tw().Step();
    s.Release();
    EXPECT_EQ(changes, 0);
    // Two presses without a release between them: the second is not a new pick-up.
    s.Press(piece->node()->position());
    ASSERT_TRUE(input()->IsHolding());
    s.Press(s.SlotPos(0));
    EXPECT_EQ(input()->GetHoldGridObject(), piece);
    s.Release();
    // Only the release that ended a hold counts: the earlier ones had nothing in hand, and the
    // second press added no event of its own.
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(input()->IsHolding());
}

TEST_F(InputManagerTest, AHoldSurvivesTheEndOfTheRoundSetupAndTheNextReleaseCompletesIt) {
    GridGPObject* piece = s.MakePiece(kSingle);
    s.PlaceOnBoard(piece, 0);
    s.Press(s.SlotPos(0));
    s.MoveTo(s.CellPos({1, 1}));
    FSMManager::Instance(s.world())->ChangePhase(GamePhase::ROUND_FIGHT);
    s.tw().Step();
    EXPECT_FALSE(input()->IsPlaying());
    // Outside the round setup a release is ignored. The piece stays in the hand, attached to
    // neither cell nor slot, with its colliders off and the buttons disabled, until a later setup
    // completes the hold.
    s.Release();
    EXPECT_TRUE(input()->IsHolding());
    EXPECT_FALSE(piece->IsAttachedToGrid());
    EXPECT_FALSE(piece->GetChoiceItem()->IsAttachedToSlot());
    EXPECT_FALSE(piece->GetColliders().front()->enabled());
    EXPECT_FALSE(RoundSetupView::Instance(s.world())->AreButtonsEnabled());

    // The opponent dies; after the round's end the next setup starts with the piece still in hand.
    GameManager::Instance(s.world())->GetEnemyTruck()->Die();
    // Steps frame by frame until the phase returns to the setup, so the test does not depend on
    // how long the end of a round lasts.
    while (FSMManager::Instance(s.world())->CurrentPhase() != GamePhase::ROUND_SETUP) {
        s.tw().Step();
    }
    EXPECT_EQ(GameManager::Instance(s.world())->GetRoundIndex(), 1);
    EXPECT_TRUE(input()->IsHolding());
    // The finger went up during the fight; the next touch and release place the piece.
    s.Press(s.CellPos({3, 2}));
    // The new press keeps the piece already in hand and moves it to the touched cell, so the
    // release that follows places it on (3, 2).
    EXPECT_EQ(input()->GetHoldGridObject(), piece);
    s.Release();
    EXPECT_EQ(piece->GetGridSlot(), s.cell({3, 2}));
    EXPECT_TRUE(RoundSetupView::Instance(s.world())->AreButtonsEnabled());
}

}  // namespace
}  // namespace game
