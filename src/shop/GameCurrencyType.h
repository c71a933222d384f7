#pragma once

#include "platform/content/EnumNames.h"

namespace game {

// The four currencies: three kept in the save store, and the coins of one match (in memory only).
enum class GameCurrencyType : int { XP = 1, LeaguePoint = 2, Soft = 3, InLevel = 4 };
RR_ENUM_NAMES(GameCurrencyType, XP, LeaguePoint, Soft, InLevel)

}  // namespace game
