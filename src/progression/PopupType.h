#pragma once

#include "platform/content/EnumNames.h"

namespace game {

// What a queued announcement shows.
enum class PopupType : int { NEW_LEAGUE = 0, NEW_SHARDABLE = 1, LEVEL_UP = 2 };
RR_ENUM_NAMES(PopupType, NEW_LEAGUE, NEW_SHARDABLE, LEVEL_UP)

}  // namespace game
