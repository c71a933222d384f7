#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Subscription.h"

namespace platform {
class Button;
class FieldVisitor;
class Prefab;
class RectTransform;
}  // namespace platform

namespace game {

class WeaponData;
class WeaponUI;

// One deck slot of the upgrade panel: the card of the weapon on it (if any) and the equip button shown
// while the player picks a slot for a weapon.
class WeaponSlotUI : public platform::Component {
public:
    void Fields(platform::FieldVisitor& f) override;

    // Numbers the slot and hides its equip button.
    void Init(int _Index);
    // With a weapon: the slot's card (made when it has none) shows it. With none: the card goes.
    void SetWeapon(WeaponData* _WeaponData);
    void EnableEquipButton(bool _Enable);
    bool IsEquipButtonEnabled() const;
    // Forwards the slot's index to the weapon manager.
    void OnEquipButton();

    WeaponData* GetWeaponData() const { return m_WeaponData; }
    WeaponUI* GetWeaponUI() const;

protected:
    void Awake() override;

private:
    const platform::Prefab* m_WeaponUIPrefab = nullptr;
    platform::Ref<platform::RectTransform> m_Container;
    platform::Ref<platform::Button> m_EquipButton;
    int m_Index = 0;
    WeaponData* m_WeaponData = nullptr;
    platform::Ref<WeaponUI> m_WeaponUI;

    platform::Subscription m_EquipClickSubscription;
};

}  // namespace game
