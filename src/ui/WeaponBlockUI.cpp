/*
 * Clones a card for each registered weapon and keeps it in m_WeaponUIs, the list that Refresh and
 * GetWeaponUI walk, skipping references that are no longer set.
 */
#include "ui/WeaponBlockUI.h"

#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/CloneWidget.h"
#include "ui/WeaponUI.h"

namespace game {

RR_REGISTER_COMPONENT(WeaponBlockUI);

void WeaponBlockUI::Fields(platform::FieldVisitor& f) {
    f("m_HeaderText", m_HeaderText);
    f.Required<WeaponUI>("m_WeaponUIPrefab", m_WeaponUIPrefab, "the weapon tile template");
    f("m_Container", m_Container);
}

void WeaponBlockUI::Init(const std::string& _HeaderStr) {
    if (m_HeaderText) {
        m_HeaderText->SetText(_HeaderStr);
    }
}

std::string WeaponBlockUI::GetHeader() const {
    return m_HeaderText ? m_HeaderText->text() : std::string{};
}

void WeaponBlockUI::RegisterWeapon(WeaponData* _WeaponData) {
    // Without a container the cards go directly under the block's own node.
    platform::Node* parent = m_Container ? m_Container->node() : node();
    // A failed clone adds nothing to the list. Repeated weapons are not checked for, so
    // registering one twice makes two cards.
    if (WeaponUI* card =
            CloneWidget<WeaponUI>(m_WeaponUIPrefab, *parent, "WeaponBlockUI", "m_WeaponUIPrefab")) {
        card->Init(_WeaponData);
        m_WeaponUIs.emplace_back(card);
    }
}

void WeaponBlockUI::Refresh() {
    for (const platform::Ref<WeaponUI>& card : m_WeaponUIs) {
        if (card) {
            card->Refresh();
        }
    }
}

// Compares weapons by address, not by content. The first matching card wins, and the result is
// null when there is none.
WeaponUI* WeaponBlockUI::GetWeaponUI(const WeaponData* _WeaponData) const {
    for (const platform::Ref<WeaponUI>& card : m_WeaponUIs) {
        if (card && card->GetWeaponData() == _WeaponData) {
            return card.get();
        }
    }
    return nullptr;
}

}  // namespace game
