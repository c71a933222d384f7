#pragma once

#include "platform/scene/Component.h"

namespace game {

// Base of the preparation menu's panels (upgrade, combat, league): a component whose scene object the
// menu shows or hides with its tab.
class PanelUI : public platform::Component {};

}  // namespace game
