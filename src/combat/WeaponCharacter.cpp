/*
 * Fires plain shots from a figure whose side decides its facing, draw order and rifle angle. Init
 * settles the first two, while LateUpdate sets the angle again on every call.
 */
#include "combat/WeaponCharacter.h"

#include "platform/content/FieldVisitor.h"
#include "platform/render/SortingGroup.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"

namespace game {

RR_REGISTER_COMPONENT(WeaponCharacter);

void WeaponCharacter::Fields(platform::FieldVisitor& f) {
    Weapon::Fields(f);
    f("m_CharacterContainer", m_CharacterContainer);
    f("m_RifleContainer", m_RifleContainer);
    f("m_PlayerWeaponAngle", m_PlayerWeaponAngle);
    f("m_EnemyWeaponAngle", m_EnemyWeaponAngle);
    f("m_SortingGroup", m_SortingGroup);
}

void WeaponCharacter::Init(bool _IsPlayer, const WeaponData* _Data) {
    Weapon::Init(_IsPlayer, _Data);
    if (platform::SortingGroup* group = m_SortingGroup.get()) {
        group->SetSortingOrder(_IsPlayer ? -1 : 1);
    }
    if (!_IsPlayer) {
        if (platform::Node* container = m_CharacterContainer.get()) {
            platform::Vec3 scale = container->localScale();
            // Negates the current x scale, so 0.8 becomes -0.8. Init must therefore run once per
            // opponent weapon, as a second call would turn the figure back.
            scale.x = -scale.x;
            container->SetLocalScale(scale);
        }
    }
}

void WeaponCharacter::Fire(bool) {
    FirePlain();
}

float WeaponCharacter::GetPower() const {
    return DamagePerSecond();
}

void WeaponCharacter::LateUpdate() {
    if (platform::Node* rifle = m_RifleContainer.get()) {
        // The angle is local, so the rifle still follows the node it hangs from.
        rifle->SetLocalRotation(
            platform::Quat::Euler(0.0f, 0.0f, IsPlayer() ? m_PlayerWeaponAngle : m_EnemyWeaponAngle));
    }
}

}  // namespace game
