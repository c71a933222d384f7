#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/Ref.h"

namespace platform {
class FieldVisitor;
class SpriteRenderer;
}  // namespace platform

namespace game {

// A truck's hit flash: the listed sprites (the body and whatever else should flash) lean towards the
// flash colour by `m_FlashStrength` at each hit and ease back to their own colours over the flash, so
// the truck keeps its side's colour under the flash.
class TruckHitFlash {
public:
    void Fields(platform::FieldVisitor& f);

    // Remembers the sprites' own colours (when the truck is created).
    void Init();
    // Nothing without sprites or with no duration.
    void Play();
    // Counts the flash down by `_Delta` seconds, easing the sprites back; when it runs out they have
    // their own colours again.
    void Update(float _Delta);
    bool IsFlashing() const { return m_FlashRemTime > 0.0f; }

    const std::vector<platform::Ref<platform::SpriteRenderer>>& GetRenderers() const {
        return m_FlashRenderers;
    }

private:
    // Each sprite's own colour moved towards the flash colour by `_Amount` (0: its own colour).
    void Tint(float _Amount);

    // Editor-set.
    std::vector<platform::Ref<platform::SpriteRenderer>> m_FlashRenderers;
    platform::Color m_FlashColor{1.0f, 0.55f, 0.45f, 1.0f};
    float m_FlashDuration = 0.12f;
    float m_FlashStrength = 0.5f;

    std::vector<platform::Color> m_FlashBaseColors;
    float m_FlashRemTime = 0.0f;
};

}  // namespace game
