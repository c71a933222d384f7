#pragma once

#include "platform/scene/Component.h"

namespace platform {

// Clips everything drawn below its node to the node's rectangle (its screen box), and keeps the pointer
// from reaching what is clipped away: scrolling lists.
class RectMask2D : public Component {};

}  // namespace platform
