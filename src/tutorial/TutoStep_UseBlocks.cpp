/*
 * Teaches buying, placing and merging pieces during the round setup, alternating buy phases with
 * drag phases after an intro. ChangePhase lifts the input limits and masks of the phase being
 * left, then builds the next through BuyPhase or DragPhase. Events drive the advance: the
 * validation button leaves the intro, a purchase leaves a buy phase one frame later, and the
 * matching move or merge leaves a drag phase at once. The bought pieces and the target cell are
 * kept as members, because later phases build on what earlier ones placed. Play restricts selling
 * and pauses the match, and End undoes both.
 */
#include "tutorial/TutoStep_UseBlocks.h"

#include "core/Match.h"
#include "grid/GridGP.h"
#include "grid/GridGPBlock.h"
#include "grid/GridGPObject.h"
#include "grid/GridGPSlot.h"
#include "grid/GridManager.h"
#include "grid/InputManager.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "shop/ChoiceItem.h"
#include "shop/ChoiceManager.h"
#include "tutorial/TutoHandUI.h"
#include "tutorial/TutoView.h"
#include "ui/RoundSetupView.h"

namespace game {

RR_REGISTER_COMPONENT(TutoStep_UseBlocks);

namespace {

// The time the step lets the round setup run before it pauses the game.
constexpr float c_PauseDelay = 0.5f;

// Gives null when the piece, its choice item or the item's slot is absent. The drag phases pass
// the result to the release restriction for choice slots.
ChoiceSlot* ChoiceSlotOf(const GridGPObject* _Object) {
    const ChoiceItem* item = _Object != nullptr ? _Object->GetChoiceItem() : nullptr;
    return item != nullptr ? item->GetChoiceSlot() : nullptr;
}

// Where a piece is touched: its centre.
platform::Vec3 WorldPosOf(const GridGPObject* _Object) {
    // A missing piece gives the world origin, which is a real place on screen, so
    // RegisterObjectMask and DragPhase test their piece before they mask it or start a hand from
    // it.
    return _Object != nullptr ? _Object->GetCenterTr()->position() : platform::Vec3{};
}

}  // namespace

void TutoStep_UseBlocks::Fields(platform::FieldVisitor& f) {
    TutoStep::Fields(f);
    f("m_BuyMaskSize", m_BuyMaskSize);
    f("m_GridObjectMaskSize", m_GridObjectMaskSize);
    f("m_IntroLine", m_IntroLine);
    f("m_BuyFirstLine", m_BuyFirstLine);
    f("m_BuySecondLine", m_BuySecondLine);
    f("m_BuyThirdLine", m_BuyThirdLine);
    f("m_DragAndDropLine", m_DragAndDropLine);
    f("m_DragAndDropSlotMaskOffset", m_DragAndDropSlotMaskOffset);
    f("m_DragAndDropSlotMaskSize", m_DragAndDropSlotMaskSize);
    f("m_MergeLine", m_MergeLine);
    f("m_ComboLine", m_ComboLine);
    f("m_ComboSlotMaskSize", m_ComboSlotMaskSize);
}

void TutoStep_UseBlocks::Play() {
    TutoStep::Play();
    platform::World& w = world();
    if (InputManager* input = InputManager::Instance(w)) {
        // Held until End: later phases drag, or drop onto, pieces bought earlier, so those must
        // not be sold in between.
        input->EnableSellRestriction(true);
    }
    if (ChoiceManager* choices = ChoiceManager::Instance(w)) {
        m_BoughtSubscription = choices->onGridObjectBought.Subscribe(
            [this](GridGPObject* _Object) { OnGridObjectBought(_Object); });
    }
    if (InputManager* input = InputManager::Instance(w)) {
        m_MovedSubscription = input->onGridObjectMoved.Subscribe(
            [this](GridGPObject* _Object, ChoiceSlot* _ChoiceSlot, GridGPSlot* _Slot) {
                OnGridObjectMoved(_Object, _ChoiceSlot, _Slot);
            });
        m_MergedSubscription = input->onGridObjectMerged.Subscribe(
            [this](GridGPObject* _Held, GridGPObject* _Target) { OnGridObjectMerged(_Held, _Target); });
    }
    if (TutoView* view = TutoView::Instance(w)) {
        m_MaskSubscription = view->onMaskButton.Subscribe([this] { OnMaskButton(); });
        m_ValidationSubscription = view->onValidationButton.Subscribe([this] { OnValidationButton(); });
    }
    // The pause runs beside the phases; the intro starts at once and does not wait for it.
    StartSequence(PauseSequence());
    ChangePhase(Phase::Intro);
}

// The playing flag is read after the wait, not before it: if the step ends at 0.3 seconds, this
// wakes at 0.5, finds the flag down and leaves the match running, as no later ResumeGame would
// come from this step.
platform::Sequence TutoStep_UseBlocks::PauseSequence() {
    co_await platform::Seconds(c_PauseDelay);
    // A step already over must not leave the game paused.
    if (!IsPlaying()) {
        co_return;
    }
    if (Match* match = Match::Instance(world())) {
        match->PauseGame(Match::PauseReason::TUTO);
    }
}

// Puts the change after the purchase event has returned, so the next phase reads the piece, its
// position and its choice slot a frame later instead of from inside the handler.
platform::Sequence TutoStep_UseBlocks::NextFrameSequence(Phase _Phase) {
    co_await platform::NextFrame();
    ChangePhase(_Phase);
}

void TutoStep_UseBlocks::ChangePhase(Phase _Phase) {
    platform::World& w = world();
    InputManager* input = InputManager::Instance(w);
    TutoView* view = TutoView::Instance(w);
    // All three restrictions are lifted before the switch, because a phase turns on just the ones
    // it needs and would otherwise inherit the rest. Doing this after the switch would wipe out
    // what the new phase had set.
    if (input != nullptr) {
        input->EnableDownGridObjectRestriction(false, nullptr);
        input->EnableReleaseSlotRestriction(false, nullptr);
        input->EnableReleaseChoiceSlotRestriction(false, nullptr);
    }
    if (view != nullptr) {
        view->ClearMasks();
        view->ClearHands();
    }
    m_Phase = _Phase;

    switch (_Phase) {
        case Phase::Intro:
            // The intro opens no hole, so the validation button is its way forward.
            if (view != nullptr) {
                view->EnableInputFilter(true);
                view->EnableMaskContainer(true);
                view->EnableValidationButton(true);
            }
            ShowLine(m_IntroLine, TutoCharacterStance::EXPLAIN);
            break;
        case Phase::BuyFirst:
            BuyPhase(m_BuyFirstLine);
            break;
        case Phase::DragAndDrop: {
            const GridManager* grid = GridManager::Instance(w);
            const GridGP* playerGrid = grid != nullptr ? grid->GetPlayerGrid() : nullptr;
            // The first target is the cell at (0, 0) of the player's grid. It is kept in m_Slot
            // because OnGridObjectMoved compares each drop with it and the merge phase uses it
            // again.
            m_Slot = playerGrid != nullptr ? playerGrid->GetSlot({0, 0}) : nullptr;
            GridGPSlot* slot = m_Slot.get();
            const platform::Vec3 slotPos = slot != nullptr ? slot->node()->position() : platform::Vec3{};
            DragPhase(m_FirstObject.get(), slotPos, m_DragAndDropLine);
            if (input != nullptr) {
                input->EnableReleaseChoiceSlotRestriction(true, ChoiceSlotOf(m_FirstObject.get()));
                input->EnableReleaseSlotRestriction(true, slot);
            }
            if (view != nullptr) {
                view->EnableInputFilter(false);
            }
            RegisterObjectMask(m_FirstObject.get());
            // Without a cell slotPos is only the world origin, so no hole is opened for it.
            if (slot != nullptr) {
                RegisterWorldMask(slotPos, m_DragAndDropSlotMaskSize, m_DragAndDropSlotMaskOffset);
            }
            break;
        }
        case Phase::BuySecond:
            BuyPhase(m_BuySecondLine);
            break;
        case Phase::Merge:
            // The input filter and the mask container stay as the buy phase left them.
            DragPhase(m_SecondObject.get(), WorldPosOf(m_FirstObject.get()), m_MergeLine);
            // The second piece is the one to pick up, and m_Slot is still the cell where the first
            // was dropped, since no phase in between has changed it.
            if (input != nullptr) {
                input->EnableDownGridObjectRestriction(true, m_SecondObject.get());
                input->EnableReleaseSlotRestriction(true, m_Slot.get());
                input->EnableReleaseChoiceSlotRestriction(true, ChoiceSlotOf(m_SecondObject.get()));
            }
            RegisterObjectMask(m_FirstObject.get());
            RegisterObjectMask(m_SecondObject.get());
            break;
        case Phase::BuyThird:
            BuyPhase(m_BuyThirdLine);
            break;
        case Phase::Combo: {
            // The target is worked out from where the first piece is now: the cell linked to the
            // BOTTOM of the one holding its main block. Writing it to m_Slot also changes which
            // drop OnGridObjectMoved accepts.
            const GridGPObject* first = m_FirstObject.get();
            const GridGPBlock* mainBlock = first != nullptr ? first->GetMainBlock() : nullptr;
            const GridGPSlot* mainCell = mainBlock != nullptr ? mainBlock->GetSlot() : nullptr;
            m_Slot = mainCell != nullptr ? mainCell->GetLink(GridDirection::BOTTOM) : nullptr;
            GridGPSlot* slot = m_Slot.get();
            const platform::Vec3 slotPos = slot != nullptr ? slot->node()->position() : platform::Vec3{};
            DragPhase(m_ThirdObject.get(), slotPos, m_ComboLine);
            if (input != nullptr) {
                input->EnableDownGridObjectRestriction(true, m_ThirdObject.get());
                input->EnableReleaseChoiceSlotRestriction(true, ChoiceSlotOf(m_ThirdObject.get()));
                input->EnableReleaseSlotRestriction(true, slot);
            }
            if (view != nullptr) {
                view->EnableInputFilter(false);
            }
            RegisterObjectMask(m_ThirdObject.get());
            if (slot != nullptr) {
                RegisterWorldMask(slotPos, m_ComboSlotMaskSize);
            }
            break;
        }
        case Phase::End:
            // The overlay is hidden before End raises the step's event, so a listener that shows
            // it again keeps it on screen.
            if (view != nullptr) {
                view->Hide();
            }
            End();
            break;
    }
}

// The mask over the buy button has its own button on, so it takes the tap, and OnMaskButton turns
// that into a purchase. The purchase event, not the tap, advances the step, so a tap that buys
// nothing leaves the phase as it is.
void TutoStep_UseBlocks::BuyPhase(const TutoLine& _Line) {
    platform::World& w = world();
    if (RoundSetupView* setupView = RoundSetupView::Instance(w)) {
        setupView->SetButtonsInteractable(true);
    }
    // Nothing on the grid may be picked up while the player is asked to buy: a piece moved away from its
    // cell now would leave the next drag phase without the move it asks for.
    if (InputManager* input = InputManager::Instance(w)) {
        input->EnableDownGridObjectRestriction(true, nullptr);
    }
    TutoView* view = TutoView::Instance(w);
    if (view != nullptr) {
        view->EnableInputFilter(true);
        view->EnableMaskContainer(true);
        view->EnableValidationButton(false);
        const RoundSetupView* setupView = RoundSetupView::Instance(w);
        const platform::Button* buy = setupView != nullptr ? setupView->GetBuyButton() : nullptr;
        const platform::RectTransform* buyRect =
            buy != nullptr ? buy->node()->GetComponent<platform::RectTransform>() : nullptr;
        if (buyRect != nullptr) {
            // The mask is fixed at the centre measured now: a button whose edges are at x = 400
            // and x = 600 gets its hole centred on 500.
            const platform::Vec2 centre = buyRect->screenRect().center();
            view->RegisterMask(platform::Vec3{centre.x, centre.y, 0.0f}, m_BuyMaskSize, true);
        }
    }
    ShowLine(_Line, TutoCharacterStance::CONGRATS);
}

// The setup buttons are off while a piece is to be dragged; the next BuyPhase, or End after the
// last drag, turns them on again. A null piece leaves out the hand, but the line is still shown.
void TutoStep_UseBlocks::DragPhase(GridGPObject* _Object, platform::Vec3 _ToWorld, const TutoLine& _Line) {
    platform::World& w = world();
    if (RoundSetupView* setupView = RoundSetupView::Instance(w)) {
        setupView->SetButtonsInteractable(false);
    }
    if (TutoView* view = TutoView::Instance(w)) {
        view->EnableMaskContainer(true);
        view->EnableValidationButton(false);
        if (_Object != nullptr) {
            const platform::Vec3 from = WorldPosOf(_Object);
            // The hand is registered at a screen point, yet its path is given as two world points,
            // so the projected position must not be reused for Play.
            if (TutoHandUI* hand = view->RegisterHand(GetUIPos(from))) {
                hand->Play(from, _ToWorld, true, false);
            }
        }
    }
    ShowLine(_Line, TutoCharacterStance::ACTION);
}

void TutoStep_UseBlocks::RegisterObjectMask(const GridGPObject* _Object) {
    if (_Object != nullptr) {
        RegisterWorldMask(WorldPosOf(_Object), m_GridObjectMaskSize);
    }
}

// The offset is added after the projection, so it is in screen units, not world units: a cell seen
// at (300, 400) with an offset of (0, -40) gets its hole at (300, 360). The mask's button is off,
// which lets the touch through to the piece or cell beneath.
void TutoStep_UseBlocks::RegisterWorldMask(platform::Vec3 _WorldPos, platform::Vec2 _Size,
                                           platform::Vec3 _Offset) {
    if (TutoView* view = TutoView::Instance(world())) {
        view->RegisterMask(GetUIPos(_WorldPos) + _Offset, _Size, false);
    }
}

void TutoStep_UseBlocks::OnGridObjectBought(GridGPObject* _Object) {
    // One purchase a phase: a second one before the next phase begins is the round setup's own.
    if (IsSequenceRunning(m_PhaseChange)) {
        return;
    }
    Phase next = Phase::End;
    switch (m_Phase) {
        case Phase::BuyFirst:
            // The piece is stored before the sequence starts, because the next phase reads it from
            // the member as soon as it begins.
            m_FirstObject = _Object;
            next = Phase::DragAndDrop;
            break;
        case Phase::BuySecond:
            m_SecondObject = _Object;
            next = Phase::Merge;
            break;
        case Phase::BuyThird:
            m_ThirdObject = _Object;
            next = Phase::Combo;
            break;
        // A purchase in a phase that did not ask for one is neither stored nor counted.
        default:
            return;
    }
    // m_Phase keeps its buy value until the sequence runs; this handle is what marks the gap for
    // the guards here and in OnMaskButton.
    m_PhaseChange = StartSequence(NextFrameSequence(next));
}

void TutoStep_UseBlocks::OnGridObjectMoved(GridGPObject* _Object, ChoiceSlot* /*_ChoiceSlot*/,
                                           GridGPSlot* _Slot) {
    // Null is rejected on its own because m_Slot can be empty too, and two nulls would pass as a
    // match.
    if (_Slot == nullptr || _Slot != m_Slot.get()) {
        return;
    }
    // Phase, piece and cell must all fit: during Combo, dropping the first piece on the target
    // cell does not end the step.
    if (m_Phase == Phase::DragAndDrop && _Object == m_FirstObject.get()) {
        ChangePhase(Phase::BuySecond);
    } else if (m_Phase == Phase::Combo && _Object == m_ThirdObject.get()) {
        ChangePhase(Phase::End);
    }
}

// The direction counts: the second piece must be held and the first must be the target. The combo
// phase then finds its cell through the first piece.
void TutoStep_UseBlocks::OnGridObjectMerged(GridGPObject* _Held, GridGPObject* _Target) {
    if (m_Phase == Phase::Merge && _Held == m_SecondObject.get() && _Target == m_FirstObject.get()) {
        ChangePhase(Phase::BuyThird);
    }
}

void TutoStep_UseBlocks::OnMaskButton() {
    // The buy mask is still up in the frame between a purchase and the next phase, so a quick
    // second tap would otherwise buy again.
    if (IsSequenceRunning(m_PhaseChange)) {
        return;
    }
    if (m_Phase == Phase::BuyFirst || m_Phase == Phase::BuySecond || m_Phase == Phase::BuyThird) {
        if (ChoiceManager* choices = ChoiceManager::Instance(world())) {
            choices->OnBuyButton();
        }
    }
}

// Once the intro is over, a late second press finds another phase and cannot restart the buying.
void TutoStep_UseBlocks::OnValidationButton() {
    if (m_Phase == Phase::Intro) {
        ChangePhase(Phase::BuyFirst);
    }
}

// The base goes first: it drops the playing flag, which makes a pending PauseSequence give up, and
// tells the listeners before the match is resumed. The pick-up and release restrictions need
// nothing here, as ChangePhase lifted them on its way to the end phase.
void TutoStep_UseBlocks::End() {
    TutoStep::End();
    platform::World& w = world();
    if (RoundSetupView* setupView = RoundSetupView::Instance(w)) {
        setupView->SetButtonsInteractable(true);
    }
    if (Match* match = Match::Instance(w)) {
        match->ResumeGame(Match::PauseReason::TUTO);
    }
    if (InputManager* input = InputManager::Instance(w)) {
        input->EnableSellRestriction(false);
    }
    // Emptied so that purchases, moves, merges and overlay taps made after the step no longer
    // reach it.
    m_BoughtSubscription = {};
    m_MovedSubscription = {};
    m_MergedSubscription = {};
    m_MaskSubscription = {};
    m_ValidationSubscription = {};
}

// Null until the first buy phase has seen its purchase; the other two pieces follow the same rule
// in their own phases.
GridGPObject* TutoStep_UseBlocks::GetFirstObject() const {
    return m_FirstObject.get();
}

GridGPObject* TutoStep_UseBlocks::GetSecondObject() const {
    return m_SecondObject.get();
}

GridGPObject* TutoStep_UseBlocks::GetThirdObject() const {
    return m_ThirdObject.get();
}

// The answer depends on the phase: null before the first drag, cell (0, 0) from DragAndDrop
// through BuyThird, then the combo's target cell, or null if that lookup fails.
GridGPSlot* TutoStep_UseBlocks::GetSlot() const {
    return m_Slot.get();
}

}  // namespace game
