#pragma once

#include "grid/GridDirection.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2Int.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Node;
class SpriteRenderer;
}  // namespace platform

namespace game {

class GridGPEntity;

// One cell of the truck's grid. It knows its coordinates and its four neighbours, and which piece
// (if any) covers it; pieces attach by walking these links, never by world position.
class GridGPSlot : public platform::Component {
public:
    static constexpr float c_HighlightScale = 1.15f;

    void Fields(platform::FieldVisitor& f) override;

    void SetCoords(platform::Vec2Int _Coords) { m_Coords = _Coords; }
    platform::Vec2Int GetCoords() const { return m_Coords; }

    // Marks the cell as one a dragged piece would cover: bigger and cyan while on.
    void Highlight(bool _Highlight);
    // Shows or hides the marker inviting the player to extend a chain into this cell.
    void EnableSelector(bool _Enable);

    bool IsBusy() const { return m_IsBusy; }
    GridGPEntity* GetEntity() const;
    // Only the attachment walk calls this; the occupant is dropped whenever the cell becomes free.
    void SetBusy(bool _IsBusy, GridGPEntity* _Entity);

    // The neighbouring cell that way, or nullptr at the grid's border.
    GridGPSlot* GetLink(GridDirection _Direction) const;
    void SetLink(GridDirection _Direction, GridGPSlot* _Slot);

    platform::Node* GetSelector() const { return m_Selector.get(); }
    platform::SpriteRenderer* GetRenderer() const;
    platform::Color GetBaseColor() const { return m_BaseColor; }

protected:
    void Awake() override;

private:
    platform::Ref<GridGPSlot> m_TopLink;
    platform::Ref<GridGPSlot> m_BottomLink;
    platform::Ref<GridGPSlot> m_LeftLink;
    platform::Ref<GridGPSlot> m_RightLink;
    platform::Ref<platform::Node> m_Selector;
    bool m_IsBusy = false;
    platform::Ref<GridGPEntity> m_Entity;
    platform::Ref<platform::SpriteRenderer> m_Renderer;
    platform::Color m_BaseColor;
    platform::Vec2Int m_Coords;
};

}  // namespace game
