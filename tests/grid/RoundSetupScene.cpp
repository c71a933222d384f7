/*
 * Loads the Game scene into a test world, steps it into the first round setup and lets a test act
 * on it through the pointer. The constructor has to succeed first, because cell lookups go through
 * the grid pointer it caches. The pointer helpers feed in one input and then run one frame, so the
 * game has handled it by the time they return. Positions are read from the live scene nodes on
 * each call, so they follow whatever has moved.
 */
#include "grid/RoundSetupScene.h"

#include <gtest/gtest.h>

#include "core/FSMManager.h"
#include "grid/GridGP.h"
#include "grid/GridGPBlock.h"
#include "grid/GridGPObject.h"
#include "grid/GridGPObjectData.h"
#include "grid/GridGPObjectLift.h"
#include "grid/GridGPSlot.h"
#include "grid/GridManager.h"
#include "match/GameManager.h"
#include "platform/content/Resources.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "shop/ChoiceBoard.h"
#include "shop/ChoiceItem.h"
#include "shop/ChoiceManager.h"
#include "shop/ChoiceSlot.h"
#include "shop/CurrencyManager.h"
#include "support/RemoveTutorial.h"
#include "ui/RoundSetupView.h"

namespace test {

namespace {

platform::Vec2 Centre(const platform::Button* _Button) {
    const auto rect = _Button->node()->GetComponent<platform::RectTransform>()->screenRect();
    return rect.center();
}

}  // namespace

RoundSetupScene::RoundSetupScene(Tutorial _Tutorial) {
    if (!m_World.LoadScene("Game")) {
        // A fatal gtest assertion cannot be used in a constructor, so the failure is recorded by
        // hand; m_Grid then stays null.
        ADD_FAILURE() << "the Game scene did not load";
        return;
    }
    if (_Tutorial == Tutorial::Skip) {
        // Has to come before the step below, so that the guide is gone when the scene runs its
        // first frame.
        RemoveTutorial(m_World);
    }
    // A fresh save: the first match starts at once in round setup.
    m_World.Step();
    EXPECT_EQ(game::FSMManager::Instance(m_World.world())->CurrentPhase(), game::GamePhase::ROUND_SETUP);
    m_Grid = game::GridManager::Instance(m_World.world())->GetPlayerGrid();
    EXPECT_NE(m_Grid, nullptr) << "the player's truck has no grid";
}

game::ChoiceBoard* RoundSetupScene::board() const {
    return game::ChoiceManager::Instance(m_World.world())->GetBoard();
}

game::ChoiceSlot* RoundSetupScene::boardSlot(int _Index) const {
    return board()->GetSlots().at(static_cast<size_t>(_Index)).get();
}

game::GridGPSlot* RoundSetupScene::cell(platform::Vec2Int _Coords) const {
    return m_Grid->GetSlot(_Coords);
}

int RoundSetupScene::coins() const {
    return game::CurrencyManager::Instance(m_World.world())->GetCurrency(game::GameCurrencyType::InLevel);
}

void RoundSetupScene::ClickBuy() {
    m_World.Click(Centre(game::RoundSetupView::Instance(m_World.world())->GetBuyButton()));
}

void RoundSetupScene::ClickFight() {
    m_World.Click(Centre(game::RoundSetupView::Instance(m_World.world())->GetFightButton()));
}

game::GridGPObject* RoundSetupScene::MakePiece(std::string_view _KindPath) {
    auto* kind = m_World.world().resources().Load<game::GridGPObjectData>(_KindPath);
    EXPECT_NE(kind, nullptr) << _KindPath;
    return game::GridManager::Instance(m_World.world())->CreateGridObject(kind);
}

void RoundSetupScene::PlaceOnGrid(game::GridGPObject* _Piece, platform::Vec2Int _Coords) const {
    std::vector<platform::Ref<game::GridGPSlot>> covered;
    // A failed ASSERT leaves only this helper: the calling test runs on with the piece unattached.
    ASSERT_TRUE(_Piece->CanAttachTo(cell(_Coords), {}, covered));
    _Piece->Attach(cell(_Coords), true);
    _Piece->node()->SetParent(game::GridManager::Instance(m_World.world())->GetGridParentTr(), true);
}

void RoundSetupScene::PlaceOnBoard(game::GridGPObject* _Piece, int _SlotIndex) const {
    _Piece->GetChoiceItem()->AttachToSlot(boardSlot(_SlotIndex), true);
}

void RoundSetupScene::Press(platform::Vec3 _World) {
    m_World.PointerDownAt(_World);
    m_World.Step();
}

void RoundSetupScene::MoveTo(platform::Vec3 _World) {
    m_World.PointerMoveTo(_World);
    m_World.Step();
}

void RoundSetupScene::Release() {
    // The pointer goes up without a position of its own, so the drop point is wherever the last
    // press or move put it.
    m_World.world().input().InjectPointerUp();
    m_World.Step();
}

void RoundSetupScene::Drag(platform::Vec3 _From, platform::Vec3 _To) {
    Press(_From);
    // Four moves at 1/4, 2/4, 3/4 and 4/4 of the way: from x = 0 to x = 8 the pointer visits 2, 4,
    // 6 and 8. The last one lands on `_To` before the release, and the whole drag takes six
    // frames.
    for (int i = 1; i <= 4; ++i) {
        MoveTo(_From + (_To - _From) * (static_cast<float>(i) / 4.0f));
    }
    Release();
}

platform::Vec3 RoundSetupScene::CellPos(platform::Vec2Int _Coords) const {
    return cell(_Coords)->node()->position();
}

platform::Vec3 RoundSetupScene::SlotPos(int _Index) const {
    return boardSlot(_Index)->node()->position();
}

platform::Vec3 RoundSetupScene::SellPos() const {
    return board()->GetSellContainer()->position();
}

platform::Vec3 RoundSetupScene::PointerForMainBlockOn(const game::GridGPObject* _Piece,
                                                      platform::Vec2Int _Coords) const {
    // A held piece is lifted (a little over full scale) with its root under the pointer.
    const platform::Vec3 offset =
        _Piece->GetMainBlock()->node()->localPosition() * game::GridGPObjectLift::c_LiftScale;
    // With the main block at local x = 1 the pointer stands one lift scale to the left of the
    // cell, and the scaled block then falls on it. The offset's z is dropped, so the result keeps
    // the cell's depth.
    return CellPos(_Coords) - platform::Vec3{offset.x, offset.y, 0.0f};
}

}  // namespace test
