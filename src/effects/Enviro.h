#pragma once

#include "platform/scene/Component.h"

namespace game {

// The root of an environment built for a match: background, ground and decoration live below it.
class Enviro final : public platform::Component {};

}  // namespace game
