/*
 * Ties the weapon to one chance key: Fire rolls against the crit chance and ApplyStatModifier lets
 * that same key in, so both must name the same constant.
 */
#include "combat/WeaponAirRaid.h"

#include "combat/BulletBehaviour_CritTarget.h"
#include "core/Constants.h"
#include "platform/scene/ClassRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(WeaponAirRaid);

void WeaponAirRaid::Fire(bool _CanEffect) {
    FireWithChance<BulletBehaviour_CritTarget>(_CanEffect, Constants::c_StatCritChance);
}

float WeaponAirRaid::GetPower() const {
    return DamagePerSecond();
}

void WeaponAirRaid::ApplyStatModifier(std::string_view _Key, float _Value, ModifierType _Modifier) {
    ApplyStatModifierWithChance(_Key, _Value, _Modifier, Constants::c_StatCritChance);
}

}  // namespace game
