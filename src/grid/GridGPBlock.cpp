/*
 * Lays a piece over the grid by walking both at once: each step from a block to its neighbour is
 * matched by a step to the linked cell on the same side. The fit test and the covering or freeing
 * of cells share this walk, and each needs a list of cells that starts empty, since the list marks
 * where the walk has been. A covered cell is stored in its block, and the link state, the
 * connector and the selector below are worked out from it. Colours are stored apart from the
 * sprites, so a blink can overwrite the sprites and still return to them.
 */
#include "grid/GridGPBlock.h"

#include <algorithm>

#include "grid/GridGP.h"
#include "grid/GridGPBlockConnector.h"
#include "grid/GridGPEntity.h"
#include "grid/GridGPSlot.h"
#include "grid/GridManager.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/Prefab.h"
#include "platform/math/Quat.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"

namespace game {

using platform::Color;
using platform::Ref;
using platform::Vec3;

RR_REGISTER_COMPONENT(GridGPBlock);

namespace {

bool Contains(const std::vector<Ref<GridGPSlot>>& _Slots, const GridGPSlot* _Slot) {
    return std::any_of(_Slots.begin(), _Slots.end(), [&](const Ref<GridGPSlot>& s) { return s == _Slot; });
}

}  // namespace

void GridGPBlock::Fields(platform::FieldVisitor& f) {
    f("m_MainRenderer", m_MainRenderer);
    f("m_BandRenderer", m_BandRenderer);
    f("m_BarRenderer", m_BarRenderer);
    // The four links are used exactly as given; nothing in this class makes them mutual.
    // GridGPEntity::Validate reports a link that is not returned.
    f("m_TopBlock", m_TopBlock);
    f("m_BottomBlock", m_BottomBlock);
    f("m_LeftBlock", m_LeftBlock);
    f("m_RightBlock", m_RightBlock);
}

void GridGPBlock::Awake() {
    // Until a kind colours it, a block keeps (and blinks back to) the colours its template was drawn in.
    if (m_MainRenderer) {
        m_MainColor = m_MainRenderer->color();
    }
    if (m_BandRenderer) {
        m_BandColor = m_BandRenderer->color();
    }
    if (m_BarRenderer) {
        m_BarColor = m_BarRenderer->color();
    }
}

bool GridGPBlock::CanAttachTo(GridGPSlot* _Slot, std::span<GridGPEntity* const> _IgnoredEntities,
                              std::vector<Ref<GridGPSlot>>& _ValidatedSlots) const {
    // A listed cell was accepted earlier in this walk. Stopping here ends the recursion:
    // neighbours name each other, so without this test two blocks would call one another forever.
    if (Contains(_ValidatedSlots, _Slot)) {
        return true;
    }
    // The test comes before the cell is listed, so a refused cell never enters the list. Naming
    // the piece itself among the ignored ones lets it be tested over cells it still covers.
    if (_Slot->IsBusy() && std::find(_IgnoredEntities.begin(), _IgnoredEntities.end(), _Slot->GetEntity()) ==
                               _IgnoredEntities.end()) {
        return false;
    }
    _ValidatedSlots.emplace_back(_Slot);
    // A missing cell ends this block's test at once; a neighbour that does not fit does not stop the
    // other directions from being examined (their cells still enter the list).
    bool fits = true;
    for (GridDirection direction : c_GridDirections) {
        GridGPBlock* neighbour = GetNeighbour(direction);
        if (neighbour == nullptr) {
            continue;
        }
        GridGPSlot* linked = _Slot->GetLink(direction);
        if (linked == nullptr) {
            return false;
        }
        // The call stands left of && so that it runs even when fits is already false. The other
        // way round, the first misfit would skip the remaining neighbours and leave their cells
        // out of the list.
        fits = neighbour->CanAttachTo(linked, _IgnoredEntities, _ValidatedSlots) && fits;
    }
    return fits;
}

void GridGPBlock::SetAttached(GridGPEntity* _Entity, GridGPSlot* _Slot, bool _Attach,
                              std::vector<Ref<GridGPSlot>>& _ValidatedSlots) {
    if (Contains(_ValidatedSlots, _Slot)) {
        return;
    }
    if (_Attach) {
        m_Slot = _Slot;
        // Kept when the block is detached, so the last covered cell can still be asked for after
        // m_Slot is cleared.
        m_PreviousSlot = _Slot;
    } else {
        m_Slot = nullptr;
    }
    _Slot->SetBusy(_Attach, _Entity);
    // Listed before the neighbours are visited, because they link back to this block and would
    // otherwise start on it again.
    _ValidatedSlots.emplace_back(_Slot);
    for (GridDirection direction : c_GridDirections) {
        GridGPBlock* neighbour = GetNeighbour(direction);
        GridGPSlot* linked = _Slot->GetLink(direction);
        // The fit was tested before; a missing cell here means bad piece data, and is skipped.
        if (neighbour != nullptr && linked != nullptr) {
            neighbour->SetAttached(_Entity, linked, _Attach, _ValidatedSlots);
        }
    }
}

// The stored colours change along with the sprites, so a blink that is still running fades towards
// the new colours from its next step.
void GridGPBlock::SetColors(Color _MainColor, Color _BandColor, Color _BarColor) {
    m_MainColor = _MainColor;
    m_BandColor = _BandColor;
    m_BarColor = _BarColor;
    if (m_MainRenderer) {
        m_MainRenderer->SetColor(_MainColor);
    }
    if (m_BandRenderer) {
        m_BandRenderer->SetColor(_BandColor);
    }
    if (m_BarRenderer) {
        m_BarRenderer->SetColor(_BarColor);
    }
}

void GridGPBlock::CreateConnector() {
    // Outside a match (a piece built on its own, the content check) there is no manager and no connector.
    GridManager* manager = GridManager::Instance(world());
    if (manager == nullptr) {
        return;
    }
    const platform::Prefab* prefab = manager->GetBlockConnectorPrefab();
    if (prefab == nullptr) {
        platform::Log::Warning("GridGPBlock " + node()->name() + ": no connector template to clone");
        return;
    }
    platform::Node* connectorNode = platform::Instantiate(prefab, node()->scene(), node());
    m_Connector = connectorNode != nullptr ? connectorNode->GetComponent<GridGPBlockConnector>() : nullptr;
    if (!m_Connector) {
        platform::Log::Error("GridManager: m_GridBlockConnectorPrefab \"" + prefab->path() +
                             "\" has no GridGPBlockConnector");
        if (connectorNode != nullptr) {
            // A clone without the component could not be reached through m_Connector later, so it
            // is removed rather than left in the scene.
            platform::Destroy(connectorNode);
        }
        return;
    }
    const GridGP* grid = manager->GetPlayerGrid();
    // With cells 2 units high and the block at y = 5, the marker goes to y = 4. Without a player
    // grid the offset is zero and it sits on the block's own position.
    const float halfCell = grid != nullptr ? grid->GetSlotSize().y * 0.5f : 0.0f;
    connectorNode->SetPosition(node()->position() - Vec3{0.0f, halfCell, 0.0f});
    connectorNode->SetRotation(platform::Quat::Identity());
    // Stays hidden until RefreshLink finds the block linkable.
    connectorNode->SetActive(false);
}

// The result is a snapshot: covering or freeing the cell below does not update it, so this has to
// run again after such a change. A detached block, or one with no cell below it, is not linkable.
void GridGPBlock::RefreshLink(bool _IsObjectLinked) {
    const GridGPSlot* below = m_Slot ? m_Slot->GetLink(GridDirection::BOTTOM) : nullptr;
    m_CanBeLinked = _IsObjectLinked && below != nullptr && !below->IsBusy();
    if (m_Connector) {
        m_Connector->node()->SetActive(m_CanBeLinked);
    }
}

void GridGPBlock::EnableSelector(bool _Enable) {
    // This also ignores a call to switch off. A caller that lit the selector must switch it off
    // before RefreshLink clears the flag, or the cell below keeps its selector.
    if (!m_CanBeLinked) {
        return;
    }
    if (m_Connector) {
        m_Connector->EnablePulse(_Enable);
    }
    GridGPSlot* below = m_Slot ? m_Slot->GetLink(GridDirection::BOTTOM) : nullptr;
    if (below != nullptr) {
        below->EnableSelector(_Enable);
    }
}

void GridGPBlock::Blink() {
    if (!m_MainRenderer) {
        return;
    }
    // Stopping the earlier blink first keeps two sequences from writing different colours to the
    // same sprites in one frame.
    StopAllSequences();
    StartSequence(BlinkSequence());
}

platform::Sequence GridGPBlock::BlinkSequence() {
    float t = 0.0f;
    while (true) {
        // The factor 4 makes the fade last a quarter second: with frames of 0.05 s, t runs 0.2,
        // 0.4, 0.6, 0.8, 1.
        t += world().time().delta() * 4.0f;
        ApplyBlink(std::clamp(t, 0.0f, 1.0f));
        co_await platform::NextFrame();
        if (t >= 1.0f) {
            ApplyBlink(1.0f);
            co_return;
        }
    }
}

void GridGPBlock::ApplyBlink(float _K) {
    const Color red = Color::Red();
    auto blend = [&](Color own) {
        if (_K >= 1.0f) {
            return own;  // exactly the stored colour at the end, no rounding left over
        }
        return Color{red.r + (own.r - red.r) * _K, red.g + (own.g - red.g) * _K, red.b + (own.b - red.b) * _K,
                     red.a + (own.a - red.a) * _K};
    };
    if (m_MainRenderer) {
        m_MainRenderer->SetColor(blend(m_MainColor));
    }
    if (m_BandRenderer) {
        m_BandRenderer->SetColor(blend(m_BandColor));
    }
    if (m_BarRenderer) {
        m_BarRenderer->SetColor(blend(m_BarColor));
    }
}

GridGPSlot* GridGPBlock::GetSlot() const {
    return m_Slot.get();
}

GridGPSlot* GridGPBlock::GetPreviousSlot() const {
    return m_PreviousSlot.get();
}

// Null means the piece has no block on that side, which the walks take as the edge of its shape.
GridGPBlock* GridGPBlock::GetNeighbour(GridDirection _Direction) const {
    return ByDirection(_Direction, m_TopBlock, m_BottomBlock, m_LeftBlock, m_RightBlock).get();
}

GridGPBlockConnector* GridGPBlock::GetConnector() const {
    return m_Connector.get();
}

platform::SpriteRenderer* GridGPBlock::GetMainRenderer() const {
    return m_MainRenderer.get();
}

}  // namespace game
