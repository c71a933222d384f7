#pragma once

#include <span>
#include <vector>

#include "grid/GridDirection.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Sequence.h"

namespace platform {
class SpriteRenderer;
}

namespace game {

class GridGPBlockConnector;
class GridGPEntity;
class GridGPSlot;

// One square of a piece. Its neighbour links give the piece's shape and mirror the grid's: the block
// above lands on the cell above, and so on.
class GridGPBlock : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;

    // The fit test from this block on `_Slot`: true when every block reachable from here lands on an
    // existing cell that is free or held by an ignored piece. Cells examined enter `_ValidatedSlots`.
    bool CanAttachTo(GridGPSlot* _Slot, std::span<GridGPEntity* const> _IgnoredEntities,
                     std::vector<platform::Ref<GridGPSlot>>& _ValidatedSlots) const;
    // Covers (or frees) the cells under this block and every block reachable from it.
    void SetAttached(GridGPEntity* _Entity, GridGPSlot* _Slot, bool _Attach,
                     std::vector<platform::Ref<GridGPSlot>>& _ValidatedSlots);

    void SetColors(platform::Color _MainColor, platform::Color _BandColor, platform::Color _BarColor);
    // Makes the hidden marker half a cell below this block (output blocks only).
    void CreateConnector();
    // Linkable while the piece is powered and the cell below is free; the connector shows exactly then.
    void RefreshLink(bool _IsObjectLinked);
    // While linkable: pulses the connector and shows the selector of the cell below.
    void EnableSelector(bool _Enable);
    // Flashes red and fades back to the stored colours over a quarter second of game time.
    void Blink();

    GridGPSlot* GetSlot() const;
    GridGPSlot* GetPreviousSlot() const;
    GridGPBlock* GetNeighbour(GridDirection _Direction) const;
    GridGPBlockConnector* GetConnector() const;
    platform::SpriteRenderer* GetMainRenderer() const;
    bool CanBeLinked() const { return m_CanBeLinked; }
    platform::Color GetMainColor() const { return m_MainColor; }

protected:
    void Awake() override;

private:
    platform::Sequence BlinkSequence();
    // Each present sprite gets red + (own colour - red) x k.
    void ApplyBlink(float _K);

    platform::Ref<platform::SpriteRenderer> m_MainRenderer;
    platform::Ref<platform::SpriteRenderer> m_BandRenderer;
    platform::Ref<platform::SpriteRenderer> m_BarRenderer;
    platform::Ref<GridGPBlock> m_TopBlock;
    platform::Ref<GridGPBlock> m_BottomBlock;
    platform::Ref<GridGPBlock> m_LeftBlock;
    platform::Ref<GridGPBlock> m_RightBlock;
    bool m_CanBeLinked = false;
    platform::Ref<GridGPBlockConnector> m_Connector;
    platform::Ref<GridGPSlot> m_Slot;
    platform::Ref<GridGPSlot> m_PreviousSlot;
    platform::Color m_MainColor;
    platform::Color m_BandColor;
    platform::Color m_BarColor;
};

}  // namespace game
