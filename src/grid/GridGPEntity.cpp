/*
 * Puts a piece on the grid and takes it off by handing the work to its main block, whose walk
 * reaches the other blocks. Whether the piece is attached is not stored here but read from the
 * main block's cell, and the root's attach position is worked out from that same cell. Covering
 * cells and moving the piece are therefore separate steps, and the cells must come first.
 */
#include "grid/GridGPEntity.h"

#include <algorithm>
#include <string>

#include "core/Constants.h"
#include "grid/GridGPBlock.h"
#include "grid/GridGPSlot.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/TypeName.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace game {

using platform::Ref;
using platform::Vec3;

void GridGPEntity::Fields(platform::FieldVisitor& f) {
    f("m_MainBlock", m_MainBlock);
    f("m_AllBlocks", m_AllBlocks);
}

void GridGPEntity::Validate(platform::ContentErrors& errors) const {
    const std::string where = node()->name() + ":" + platform::TypeName(typeid(*this));
    if (!m_MainBlock) {
        errors.Add(where + ".m_MainBlock", "must name the block every walk over the piece starts from");
        return;
    }
    // Blocks that no chain of links joins to the main block are not checked. A one-way link is
    // reported from the side that names the other.
    for (const GridGPBlock* block : GetReachableBlocks()) {
        for (GridDirection direction : c_GridDirections) {
            const GridGPBlock* neighbour = block->GetNeighbour(direction);
            if (neighbour != nullptr && neighbour->GetNeighbour(Opposite(direction)) != block) {
                errors.Add(where, "block \"" + block->node()->name() + "\" names \"" +
                                      neighbour->node()->name() + "\" as its " + DirectionName(direction) +
                                      " neighbour, which does not name it back");
            }
        }
    }
}

std::vector<const GridGPBlock*> GridGPEntity::GetReachableBlocks() const {
    std::vector<const GridGPBlock*> reached;
    if (m_MainBlock) {
        reached.push_back(m_MainBlock.get());
    }
    // The list is both the result and the queue of blocks still to expand. It grows inside the
    // loop, so the loop goes by index and reads the size again on each pass; push_back may
    // invalidate iterators.
    for (size_t i = 0; i < reached.size(); ++i) {
        for (GridDirection direction : c_GridDirections) {
            const GridGPBlock* neighbour = reached[i]->GetNeighbour(direction);
            if (neighbour != nullptr &&
                std::find(reached.begin(), reached.end(), neighbour) == reached.end()) {
                reached.push_back(neighbour);
            }
        }
    }
    return reached;
}

bool GridGPEntity::CanAttachTo(GridGPSlot* _Slot, std::span<GridGPEntity* const> _IgnoredEntities,
                               std::vector<Ref<GridGPSlot>>& _ValidatedSlots) const {
    if (_Slot == nullptr || !m_MainBlock) {
        return false;
    }
    return m_MainBlock->CanAttachTo(_Slot, _IgnoredEntities, _ValidatedSlots);
}

void GridGPEntity::Attach(GridGPSlot* _Slot, bool _Immediate) {
    if (_Slot != nullptr && m_MainBlock) {
        std::vector<Ref<GridGPSlot>> visited;
        m_MainBlock->SetAttached(this, _Slot, true, visited);
    }
    // Has to follow the covering step, because GoToAttachPos does nothing until the main block
    // holds a cell.
    if (_Immediate) {
        GoToAttachPos(Constants::c_GridObjectZOffset);
    }
}

void GridGPEntity::Detach() {
    // Read before the walk, which clears it. A cell here also proves that the main block exists,
    // and a piece already detached is left alone.
    GridGPSlot* slot = GetGridSlot();
    if (slot != nullptr) {
        std::vector<Ref<GridGPSlot>> visited;
        m_MainBlock->SetAttached(this, slot, false, visited);
    }
}

Vec3 GridGPEntity::GetAttachPos(float _ZOffset) const {
    const GridGPSlot* slot = GetGridSlot();
    if (slot == nullptr) {
        return node()->position();
    }
    // The main block's offset in the root's own frame, whatever the root's current scale.
    const Vec3 mainOffset = node()->InverseTransformPoint(m_MainBlock->node()->position());
    // With the cell at x = 10 and the main block 2 units right of the root, the root goes to x =
    // 8. The local offset is subtracted along world axes, which holds for a root that is not
    // rotated.
    return slot->node()->position() - mainOffset - Vec3{0.0f, 0.0f, _ZOffset};
}

void GridGPEntity::GoToAttachPos(float _ZOffset) {
    if (IsAttachedToGrid()) {
        node()->SetPosition(GetAttachPos(_ZOffset));
    }
}

bool GridGPEntity::IsAttachedToGrid() const {
    return GetGridSlot() != nullptr;
}

GridGPSlot* GridGPEntity::GetGridSlot() const {
    return m_MainBlock ? m_MainBlock->GetSlot() : nullptr;
}

GridGPBlock* GridGPEntity::GetMainBlock() const {
    return m_MainBlock.get();
}

void GridGPEntity::Blink() {
    // Goes by the listed blocks, not by the neighbour links, so a block missing from m_AllBlocks
    // does not blink.
    for (const auto& block : m_AllBlocks) {
        if (block) {
            block->Blink();
        }
    }
}

void GridGPEntity::Scale(float _ScaleFactor) {
    StartSequence(ScaleSequence(_ScaleFactor));
}

platform::Sequence GridGPEntity::ScaleSequence(float _ScaleFactor) {
    float t = 0.0f;
    while (true) {
        t += world().time().unscaledDelta() * 4.0f;
        // With a factor of 1.2, halfway through (t = 0.5, after an eighth of a second) the scale
        // is 1.2 - 0.2 x 0.5 = 1.1. The clamp makes the last step land on 1 however long the frame
        // was.
        const float s = _ScaleFactor + (1.0f - _ScaleFactor) * std::clamp(t, 0.0f, 1.0f);
        node()->SetLocalScale(Vec3::One() * s);
        co_await platform::NextFrame();
        if (t >= 1.0f) {
            co_return;
        }
    }
}

}  // namespace game
