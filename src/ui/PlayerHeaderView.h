#pragma once

#include "ui/View.h"

namespace game {

// The menu's header: the player's name, level and experience.
// For now only the screen itself: its content comes with its own feature.
class PlayerHeaderView : public View<PlayerHeaderView> {};

}  // namespace game
