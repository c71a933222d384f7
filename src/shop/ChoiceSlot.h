#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class SpriteRenderer;
}

namespace game {

class ChoiceItem;

// One slot of the choice board; busy exactly while it holds a piece.
class ChoiceSlot : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;

    void Highlight(bool _Highlight);
    bool IsBusy() const;
    ChoiceItem* GetChoiceItem() const;
    // Holds the item and parents its node to the slot, keeping its world position.
    void AttachItem(ChoiceItem* _ChoiceItem);
    // Un-parents the held item (world position kept) and holds none.
    void DetachItem();
    // Destroys the held piece.
    void Clear();
    // Where a piece sits in the slot: one unit nearer the camera than the slot.
    platform::Vec3 GetAttachPos() const;

protected:
    void Awake() override;

private:
    platform::Ref<platform::SpriteRenderer> m_Renderer;
    platform::Color m_HighlightColor = platform::Color::White();
    platform::Color m_NormalColor = platform::Color::White();
    platform::Ref<ChoiceItem> m_ChoiceItem;
};

}  // namespace game
