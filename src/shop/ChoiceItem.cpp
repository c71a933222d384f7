/*
 * Links a piece to its board slot from both sides: the piece remembers the slot, and the slot
 * holds and parents the piece.
 */
#include "shop/ChoiceItem.h"

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "shop/ChoiceSlot.h"

namespace game {

RR_REGISTER_COMPONENT(ChoiceItem);

void ChoiceItem::AttachToSlot(ChoiceSlot* _Slot, bool _Immediate) {
    if (_Slot == nullptr) {
        return;
    }
    // A slot held before is not told, so detach first when moving a piece.
    m_ChoiceSlot = _Slot;
    _Slot->AttachItem(this);
    if (_Immediate) {
        node()->SetPosition(_Slot->GetAttachPos());
    }
    // Pieces on the board are shown at half size.
    node()->SetLocalScale({0.5f, 0.5f, 0.5f});
}

bool ChoiceItem::IsAttachedToSlot() const {
    return m_ChoiceSlot.get() != nullptr;
}

ChoiceSlot* ChoiceItem::GetChoiceSlot() const {
    return m_ChoiceSlot.get();
}

void ChoiceItem::DetachFromSlot() {
    if (ChoiceSlot* slot = m_ChoiceSlot.get()) {
        slot->DetachItem();
    }
    m_ChoiceSlot = nullptr;
    // Set after the slot has un-parented the node, so the scale no longer depends on the slot.
    node()->SetLocalScale(platform::Vec3::One());
}

}  // namespace game
