/*
 * Rolls the burn chance on opening shots and accepts that same key as a stat, so Fire and
 * ApplyStatModifier must name the same constant.
 */
#include "combat/WeaponGrenadeLauncher.h"

#include "combat/BulletBehaviour_BurnTarget.h"
#include "core/Constants.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(WeaponGrenadeLauncher);

void WeaponGrenadeLauncher::Fields(platform::FieldVisitor& f) {
    // This override hides the base version, so the fields shared by the weapon kinds are visited
    // through this call.
    Weapon::Fields(f);
    f("m_BurnDuration", m_BurnDuration);
    f("m_BurnTickDamageMult", m_BurnTickDamageMult);
}

void WeaponGrenadeLauncher::Fire(bool _CanEffect) {
    FireWithChance<BulletBehaviour_BurnTarget>(_CanEffect, Constants::c_StatBurnChance);
}

float WeaponGrenadeLauncher::GetPower() const {
    return DamagePerSecond();
}

void WeaponGrenadeLauncher::ApplyStatModifier(std::string_view _Key, float _Value, ModifierType _Modifier) {
    ApplyStatModifierWithChance(_Key, _Value, _Modifier, Constants::c_StatBurnChance);
}

}  // namespace game
