#pragma once

#include "ui/IconLabelUI.h"

namespace game {

// The new-league popup's content: "You've Reached the ... League!" and the league's icon.
class NewLeagueUI final : public IconLabelUI {};

}  // namespace game
