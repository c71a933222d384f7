#pragma once

#include "platform/math/Color.h"

namespace platform {
class ParticleEffect;
}

namespace game {

// Particle effect helpers.
class ExtensionMethodsParticle {
public:
    ExtensionMethodsParticle() = delete;

    // Particles emitted from now on start with this one colour; those already out keep theirs.
    static void SetColor(platform::ParticleEffect& _System, const platform::Color& _Color);
};

}  // namespace game
