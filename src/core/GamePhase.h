#pragma once

#include <cstdint>

#include "platform/content/EnumNames.h"

namespace game {

// The phase of a match. The numbers are fixed: ROUND_ENDING (3) is numbered before ROUND_FIGHT (4)
// even though it follows it in time.
enum class GamePhase : std::int32_t {
    PREPARATION = 0,   // the preparation menu; also the phase before any change
    LOADING = 1,       // the matchmaking screen
    ROUND_SETUP = 2,   // buying and placing pieces against the clock
    ROUND_ENDING = 3,  // the pause after a fight
    ROUND_FIGHT = 4,   // the fight
    SUCCESS = 5,       // the match is won
    FAILURE = 6,       // the match is lost
};
RR_ENUM_NAMES(GamePhase, PREPARATION, LOADING, ROUND_SETUP, ROUND_ENDING, ROUND_FIGHT, SUCCESS, FAILURE)

}  // namespace game
