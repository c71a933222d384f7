/*
 * The opening-shot flag is ignored, since a plain shot has nothing to roll.
 */
#include "combat/WeaponMortar.h"

#include "platform/scene/ClassRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(WeaponMortar);

void WeaponMortar::Fire(bool) {
    FirePlain();
}

float WeaponMortar::GetPower() const {
    return DamagePerSecond();
}

}  // namespace game
