#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game {

class ChoiceSlot;

// The part of every piece that lets it sit in a slot of the choice board, shown at half size there.
class ChoiceItem : public platform::Component {
public:
    // Puts the piece in `_Slot` (parented to it, half size); with `_Immediate` it also moves there.
    void AttachToSlot(ChoiceSlot* _Slot, bool _Immediate);
    // Takes the piece out of its slot, back to full size.
    void DetachFromSlot();
    bool IsAttachedToSlot() const;
    ChoiceSlot* GetChoiceSlot() const;

private:
    platform::Ref<ChoiceSlot> m_ChoiceSlot;
};

}  // namespace game
