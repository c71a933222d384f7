/*
 * Gives a weapon a stun effect: firing and stat changes go through inherited chance helpers under
 * the same stat key, and the weapon's power is reported as its damage per second.
 */
#include "combat/WeaponTeslaCanon.h"

#include "combat/BulletBehaviour_StunTarget.h"
#include "core/Constants.h"
#include "platform/scene/ClassRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(WeaponTeslaCanon);

void WeaponTeslaCanon::Fire(bool _CanEffect) {
    FireWithChance<BulletBehaviour_StunTarget>(_CanEffect, Constants::c_StatStunChance);
}

float WeaponTeslaCanon::GetPower() const {
    return DamagePerSecond();
}

void WeaponTeslaCanon::ApplyStatModifier(std::string_view _Key, float _Value, ModifierType _Modifier) {
    ApplyStatModifierWithChance(_Key, _Value, _Modifier, Constants::c_StatStunChance);
}

}  // namespace game
