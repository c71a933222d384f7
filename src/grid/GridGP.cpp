/*
 * Builds a rectangular board of cells from a template and answers questions about it. Generate
 * creates the cells column by column, then links each to its neighbours; GetSlot is the
 * bounds-checked way in that the linking and the lookups use. GetNodeFromCoords starts from the
 * piece on a cell and lets ExpandNode follow its out blocks downwards into a tree of the pieces
 * they feed. The cells come from Generate, so until it has succeeded each lookup finds nothing.
 */
#include "grid/GridGP.h"

#include <algorithm>

#include "grid/GridGPBlock.h"
#include "grid/GridGPObject.h"
#include "grid/GridGPSlot.h"
#include "grid/PressableRules.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Prefab.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"

namespace game {

using platform::Node;
using platform::Vec2Int;
using platform::Vec3;

RR_REGISTER_COMPONENT(GridGP);

void GridGP::Fields(platform::FieldVisitor& f) {
    f("m_TopLeftCorner", m_TopLeftCorner);
    f("m_Size", m_Size);
    f.Required<GridGPSlot>("m_SlotPrefab", m_SlotPrefab, "the cell template");
    f("m_SlotSize", m_SlotSize);
    f("m_SlotContainer", m_SlotContainer);
}

void GridGP::Validate(platform::ContentErrors& errors) const {
    // The board must fit on the screen above the shop, and be made of cells a finger can press.
    if (m_Size.x < 1 || m_Size.y < 1 || m_Size.x > c_MaxSide || m_Size.y > c_MaxSide) {
        errors.Add(platform::ContentErrors::Where(*this, "m_Size"),
                   "each side is 1 to " + std::to_string(c_MaxSide) + " cells, got " +
                       std::to_string(m_Size.x) + "x" + std::to_string(m_Size.y));
    }
    // The negated form also rejects NaN, which would pass a test for values that are too small or
    // too large.
    if (!(m_SlotSize.x > 0.0f && m_SlotSize.y > 0.0f && m_SlotSize.x <= c_MaxSlotUnits &&
          m_SlotSize.y <= c_MaxSlotUnits)) {
        errors.Add(platform::ContentErrors::Where(*this, "m_SlotSize"),
                   "a cell is more than 0 and at most " + std::to_string(static_cast<int>(c_MaxSlotUnits)) +
                       " units across");
    }
    if (m_SlotPrefab == nullptr) {
        return;  // a required template: the check names it
    }
    CheckPressable(*m_SlotPrefab, "GridSlot", std::max(m_SlotSize.x, m_SlotSize.y), errors);
}

void GridGP::Generate() {
    // Old cells go first, so calling this again replaces the board instead of stacking a second
    // one on it.
    DestroySlots();
    if (m_SlotPrefab == nullptr) {
        platform::Log::Error("GridGP " + node()->name() + ": m_SlotPrefab is not set; the grid has no cells");
        return;
    }

    Node* container = m_SlotContainer ? m_SlotContainer.get() : node();
    const Vec3 corner = m_TopLeftCorner ? m_TopLeftCorner->position() : node()->position();
    // A negative side converted to size_t would become an enormous count; holding it at 0 gives an
    // empty board.
    m_Slots.resize(static_cast<size_t>(std::max(m_Size.x, 0)));
    for (int x = 0; x < m_Size.x; ++x) {
        auto& column = m_Slots[static_cast<size_t>(x)];
        column.resize(static_cast<size_t>(std::max(m_Size.y, 0)));
        for (int y = 0; y < m_Size.y; ++y) {
            Node* cell = platform::Instantiate(m_SlotPrefab, node()->scene(), container);
            GridGPSlot* slot = cell != nullptr ? cell->GetComponent<GridGPSlot>() : nullptr;
            if (slot == nullptr) {
                platform::Log::Error("GridGP " + node()->name() + ": m_SlotPrefab \"" + m_SlotPrefab->path() +
                                     "\" has no GridGPSlot; the grid has no cells");
                // This cell is not in m_Slots yet, so DestroySlots below would not reach it.
                if (cell != nullptr) {
                    platform::Destroy(cell);
                }
                DestroySlots();
                return;
            }
            slot->SetCoords({x, y});
            // Rows count downwards from the corner; the cells always lie at depth 0.
            cell->SetPosition({corner.x + m_SlotSize.x * static_cast<float>(x),
                               corner.y - m_SlotSize.y * static_cast<float>(y), 0.0f});
            cell->SetRotation(platform::Quat::Identity());
            column[static_cast<size_t>(y)] = slot;
        }
    }

    // Linking needs a second pass, because the right and lower neighbours do not exist while a
    // cell is being made. At the edges GetSlot returns null, which leaves that link empty.
    for (int x = 0; x < m_Size.x; ++x) {
        for (int y = 0; y < m_Size.y; ++y) {
            GridGPSlot* slot = GetSlot({x, y});
            slot->SetLink(GridDirection::LEFT, GetSlot({x - 1, y}));
            slot->SetLink(GridDirection::RIGHT, GetSlot({x + 1, y}));
            slot->SetLink(GridDirection::TOP, GetSlot({x, y - 1}));
            slot->SetLink(GridDirection::BOTTOM, GetSlot({x, y + 1}));
        }
    }
}

void GridGP::DestroySlots() {
    for (auto& column : m_Slots) {
        for (auto& slot : column) {
            // Entries can be empty: when Generate gives up halfway, its current column is already
            // at full size but only partly filled.
            if (slot) {
                platform::Destroy(slot->node());
            }
        }
    }
    m_Slots.clear();
}

GridGPSlot* GridGP::GetSlot(Vec2Int _Coords) const {
    // Bounds come from the cells really built, not from m_Size, so a board that was never
    // generated, or was cleared, gives null instead of reading outside the vector. Each column's
    // own length is checked because columns not yet filled are empty.
    if (_Coords.x < 0 || _Coords.y < 0 || _Coords.x >= static_cast<int>(m_Slots.size())) {
        return nullptr;
    }
    const auto& column = m_Slots[static_cast<size_t>(_Coords.x)];
    if (_Coords.y >= static_cast<int>(column.size())) {
        return nullptr;
    }
    return column[static_cast<size_t>(_Coords.y)].get();
}

void GridGP::ClearSelectors() {
    for (auto& column : m_Slots) {
        for (auto& slot : column) {
            if (slot) {
                slot->EnableSelector(false);
            }
        }
    }
}

GridGPSlot* GridGP::GetRandomFreeSlot() const {
    // Collecting the free cells first means one draw is enough, however full the board is.
    std::vector<GridGPSlot*> free;
    for (const auto& column : m_Slots) {
        for (const auto& slot : column) {
            if (slot && !slot->IsBusy()) {
                free.push_back(slot.get());
            }
        }
    }
    if (free.empty()) {
        return nullptr;
    }
    return free[static_cast<size_t>(world().random().Range(0, static_cast<int>(free.size())))];
}

// Returns a node without an object when the cell is missing or free, or when its entity is not a
// GridGPObject; callers must test m_Object before following the tree.
GridObjectNode GridGP::GetNodeFromCoords(Vec2Int _Coords) const {
    GridObjectNode root;
    const GridGPSlot* slot = GetSlot(_Coords);
    if (slot == nullptr || !slot->IsBusy()) {
        return root;
    }
    auto* object = dynamic_cast<GridGPObject*>(slot->GetEntity());
    if (object == nullptr) {
        return root;
    }
    root.m_Object = object;
    root.m_InBlockIndex = object->GetInBlockSlot(slot);
    std::vector<const GridGPObject*> validated;
    ExpandNode(root, validated);
    return root;
}

// Depth first, with one validated list for the whole walk: a piece reachable along several paths hangs
// under the first one met, so the result is a tree and no piece ever feeds itself.
void GridGP::ExpandNode(GridObjectNode& _Node, std::vector<const GridGPObject*>& _Validated) const {
    // The object is used unchecked, so whoever calls this must set m_Object first, as the root and
    // child code do.
    const GridGPObject* object = _Node.m_Object.get();
    _Validated.push_back(object);
    _Node.m_NextNodes.clear();
    _Node.m_OutBlockIndexes.clear();
    const auto& outBlocks = object->GetOutBlocks();
    for (size_t i = 0; i < outBlocks.size(); ++i) {
        const GridGPBlock* block = outBlocks[i].get();
        const GridGPSlot* cell = block != nullptr ? block->GetSlot() : nullptr;
        // A piece feeds whatever occupies the cell directly below one of its out blocks. An out
        // block that is not on the board, or is on the bottom row, leads nowhere.
        const GridGPSlot* below = cell != nullptr ? cell->GetLink(GridDirection::BOTTOM) : nullptr;
        if (below == nullptr || !below->IsBusy()) {
            continue;
        }
        auto* next = dynamic_cast<GridGPObject*>(below->GetEntity());
        // The list already holds the current piece, so an out block lying above another block of
        // the same piece is skipped too.
        if (next == nullptr || std::find(_Validated.begin(), _Validated.end(), next) != _Validated.end()) {
            continue;
        }
        GridObjectNode& child = _Node.m_NextNodes.emplace_back();
        child.m_Object = next;
        child.m_InBlockIndex = next->GetInBlockSlot(below);
        // Kept in step with m_NextNodes: entry k is the out block that leads to child k. If only
        // out blocks 0 and 2 feed a new piece, this holds {0, 2}.
        _Node.m_OutBlockIndexes.push_back(static_cast<int>(i));
        // The recursion adds only to the child's own lists, so the reference into m_NextNodes
        // stays valid until the next pass of this loop adds a sibling.
        ExpandNode(child, _Validated);
    }
}

}  // namespace game
