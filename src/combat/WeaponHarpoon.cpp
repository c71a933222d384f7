/*
 * Each shot is a plain one, so the opening-shot flag is ignored.
 */
#include "combat/WeaponHarpoon.h"

#include "platform/scene/ClassRegistry.h"

namespace game {

RR_REGISTER_COMPONENT(WeaponHarpoon);

void WeaponHarpoon::Fire(bool) {
    FirePlain();
}

float WeaponHarpoon::GetPower() const {
    return DamagePerSecond();
}

}  // namespace game
