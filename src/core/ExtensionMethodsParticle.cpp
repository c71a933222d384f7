/*
 * Recolours an effect by replacing the start colour its next particles take.
 */
#include "core/ExtensionMethodsParticle.h"

#include "platform/render/ParticleEffect.h"

namespace game {

void ExtensionMethodsParticle::SetColor(platform::ParticleEffect& _System, const platform::Color& _Color) {
    _System.SetStartColor(_Color);
}

}  // namespace game
