#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/Ref.h"

namespace platform {
class FieldVisitor;
class SpriteRenderer;
}  // namespace platform

namespace game {

// A truck's hit flash: the listed sprites (the body and whatever else should flash) take the flash
// colour for a moment after each hit, then their own colours again.
class TruckHitFlash {
public:
    void Fields(platform::FieldVisitor& f);

    // Remembers the sprites' own colours (when the truck is created).
    void Init();
    // Nothing without sprites or with no duration.
    void Play();
    // Counts the flash down by `_Delta` seconds; when it runs out the sprites get their colours back.
    void Update(float _Delta);

    const std::vector<platform::Ref<platform::SpriteRenderer>>& GetRenderers() const {
        return m_FlashRenderers;
    }

private:
    // Editor-set.
    std::vector<platform::Ref<platform::SpriteRenderer>> m_FlashRenderers;
    platform::Color m_FlashColor{1.0f, 0.55f, 0.45f, 1.0f};
    float m_FlashDuration = 0.12f;

    std::vector<platform::Color> m_FlashBaseColors;
    float m_FlashRemTime = 0.0f;
};

}  // namespace game
