#pragma once

#include "platform/content/EnumNames.h"

namespace game {

// What changed a truck's life, for whatever shows it: a bullet's hit, a critical extra, a burn tick or
// a heal (life steal and every other rise).
enum class DamageKind : int { Normal = 0, Crit, Burn, Heal };
RR_ENUM_NAMES(DamageKind, Normal, Crit, Burn, Heal)

}  // namespace game
