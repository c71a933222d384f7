/*
 * Keeps one cell's occupant, neighbours and look. Awake stores the sprite's own colour, which
 * Highlight later restores, so the sprite should carry its normal colour by then. Occupancy
 * changes only through SetBusy, which keeps the flag and the piece in step.
 */
#include "grid/GridGPSlot.h"

#include "grid/GridGPEntity.h"
#include "platform/content/FieldVisitor.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"

namespace game {

using platform::Color;
using platform::Vec3;

RR_REGISTER_COMPONENT(GridGPSlot);

void GridGPSlot::Fields(platform::FieldVisitor& f) {
    f("m_Selector", m_Selector);
}

void GridGPSlot::Awake() {
    m_Renderer = GetComponent<platform::SpriteRenderer>();
    if (m_Renderer) {
        m_BaseColor = m_Renderer->color();
    }
    EnableSelector(false);
}

void GridGPSlot::Highlight(bool _Highlight) {
    // Switching off sets the scale to one, whatever it was before the highlight.
    node()->SetLocalScale(_Highlight ? Vec3::One() * c_HighlightScale : Vec3::One());
    if (m_Renderer) {
        m_Renderer->SetColor(_Highlight ? Color{0.0f, 1.0f, 1.0f, 1.0f} : m_BaseColor);
    }
}

void GridGPSlot::EnableSelector(bool _Enable) {
    if (m_Selector) {
        m_Selector->SetActive(_Enable);
    }
}

GridGPEntity* GridGPSlot::GetEntity() const {
    return m_Entity.get();
}

void GridGPSlot::SetBusy(bool _IsBusy, GridGPEntity* _Entity) {
    m_IsBusy = _IsBusy;
    // A freed cell ignores `_Entity`, so GetEntity returns null even if the caller passes the
    // leaving piece.
    m_Entity = _IsBusy ? _Entity : nullptr;
}

GridGPSlot* GridGPSlot::GetLink(GridDirection _Direction) const {
    return ByDirection(_Direction, m_TopLink, m_BottomLink, m_LeftLink, m_RightLink).get();
}

void GridGPSlot::SetLink(GridDirection _Direction, GridGPSlot* _Slot) {
    // ByDirection yields the chosen link itself, so this assignment changes the member. Only this
    // cell's side is set; the neighbour's link back takes its own call.
    ByDirection(_Direction, m_TopLink, m_BottomLink, m_LeftLink, m_RightLink) = _Slot;
}

platform::SpriteRenderer* GridGPSlot::GetRenderer() const {
    return m_Renderer.get();
}

}  // namespace game
