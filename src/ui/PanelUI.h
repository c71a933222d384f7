#pragma once

#include "platform/scene/Component.h"

namespace game {

// Base of the preparation menu's panels: a scene object the menu shows or hides.
class PanelUI : public platform::Component {};

}  // namespace game
