#pragma once

#include "platform/scene/Component.h"

namespace game {

// A weapon mounted in a weapon slot. Each kind decides in Fire what one shot does.
// Only the shot is here so far: pieces on the grid fire through it.
class Weapon : public platform::Component {
public:
    // One shot; only the opening shot of a cycle may carry the weapon's special effect.
    virtual void Fire(bool _CanEffect) = 0;
};

}  // namespace game
