/*
 * Shows a weapon on a numbered slot by creating, reusing or destroying a single child card, and
 * passes taps on the equip button to the weapon manager. Init has to run before a tap can report
 * the right slot, since the index starts at 0. The container and the button are optional, so both
 * are tested before use.
 */
#include "ui/WeaponSlotUI.h"

#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "progression/WeaponManager.h"
#include "ui/CloneWidget.h"
#include "ui/WeaponUI.h"

namespace game {

RR_REGISTER_COMPONENT(WeaponSlotUI);

void WeaponSlotUI::Fields(platform::FieldVisitor& f) {
    f.Required<WeaponUI>("m_WeaponUIPrefab", m_WeaponUIPrefab, "the weapon tile template");
    f("m_Container", m_Container);
    f("m_EquipButton", m_EquipButton);
}

void WeaponSlotUI::Awake() {
    if (m_EquipButton) {
        m_EquipClickSubscription = m_EquipButton->onClick.Subscribe([this] { OnEquipButton(); });
    }
}

void WeaponSlotUI::Init(int _Index) {
    m_Index = _Index;
    EnableEquipButton(false);
}

void WeaponSlotUI::SetWeapon(WeaponData* _WeaponData) {
    m_WeaponData = _WeaponData;
    if (_WeaponData == nullptr) {
        // Clearing the reference along with the node makes the next SetWeapon build a new card; on
        // an already empty slot nothing is destroyed.
        if (m_WeaponUI) {
            platform::Destroy(m_WeaponUI->node());
        }
        m_WeaponUI = nullptr;
        return;
    }
    // Swapping one weapon for another keeps the card and only runs its Init again. Without a
    // container the card hangs under the slot's own node.
    if (!m_WeaponUI) {
        platform::Node* parent = m_Container ? m_Container->node() : node();
        m_WeaponUI = CloneWidget<WeaponUI>(m_WeaponUIPrefab, *parent, "WeaponSlotUI", "m_WeaponUIPrefab");
    }
    if (m_WeaponUI) {
        m_WeaponUI->Init(_WeaponData);
    }
}

void WeaponSlotUI::EnableEquipButton(bool _Enable) {
    if (m_EquipButton) {
        m_EquipButton->node()->SetActive(_Enable);
    }
}

bool WeaponSlotUI::IsEquipButtonEnabled() const {
    return m_EquipButton && m_EquipButton->node()->activeSelf();
}

WeaponUI* WeaponSlotUI::GetWeaponUI() const {
    return m_WeaponUI.get();
}

void WeaponSlotUI::OnEquipButton() {
    if (WeaponManager* weapons = WeaponManager::Instance(world())) {
        weapons->OnWeaponSlotEquipButton(m_Index);
    }
}

}  // namespace game
