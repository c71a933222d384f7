#pragma once

#include <span>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Sequence.h"

namespace game {

class GridGPBlock;
class GridGPEntityData;
class GridGPSlot;

// A piece that can sit on the grid: a root node with one or more square blocks, each covering one cell
// when attached. Every walk over the piece starts at its main block; the piece is attached exactly when
// the main block occupies a cell.
class GridGPEntity : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;
    // A main block, and neighbour links that mirror each other (a block's top neighbour lists it back
    // as its bottom neighbour, and so on): the walks follow the links exactly as written.
    void Validate(platform::ContentErrors& errors) const override;

    virtual void SetData(const GridGPEntityData* _Data) = 0;

    // Would the piece fit with its main block on `_Slot`? Pieces in `_IgnoredEntities` count as absent.
    // When it fits, `_ValidatedSlots` lists exactly the cells the piece would cover, in visiting order.
    bool CanAttachTo(GridGPSlot* _Slot, std::span<GridGPEntity* const> _IgnoredEntities,
                     std::vector<platform::Ref<GridGPSlot>>& _ValidatedSlots) const;
    // Covers the cells from `_Slot` without testing the fit: callers test first, or re-attach to the
    // cells the piece has just left. `_Immediate` also moves the piece onto them.
    virtual void Attach(GridGPSlot* _Slot, bool _Immediate);
    // Frees every covered cell. The piece stays where it is in the world.
    virtual void Detach();
    // Where the root goes so that the main block sits over its cell, `_ZOffset` nearer the camera.
    platform::Vec3 GetAttachPos(float _ZOffset) const;
    // Moves an attached piece to its attach position; a detached piece stays put.
    virtual void GoToAttachPos(float _ZOffset);
    bool IsAttachedToGrid() const;
    GridGPSlot* GetGridSlot() const;

    // Every block flashes red and fades back to its colours.
    void Blink();
    // A pulse of the whole piece from `_ScaleFactor` back to 1 over a quarter second of real time.
    // Pulses overlap: a new one does not stop the running ones.
    void Scale(float _ScaleFactor);

    GridGPBlock* GetMainBlock() const;
    const std::vector<platform::Ref<GridGPBlock>>& GetAllBlocks() const { return m_AllBlocks; }

protected:
    // Every block the walks reach from the main block, the main block first.
    std::vector<const GridGPBlock*> GetReachableBlocks() const;

    platform::Ref<GridGPBlock> m_MainBlock;
    std::vector<platform::Ref<GridGPBlock>> m_AllBlocks;

private:
    platform::Sequence ScaleSequence(float _ScaleFactor);
};

}  // namespace game
