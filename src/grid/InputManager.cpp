/*
 * Runs one drag at a time as a small per-frame state machine. Update either tests for a press or,
 * during a hold, calls HoldStep and then Release once the pointer is let go. PickUp frees the
 * piece from its place and notes that place together with the merge candidates. Each HoldStep
 * wipes the last frame's targets, moves the piece and lets FindTarget set at most one new target,
 * which Drop turns into the outcome. Because HoldStep runs before Release in the same frame, a
 * drop acts on targets found at the release position.
 */
#include "grid/InputManager.h"

#include <algorithm>

#include "core/Constants.h"
#include "core/Match.h"
#include "effects/SoundManager.h"
#include "effects/VibrationManager.h"
#include "grid/GridGPBlock.h"
#include "grid/GridGPObject.h"
#include "grid/GridGPObjectData.h"
#include "grid/GridGPObjectLift.h"
#include "grid/GridGPSlot.h"
#include "grid/GridManager.h"
#include "platform/content/FieldVisitor.h"
#include "platform/input/PointerQuery.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "shop/ChoiceBoard.h"
#include "shop/ChoiceItem.h"
#include "shop/ChoiceManager.h"
#include "shop/ChoiceSlot.h"
#include "ui/RoundSetupView.h"

namespace game {

RR_REGISTER_COMPONENT(InputManager);

namespace {

platform::Vec3 WorldPos(const platform::Component* _Component) {
    return _Component->node()->position();
}

// The piece a board slot holds; null for a free slot.
GridGPObject* PieceOf(const ChoiceSlot* _Slot) {
    const ChoiceItem* item = _Slot != nullptr ? _Slot->GetChoiceItem() : nullptr;
    return item != nullptr ? item->node()->GetComponent<GridGPObject>() : nullptr;
}

// Asks the node that carries the collider, so a hit counts when the wanted component sits beside
// the collider it struck. Callers must expect null.
template <class T>
T* ComponentOf(const platform::RaycastHit& _Hit) {
    return _Hit.collider != nullptr ? _Hit.collider->node()->GetComponent<T>() : nullptr;
}

// A null _Object is turned down first, so it cannot match an entry whose piece has since been
// destroyed.
bool Contains(const std::vector<platform::Ref<GridGPObject>>& _List, const GridGPObject* _Object) {
    return _Object != nullptr && std::find(_List.begin(), _List.end(), _Object) != _List.end();
}

// A held piece is lifted (over the others, bigger, with a shadow); it settles back when dropped.
void Lift(GridGPObject& _Object, bool _Lift) {
    if (GridGPObjectLift* lift = GridGPObjectLift::Of(_Object)) {
        lift->Enable(_Lift);
    }
}

void PlayLightHaptic(platform::World& _World) {
    if (VibrationManager* vibrations = VibrationManager::Instance(_World)) {
        vibrations->PlayLightHaptic();
    }
}

void EnableButtons(platform::World& _World, bool _Enable) {
    if (RoundSetupView* view = RoundSetupView::Instance(_World)) {
        view->EnableButtons(_Enable);
    }
}

ChoiceBoard* Board(platform::World& _World) {
    const ChoiceManager* choices = ChoiceManager::Instance(_World);
    return choices != nullptr ? choices->GetBoard() : nullptr;
}

}  // namespace

void InputManager::Fields(platform::FieldVisitor& f) {
    f("m_MoveDuration", m_MoveDuration);
    f("m_MoveCurve", m_MoveCurve);
}

// m_IsPlaying changes only through these two subscriptions, so without a Match in the world the
// flag stays false and Update does nothing.
void InputManager::Awake() {
    m_GridSlotMask = platform::LayerMask::Get(world(), "GridSlot");
    m_GridObjectMask = platform::LayerMask::Get(world(), "GridObject");
    m_ChoiceSlotMask = platform::LayerMask::Get(world(), "ChoiceSlot");
    m_SellZoneMask = platform::LayerMask::Get(world(), "SellZone");
    if (Match* match = Match::Instance(world())) {
        m_RoundSetupStartedSubscription =
            match->onRoundSetupStarted.Subscribe([this](int) { m_IsPlaying = true; });
        m_RoundSetupEndedSubscription =
            match->onRoundSetupEnded.Subscribe([this](int) { m_IsPlaying = false; });
    }
}

// The flag is kept apart from the piece because null means something of its own: enabled with a
// null _Object, no candidate can match and nothing can be picked up. The two slot restrictions
// below work the same way, leaving no cell or no free board slot to drop on.
void InputManager::EnableDownGridObjectRestriction(bool _Enable, GridGPObject* _Object) {
    m_HasDownGridObjectRestriction = _Enable;
    m_DownGridObjectRestriction = _Object;
}

void InputManager::EnableReleaseSlotRestriction(bool _Enable, GridGPSlot* _Slot) {
    m_HasReleaseSlotRestriction = _Enable;
    m_ReleaseSlotRestriction = _Slot;
}

void InputManager::EnableReleaseChoiceSlotRestriction(bool _Enable, ChoiceSlot* _Slot) {
    m_HasReleaseChoiceSlotRestriction = _Enable;
    m_ReleaseChoiceSlotRestriction = _Slot;
}

// Read at two moments: PickUp decides with it whether the sell zone is shown, and FindTarget
// checks it each frame before taking the zone as a target.
void InputManager::EnableSellRestriction(bool _Enable) {
    m_HasSellRestriction = _Enable;
}

void InputManager::Update() {
    if (!m_IsPlaying) {
        return;
    }
    const platform::PointerQuery& pointer = platform::PointerQuery::Of(world());
    if (m_IsHolding) {
        HoldStep();
        if (pointer.released()) {
            Release();
        }
    } else if (pointer.pressed()) {
        PickUpTest();
    }
}

std::optional<platform::RaycastHit> InputManager::PointerHit(int _Mask) const {
    return platform::PointerQuery::Of(world()).WorldHit(_Mask, c_RayDistance);
}

void InputManager::PickUpTest() {
    GridGPObject* candidate = nullptr;
    if (const auto slotHit = PointerHit(m_ChoiceSlotMask)) {
        // A touch on the board never reaches a piece behind it.
        candidate = PieceOf(ComponentOf<ChoiceSlot>(*slotHit));
    } else if (const auto objectHit = PointerHit(m_GridObjectMask)) {
        candidate = ComponentOf<GridGPObject>(*objectHit);
    }
    if (candidate == nullptr) {
        return;
    }
    if (m_HasDownGridObjectRestriction && candidate != m_DownGridObjectRestriction.get()) {
        return;
    }
    PickUp(candidate);
}

void InputManager::PickUp(GridGPObject* _Object) {
    m_HoldGridObject = _Object;
    m_IsHolding = true;
    // The held piece sits under the pointer, so with its colliders on it could stop the ray that
    // FindTarget casts for a merge partner. Release turns them back on.
    _Object->EnableColliders(false);
    EnableButtons(world(), false);
    if (!m_HasSellRestriction) {
        if (ChoiceBoard* board = Board(world())) {
            board->EnableSell(true);
            if (const GridManager* grid = GridManager::Instance(world())) {
                board->SetSellPrice(grid->GetSellPrice(_Object));
            }
            board->HighlightSell(false);
        }
    }
    // At most one of the two may be set during a hold. ReturnToPreviousPlace tests the board slot
    // first, so one left from an earlier hold would win over the cell this piece really came from.
    m_PreviousGridSlot = nullptr;
    m_PreviousChoiceSlot = nullptr;
    m_SellGridObject = false;
    ChoiceItem* item = _Object->GetChoiceItem();
    if (_Object->IsAttachedToGrid()) {
        m_PreviousGridSlot = _Object->GetGridSlot();
        _Object->Detach();
        _Object->node()->SetParent(nullptr, true);
    } else if (item != nullptr && item->IsAttachedToSlot()) {
        m_PreviousChoiceSlot = item->GetChoiceSlot();
        item->DetachFromSlot();
    }
    // After leaving the board, which gives the piece back its full size.
    Lift(*_Object, true);
    // Candidates are gathered once per hold, and FindTarget accepts no merge outside this list.
    // Both key and level must match: a held level 1 piece pairs with other level 1 pieces of its
    // key, not with a level 2 one. The held piece is itself in the registry, hence the test
    // against _Object.
    m_ElligibleGridMerges.clear();
    if (const GridManager* grid = GridManager::Instance(world());
        grid != nullptr && _Object->GetData() != nullptr) {
        for (const platform::Ref<GridGPObject>& ref : grid->GetObjects()) {
            GridGPObject* other = ref.get();
            if (other == nullptr || other == _Object || other->GetData() == nullptr) {
                continue;
            }
            if (other->GetData()->m_Key == _Object->GetData()->m_Key &&
                other->GetMergeLevel() == _Object->GetMergeLevel()) {
                m_ElligibleGridMerges.emplace_back(other);
                other->EnableGlow(true);
            }
        }
    }
    PlaySound(world(), SoundEvent::PickUp);
    // Raised last, when the piece is already detached and lifted and its candidates are known, so
    // listeners find the hold fully set up.
    onGridObjectHold.Raise(_Object, true);
}

// Starts every held frame from nothing. Highlights go off while the references are still there to
// reach them; clearing m_ChoiceSlot first would leave its slot lit.
void InputManager::ForgetTargets() {
    if (ChoiceBoard* board = Board(world())) {
        board->HighlightSell(false);
    }
    if (ChoiceSlot* slot = m_ChoiceSlot.get()) {
        slot->Highlight(false);
    }
    m_GridMerge = nullptr;
    m_ChoiceSlot = nullptr;
    m_SellGridObject = false;
    ForgetGridTarget();
}

// Separate from ForgetTargets because Release needs just this part, and needs it after Drop, which
// still reads m_GridSlot.
void InputManager::ForgetGridTarget() {
    for (const platform::Ref<GridGPSlot>& cell : m_ElligibleGridSlots) {
        if (cell) {
            cell->Highlight(false);
        }
    }
    m_ElligibleGridSlots.clear();
    m_GridSlot = nullptr;
}

void InputManager::HoldStep() {
    ForgetTargets();
    GridGPObject* held = m_HoldGridObject.get();
    // The piece can be destroyed while held. The targets are already cleared by then, and the hold
    // itself lasts until the pointer is released.
    if (held == nullptr) {
        return;
    }
    // The piece's root, not the point first touched, sits under the pointer, two units nearer the
    // camera than the cells.
    const platform::PointerQuery& pointer = platform::PointerQuery::Of(world());
    // With the pointer off screen the piece stays where it was last put, but targets are still
    // searched from there.
    if (const auto ray = pointer.WorldRay(); ray && pointer.onScreen()) {
        float enter = 0.0f;
        if (m_InputPlane.Raycast(*ray, enter)) {
            held->node()->SetPosition(ray->GetPoint(enter) + platform::Vec3{0.0f, 0.0f, -2.0f});
        }
    }
    // Must follow the move, since the grid test casts from the main block's new position.
    FindTarget(*held);
}

void InputManager::FindTarget(GridGPObject& _Held) {
    // Merge: what the pointer is over.
    if (const auto hit = PointerHit(m_GridObjectMask)) {
        if (GridGPObject* target = ComponentOf<GridGPObject>(*hit); Contains(m_ElligibleGridMerges, target)) {
            m_GridMerge = target;
            return;
        }
    }
    // Grid: what the main block is over. A piece held over the grid never targets the board or the
    // sell zone, whether or not it fits.
    if (const GridGPBlock* mainBlock = _Held.GetMainBlock()) {
        // Starts half the ray length in front of the block, so cells on either side of its depth
        // are found: for a block at z = -2 the ray runs from z = -12 to z = 8.
        const platform::Ray down(WorldPos(mainBlock) + platform::Vec3{0.0f, 0.0f, -c_RayDistance * 0.5f},
                                 {0.0f, 0.0f, 1.0f});
        platform::RaycastHit hit;
        if (platform::Physics::Raycast(node()->scene(), down, hit, c_RayDistance, m_GridSlotMask)) {
            GridGPSlot* cell = ComponentOf<GridGPSlot>(hit);
            const bool allowed = !m_HasReleaseSlotRestriction || cell == m_ReleaseSlotRestriction.get();
            std::vector<platform::Ref<GridGPSlot>> covered;
            // The cells go into a local list and are kept only on success, so a piece that does
            // not fit lights nothing and leaves m_GridSlot null. Drop then refuses it and sends it
            // back.
            if (cell != nullptr && allowed && _Held.CanAttachTo(cell, {}, covered)) {
                m_GridSlot = cell;
                m_ElligibleGridSlots = std::move(covered);
                for (const platform::Ref<GridGPSlot>& lit : m_ElligibleGridSlots) {
                    lit->Highlight(true);
                }
            }
            return;
        }
    }
    // Board.
    if (const auto hit = PointerHit(m_ChoiceSlotMask)) {
        ChoiceSlot* slot = ComponentOf<ChoiceSlot>(*hit);
        if (slot == nullptr) {
            return;
        }
        // A busy slot can serve only as a merge. If its piece is no candidate there is no target,
        // and the release restriction is not consulted, as it concerns free slots.
        if (slot->IsBusy()) {
            if (GridGPObject* piece = PieceOf(slot); Contains(m_ElligibleGridMerges, piece)) {
                m_GridMerge = piece;
            }
        } else if (!m_HasReleaseChoiceSlotRestriction || slot == m_ReleaseChoiceSlotRestriction.get()) {
            m_ChoiceSlot = slot;
            slot->Highlight(true);
        }
        return;
    }
    // Sell zone.
    if (PointerHit(m_SellZoneMask) && !m_HasSellRestriction) {
        m_SellGridObject = true;
        if (ChoiceBoard* board = Board(world())) {
            board->HighlightSell(true);
        }
    }
}

// Ends the hold in a fixed order: glow, lift and disabled colliders are undone before Drop, which
// may destroy the piece. The hold state is cleared after it, and onSetupChanged comes last so
// listeners see the finished result. If the piece is already gone, the cleanup still runs and Drop
// is skipped.
void InputManager::Release() {
    GridGPObject* held = m_HoldGridObject.get();
    if (held != nullptr) {
        onGridObjectHold.Raise(held, false);
    }
    for (const platform::Ref<GridGPObject>& candidate : m_ElligibleGridMerges) {
        if (candidate) {
            candidate->EnableGlow(false);
        }
    }
    m_ElligibleGridMerges.clear();
    if (held != nullptr) {
        held->EnableColliders(true);
        Lift(*held, false);
    }
    EnableButtons(world(), true);
    if (ChoiceBoard* board = Board(world())) {
        board->EnableSell(false);
    }
    if (held != nullptr) {
        Drop(*held);
    }
    ForgetGridTarget();
    m_IsHolding = false;
    m_HoldGridObject = nullptr;
    onSetupChanged.Raise();
}

void InputManager::Drop(GridGPObject& _Held) {
    if (GridGPObject* target = m_GridMerge.get()) {
        // Raised before either piece changes, so listeners still see both at the same level. Two
        // level 1 pieces then leave the target at level 2, and 2 is what PlayMerge receives.
        onGridObjectMerged.Raise(&_Held, target);
        _Held.SelfDestroy();
        target->SetMergeLevel(target->GetMergeLevel() + 1);
        if (SoundManager* sounds = SoundManager::Instance(world())) {
            sounds->PlayMerge(target->GetMergeLevel());
        }
        PlayLightHaptic(world());
    } else if (GridGPSlot* cell = m_GridSlot.get()) {
        _Held.Attach(cell, true);
        if (const GridManager* grid = GridManager::Instance(world())) {
            _Held.node()->SetParent(grid->GetGridParentTr(), true);
        }
        PlaySound(world(), SoundEvent::Drop);
        onGridObjectMoved.Raise(&_Held, nullptr, cell);
    } else if (ChoiceSlot* slot = m_ChoiceSlot.get(); slot != nullptr && _Held.GetChoiceItem() != nullptr) {
        // Cleared here because the cleanup in Release covers grid cells but not the board slot.
        slot->Highlight(false);
        m_ChoiceSlot = nullptr;
        _Held.GetChoiceItem()->AttachToSlot(slot, true);
        PlaySound(world(), SoundEvent::Drop);
        onGridObjectMoved.Raise(&_Held, slot, nullptr);
    } else if (GridManager* grid = GridManager::Instance(world()); m_SellGridObject && grid != nullptr) {
        m_SellGridObject = false;
        grid->SellObject(&_Held);
        PlaySound(world(), SoundEvent::Sell);
        PlayLightHaptic(world());
    } else {
        PlaySound(world(), SoundEvent::Refused);
        ReturnToPreviousPlace(_Held);
    }
}

void InputManager::ReturnToPreviousPlace(GridGPObject& _Held) {
    platform::Vec3 target{};
    ChoiceItem* item = _Held.GetChoiceItem();
    if (ChoiceSlot* slot = m_PreviousChoiceSlot.get(); slot != nullptr && item != nullptr) {
        item->AttachToSlot(slot, false);
        target = slot->GetAttachPos();
    } else if (GridGPSlot* cell = m_PreviousGridSlot.get()) {
        if (const GridManager* grid = GridManager::Instance(world())) {
            _Held.node()->SetParent(grid->GetGridParentTr(), true);
        }
        // The old cells are busy again at once; only the picture glides back.
        _Held.Attach(cell, false);
        target = _Held.GetAttachPos(Constants::c_GridObjectZOffset);
    }
    StartSequence(GlideSequence(&_Held, target));
}

// Takes a Ref by value and looks the piece up again after each wait, since it may be destroyed
// between frames; the glide then simply ends.
platform::Sequence InputManager::GlideSequence(platform::Ref<GridGPObject> _Object, platform::Vec3 _Target) {
    GridGPObject* object = _Object.get();
    if (object == nullptr) {
        co_return;
    }
    const platform::Vec3 from = object->node()->position();
    float t = 0.0f;
    while (true) {
        object = _Object.get();
        if (object == nullptr) {
            co_return;
        }
        if (t >= 1.0f) {
            object->node()->SetPosition(_Target);
            co_return;
        }
        // Unscaled time keeps the glide's pace when game time is slowed or paused. With a duration
        // of 0.2 and frames of 0.1 seconds, t goes 0.5, then 1, and the third pass sets the exact
        // target, so the piece lands there even if the curve does not end at 1. A duration of zero
        // or less jumps straight to t = 1.
        t = m_MoveDuration > 0.0f ? t + world().time().unscaledDelta() / m_MoveDuration : 1.0f;
        object->node()->SetPosition(from +
                                    (_Target - from) * std::clamp(m_MoveCurve.Evaluate(t), 0.0f, 1.0f));
        co_await platform::NextFrame();
    }
}

}  // namespace game
