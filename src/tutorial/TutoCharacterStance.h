#pragma once

#include "platform/content/EnumNames.h"

namespace game {

// The guide character's picture beside a message; the value indexes the overlay's sprite list.
enum class TutoCharacterStance : int { EXPLAIN = 0, ACTION = 1, CONGRATS = 2 };

RR_ENUM_NAMES(TutoCharacterStance, EXPLAIN, ACTION, CONGRATS)

}  // namespace game
