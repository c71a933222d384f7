/*
 * Passes one life-steal chance key to both the shot and the stat filter, so a modifier accepted
 * under that key changes the odds that an opening shot keeps its life-steal behaviour.
 */
#include "combat/WeaponSawLauncher.h"

#include "combat/BulletBehaviour_LifeStealTarget.h"
#include "core/Constants.h"
#include "platform/scene/ClassRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(WeaponSawLauncher);

void WeaponSawLauncher::Fire(bool _CanEffect) {
    FireWithChance<BulletBehaviour_LifeStealTarget>(_CanEffect, Constants::c_StatLifeStealChance);
}

float WeaponSawLauncher::GetPower() const {
    return DamagePerSecond();
}

void WeaponSawLauncher::ApplyStatModifier(std::string_view _Key, float _Value, ModifierType _Modifier) {
    ApplyStatModifierWithChance(_Key, _Value, _Modifier, Constants::c_StatLifeStealChance);
}

}  // namespace game
