/*
 * Holds at most one piece and keeps its node parented to the slot's node, so the stored reference
 * alone says whether the slot is busy. ChoiceItem calls attach and detach and keeps the matching
 * reference on its side.
 */
#include "shop/ChoiceSlot.h"

#include "platform/content/FieldVisitor.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "shop/ChoiceItem.h"

namespace game {

RR_REGISTER_COMPONENT(ChoiceSlot);

void ChoiceSlot::Fields(platform::FieldVisitor& f) {
    f("m_Renderer", m_Renderer);
    f("m_HighlightColor", m_HighlightColor);
    f("m_NormalColor", m_NormalColor);
}

void ChoiceSlot::Awake() {
    Highlight(false);
}

void ChoiceSlot::Highlight(bool _Highlight) {
    if (m_Renderer) {
        m_Renderer->SetColor(_Highlight ? m_HighlightColor : m_NormalColor);
    }
}

bool ChoiceSlot::IsBusy() const {
    return m_ChoiceItem.get() != nullptr;
}

ChoiceItem* ChoiceSlot::GetChoiceItem() const {
    return m_ChoiceItem.get();
}

void ChoiceSlot::AttachItem(ChoiceItem* _ChoiceItem) {
    // Expects a free slot: a piece already held would be replaced without being un-parented.
    m_ChoiceItem = _ChoiceItem;
    if (_ChoiceItem != nullptr) {
        _ChoiceItem->node()->SetParent(node(), true);
    }
}

void ChoiceSlot::DetachItem() {
    if (ChoiceItem* item = m_ChoiceItem.get()) {
        item->node()->SetParent(nullptr, true);
    }
    m_ChoiceItem = nullptr;
}

void ChoiceSlot::Clear() {
    if (ChoiceItem* item = m_ChoiceItem.get()) {
        // Destroys the piece's node, and not just its ChoiceItem component.
        platform::Destroy(item->node());
    }
    m_ChoiceItem = nullptr;
}

platform::Vec3 ChoiceSlot::GetAttachPos() const {
    // A slot at (2, 3, 0) gives (2, 3, -1).
    return node()->position() + platform::Vec3{0.0f, 0.0f, -1.0f};
}

}  // namespace game
