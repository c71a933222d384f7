/*
 * Runs one piece of the grid: it takes on a kind, counts the shots passing through, and shows its
 * state through a label, a glow, a dark cover and connectors. SetData has to come before work on
 * the actions, because merge level, preview and play loop over the clones it makes and find none
 * earlier. Hit raises a counter and hands the weapon to those actions when it is full. SetData,
 * SetMergeLevel and Hit end by redrawing the label, so it follows the counter and the level.
 */
#include "grid/GridGPObject.h"

#include <algorithm>
#include <string>

#include "core/Constants.h"
#include "grid/GridGPBlock.h"
#include "grid/GridGPObjectAction_CreateBullets.h"
#include "grid/GridGPObjectData.h"
#include "grid/GridGPSlot.h"
#include "grid/GridManager.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/JsonText.h"
#include "platform/content/Prefab.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"
#include "shop/ChoiceItem.h"
#include "shop/ChoiceSlot.h"

namespace game {

using platform::Ref;

RR_REGISTER_COMPONENT(GridGPObject);

void GridGPObject::Fields(platform::FieldVisitor& f) {
    GridGPEntity::Fields(f);
    f("m_ChoiceItem", m_ChoiceItem);
    f("m_InBlocks", m_InBlocks);
    f("m_OutBlocks", m_OutBlocks);
    f("m_TreadmillInBlocks", m_TreadmillInBlocks);
    f("m_TreadmillOutBlocks", m_TreadmillOutBlocks);
    f("m_CenterTr", m_CenterTr);
    f("m_DisplayType", m_DisplayType);
    f("m_CountToPlayActions", m_CountToPlayActions);
    f("m_CounterText", m_CounterText);
    f("m_GlowContainer", m_GlowContainer);
    f("m_DarkContainer", m_DarkContainer);
}

// Both lists go through one check against the blocks reachable from the main block. Empty entries
// are passed over, and an error names the list and the index, such as m_InBlocks[2].
void GridGPObject::Validate(platform::ContentErrors& errors) const {
    GridGPEntity::Validate(errors);
    if (!m_MainBlock) {
        return;
    }
    const std::vector<const GridGPBlock*> reachable = GetReachableBlocks();
    auto check = [&](const char* field, const std::vector<Ref<GridGPBlock>>& blocks) {
        for (size_t i = 0; i < blocks.size(); ++i) {
            if (blocks[i] &&
                std::find(reachable.begin(), reachable.end(), blocks[i].get()) == reachable.end()) {
                errors.Add(platform::ShortText(node()->name()) + ":GridGPObject." + field + "[" +
                               std::to_string(i) + "]",
                           "block \"" + blocks[i]->node()->name() +
                               "\" is not reachable from the main block through the neighbour links");
            }
        }
    };
    check("m_InBlocks", m_InBlocks);
    check("m_OutBlocks", m_OutBlocks);
}

void GridGPObject::Awake() {
    if (GridManager* manager = GridManager::Instance(world())) {
        manager->RegisterGridObject(this);
    }
    // Zeroed before the label is drawn, so a COUNT_TO_PLAY piece that needs 3 shots starts at 0/3.
    m_Count = 0;
    RefreshDisplay();
    // Also puts the piece at its resting depth, since EnableGlow moves it as well as switching the
    // container.
    EnableGlow(false);
    m_Colliders.clear();
    for (platform::BoxCollider* collider : node()->GetComponents<platform::BoxCollider>()) {
        m_Colliders.emplace_back(collider);
    }
    for (const auto& block : m_OutBlocks) {
        if (block) {
            block->CreateConnector();
        }
    }
}

void GridGPObject::OnDestroy() {
    if (GridManager* manager = GridManager::Instance(world())) {
        manager->UnregisterGridObject(this);
    }
}

void GridGPObject::SetData(const GridGPEntityData* _Data) {
    // Data of another type is refused before anything changes, so the piece keeps its old kind and
    // actions.
    const auto* data = dynamic_cast<const GridGPObjectData*>(_Data);
    if (data == nullptr) {
        platform::Log::Error("GridGPObject " + node()->name() + ": SetData needs a GridGPObjectData");
        return;
    }
    m_Data = data;
    // A piece given a new kind drops the actions of the old one.
    if (m_Actions) {
        for (const auto& action : *m_Actions) {
            if (action) {
                platform::Destroy(action->node());
            }
        }
    }
    // Replaces the old list with an empty one. From here on the optional holds a value, which is
    // how RefreshDisplay tells a kind without actions from a piece without a kind.
    m_Actions.emplace();
    for (const platform::Prefab* prefab : data->m_ActionPrefabs) {
        if (prefab == nullptr) {
            continue;
        }
        // A template whose clone has no action component is logged and the clone destroyed, so
        // this list may be shorter than the template list, but it keeps its order.
        platform::Node* actionNode = platform::Instantiate(prefab, node()->scene(), node());
        auto* action = actionNode != nullptr ? actionNode->GetComponent<GridGPObjectAction>() : nullptr;
        if (action == nullptr) {
            platform::Log::Error("GridGPObjectData " + data->path() + ": action template \"" +
                                 prefab->path() + "\" has no GridGPObjectAction");
            if (actionNode != nullptr) {
                platform::Destroy(actionNode);
            }
            continue;
        }
        m_Actions->emplace_back(action);
    }
    SetActive(true);
    RefreshDisplay();
}

const std::vector<Ref<GridGPObjectAction>>& GridGPObject::GetActions() const {
    // One shared empty list, so that the returned reference stays valid for a piece without a
    // kind.
    static const std::vector<Ref<GridGPObjectAction>> none;
    return m_Actions ? *m_Actions : none;
}

int GridGPObject::GetMergeLevel() const {
    for (const auto& action : GetActions()) {
        if (action && action->GetMergeLevel() != -1) {
            return action->GetMergeLevel();
        }
    }
    return -1;
}

// Actions without a level are left alone. The level passed must not be -1: an action that stored
// it would count as having none and be skipped by later calls.
void GridGPObject::SetMergeLevel(int _MergeLevel) {
    for (const auto& action : GetActions()) {
        if (action && action->GetMergeLevel() != -1) {
            action->SetMergeLevel(_MergeLevel);
        }
    }
    RefreshDisplay();
}

// Leaves m_Count alone, so a preview does not bring the next play closer.
void GridGPObject::Evaluate(Weapon* _Weapon, float& _BulletCount) {
    for (const auto& action : GetActions()) {
        if (action) {
            action->Evaluate(_Weapon, _BulletCount, this);
        }
    }
}

void GridGPObject::Hit(Weapon* _Weapon, int& _BulletCount) {
    // The count survives rounds and adds up hits from every weapon slot; only playing resets it.
    ++m_Count;
    // With m_CountToPlayActions at 3, the first two hits show 1/3 and 2/3; the third resets the
    // counter, plays the actions and shows 0/3. At 1 or below, each hit plays.
    if (m_Count >= m_CountToPlayActions) {
        m_Count = 0;
        for (const auto& action : GetActions()) {
            if (action) {
                action->Play(_Weapon, _BulletCount, this);
            }
        }
    }
    RefreshDisplay();
}

void GridGPObject::RefreshDisplay() {
    if (!m_CounterText) {
        return;
    }
    switch (m_DisplayType) {
        case DisplayType::COUNT_TO_PLAY:
            m_CounterText->SetText(std::to_string(m_Count) + "/" + std::to_string(m_CountToPlayActions));
            break;
        case DisplayType::ADDITIONER: {
            if (!m_Actions) {
                break;  // no kind yet: the template's text stays
            }
            int sum = 0;
            for (const auto& action : *m_Actions) {
                // The cast gives null for empty references and for actions of other types, so both
                // are skipped. Two bullet actions showing 2 and 4 make "+6"; a kind with none
                // shows "+0".
                if (const auto* bullets =
                        dynamic_cast<const GridGPObjectAction_CreateBullets*>(action.get())) {
                    sum += bullets->GetDisplayBulletCount();
                }
            }
            m_CounterText->SetText("+" + std::to_string(sum));
            break;
        }
        case DisplayType::NOTHING:
            break;
    }
}

void GridGPObject::SetColors(platform::Color _MainColor, platform::Color _BandColor,
                             platform::Color _BarColor) {
    for (const auto& block : m_AllBlocks) {
        if (block) {
            block->SetColors(_MainColor, _BandColor, _BarColor);
        }
    }
}

void GridGPObject::EnableGlow(bool _Enable) {
    GoToAttachPos(_Enable ? Constants::c_GridObjectGlowZOffset : Constants::c_GridObjectZOffset);
    if (m_GlowContainer) {
        m_GlowContainer->SetActive(_Enable);
    }
}

void GridGPObject::SetActive(bool _Active) {
    if (m_DarkContainer) {
        m_DarkContainer->SetActive(!_Active);
    }
    // A loose piece can be lit and still pass false here, so GridManager may light pieces off the
    // grid without offering connectors under them.
    const bool linked = _Active && IsAttachedToGrid();
    for (const auto& block : m_OutBlocks) {
        if (block) {
            block->RefreshLink(linked);
        }
    }
}

void GridGPObject::EnableColliders(bool _Enable) {
    for (const auto& collider : m_Colliders) {
        if (collider) {
            collider->SetEnabled(_Enable);
        }
    }
}

void GridGPObject::EnableSelectors(bool _Enable) {
    for (const auto& block : m_OutBlocks) {
        if (block) {
            block->EnableSelector(_Enable);
        }
    }
}

void GridGPObject::SelfDestroy() {
    // Detached while its node still exists; OnDestroy then takes the piece off the manager's list.
    Detach();
    platform::Destroy(node());
}

int GridGPObject::GetInBlockSlot(const GridGPSlot* _Slot) const {
    for (size_t i = 0; i < m_InBlocks.size(); ++i) {
        const GridGPBlock* block = m_InBlocks[i].get();
        // A block off the grid has no slot. The null test keeps such a block from matching a null
        // _Slot, so asking for null gives -1.
        if (block != nullptr && block->GetSlot() != nullptr && block->GetSlot() == _Slot) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

platform::Node* GridGPObject::GetCenterTr() const {
    return m_CenterTr ? m_CenterTr.get() : node();
}

platform::TextRenderer* GridGPObject::GetCounterText() const {
    return m_CounterText.get();
}

platform::Node* GridGPObject::GetGlowContainer() const {
    return m_GlowContainer.get();
}

platform::Node* GridGPObject::GetDarkContainer() const {
    return m_DarkContainer.get();
}

}  // namespace game

namespace game {

ChoiceItem* GridGPObject::GetChoiceItem() const {
    return m_ChoiceItem.get();
}

}  // namespace game
