#pragma once

#include <vector>

#include "grid/GridObjectNode.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec2Int.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Node;
class Prefab;
}  // namespace platform

namespace game {

class GridGPSlot;

// The truck's grid of cells. Column x counts from the left, row y from the TOP: "down" in the grid is
// increasing y, the direction in which chains of pieces run.
class GridGP : public platform::Component {
public:
    // The most cells on a side, and the most units across a cell.
    static constexpr int c_MaxSide = 12;
    static constexpr float c_MaxSlotUnits = 4.0f;

    void Fields(platform::FieldVisitor& f) override;
    void Validate(platform::ContentErrors& errors) const override;

    // Builds every cell and links it to its neighbours. Run once per game; running it again replaces
    // the cells.
    void Generate();

    // The cell at those coordinates, or nullptr outside the grid.
    GridGPSlot* GetSlot(platform::Vec2Int _Coords) const;
    // The chain of pieces fed from the piece covering that cell (see GridObjectNode).
    GridObjectNode GetNodeFromCoords(platform::Vec2Int _Coords) const;
    void ClearSelectors();
    // A uniformly chosen free cell, or nullptr when every cell is covered.
    GridGPSlot* GetRandomFreeSlot() const;

    platform::Vec2Int GetSize() const { return m_Size; }
    platform::Vec2 GetSlotSize() const { return m_SlotSize; }

private:
    void DestroySlots();
    void ExpandNode(GridObjectNode& _Node, std::vector<const GridGPObject*>& _Validated) const;

    platform::Ref<platform::Node> m_TopLeftCorner;
    platform::Vec2Int m_Size;
    const platform::Prefab* m_SlotPrefab = nullptr;
    platform::Vec2 m_SlotSize;
    platform::Ref<platform::Node> m_SlotContainer;
    std::vector<std::vector<platform::Ref<GridGPSlot>>> m_Slots;
};

}  // namespace game
