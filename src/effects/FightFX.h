#pragma once

#include "effects/SelfDestroy.h"

namespace game {

// A self-destroying effect that rides with the camera (a screen flash, a burst that must stay in view
// while the fight scrolls): at creation it moves under the main camera, keeping its world placement.
class FightFX final : public SelfDestroy {
protected:
    void Awake() override;
};

}  // namespace game
