#pragma once

#include "ui/IconLabelUI.h"

namespace game {

// The new-item popup's content (a weapon unlocked by the player's level): its name and icon.
class NewShardableUI final : public IconLabelUI {};

}  // namespace game
