/*
 * Builds the upgrade panel's slots and weapon blocks from templates and finds them again later.
 * RegisterSlot and RegisterBlock clone a widget, initialise it and append it to a list; the
 * lookups and Refresh then work on those lists. Nothing here removes entries, so every successful
 * registration adds to what is already there.
 */
#include "ui/PanelUI_Upgrade.h"

#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "ui/CloneWidget.h"
#include "ui/WeaponBlockUI.h"
#include "ui/WeaponSlotUI.h"

namespace game {

RR_REGISTER_COMPONENT(PanelUI_Upgrade);

void PanelUI_Upgrade::Fields(platform::FieldVisitor& f) {
    f.Required<WeaponSlotUI>("m_WeaponSlotUIPrefab", m_WeaponSlotUIPrefab, "the deck slot template");
    f("m_SlotContainer", m_SlotContainer);
    f.Required<WeaponBlockUI>("m_WeaponBlockUIPrefab", m_WeaponBlockUIPrefab, "the weapon card template");
    f("m_BlockContainer", m_BlockContainer);
}

WeaponSlotUI* PanelUI_Upgrade::RegisterSlot() {
    // Without a container the clone goes under the panel's own node.
    platform::Node* parent = m_SlotContainer ? m_SlotContainer->node() : node();
    WeaponSlotUI* slot =
        CloneWidget<WeaponSlotUI>(m_WeaponSlotUIPrefab, *parent, "PanelUI_Upgrade", "m_WeaponSlotUIPrefab");
    if (slot != nullptr) {
        // The size before appending is the new slot's number: the first gets 0, the next 1. It
        // therefore matches the index GetSlotUI takes, and a failed clone uses up no number.
        slot->Init(static_cast<int>(m_WeaponSlotUIs.size()));
        m_WeaponSlotUIs.emplace_back(slot);
    }
    return slot;
}

WeaponSlotUI* PanelUI_Upgrade::GetSlotUI(int _Index) const {
    if (_Index < 0 || _Index >= static_cast<int>(m_WeaponSlotUIs.size())) {
        return nullptr;
    }
    return m_WeaponSlotUIs[static_cast<size_t>(_Index)].get();
}

WeaponBlockUI* PanelUI_Upgrade::RegisterBlock(const std::string& _HeaderStr) {
    platform::Node* parent = m_BlockContainer ? m_BlockContainer->node() : node();
    WeaponBlockUI* block = CloneWidget<WeaponBlockUI>(m_WeaponBlockUIPrefab, *parent, "PanelUI_Upgrade",
                                                      "m_WeaponBlockUIPrefab");
    if (block != nullptr) {
        block->Init(_HeaderStr);
        m_WeaponBlockUIs.emplace_back(block);
    }
    return block;
}

void PanelUI_Upgrade::Refresh() {
    for (const platform::Ref<WeaponBlockUI>& block : m_WeaponBlockUIs) {
        // Only existing blocks are stored, so this test is for a reference that has become empty
        // since.
        if (block) {
            block->Refresh();
        }
    }
}

WeaponUI* PanelUI_Upgrade::GetWeaponUI(const WeaponData* _WeaponData) const {
    // Blocks are searched in the order they were registered, and the first match ends the search.
    for (const platform::Ref<WeaponBlockUI>& block : m_WeaponBlockUIs) {
        if (WeaponUI* card = block ? block->GetWeaponUI(_WeaponData) : nullptr) {
            return card;
        }
    }
    return nullptr;
}

}  // namespace game
