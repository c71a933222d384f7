/*
 * Tints a set of sprites on a hit and fades them back to their own colours. Init must come first,
 * since Tint reads the base colours it stores; Play starts the timer and Update runs it down.
 */
#include "combat/TruckHitFlash.h"

#include <algorithm>

#include "platform/content/FieldVisitor.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

void TruckHitFlash::Fields(platform::FieldVisitor& f) {
    f("m_FlashRenderers", m_FlashRenderers);
    f("m_FlashColor", m_FlashColor);
    f("m_FlashDuration", m_FlashDuration);
    f("m_FlashStrength", m_FlashStrength);
}

void TruckHitFlash::Init() {
    for (const auto& renderer : m_FlashRenderers) {
        // An empty reference still stores a colour, keeping both lists in step by index. Colours
        // are appended, so this should run once.
        m_FlashBaseColors.push_back(renderer ? renderer->color() : platform::Color::White());
    }
}

void TruckHitFlash::Play() {
    if (m_FlashRenderers.empty() || m_FlashDuration <= 0.0f) {
        return;
    }
    m_FlashRemTime = m_FlashDuration;
    Tint(m_FlashStrength);
}

void TruckHitFlash::Update(float _Delta) {
    if (m_FlashRemTime <= 0.0f) {
        return;
    }
    m_FlashRemTime -= _Delta;
    // With strength 0.5, duration 0.2 and 0.05 left, the tint is 0.5 * 0.05 / 0.2 = 0.125. The
    // last step passes exactly 0, which restores the base colours.
    Tint(m_FlashRemTime > 0.0f ? m_FlashStrength * m_FlashRemTime / m_FlashDuration : 0.0f);
}

void TruckHitFlash::Tint(float _Amount) {
    const float t = std::clamp(_Amount, 0.0f, 1.0f);
    for (size_t i = 0; i < m_FlashRenderers.size(); ++i) {
        if (platform::SpriteRenderer* renderer = m_FlashRenderers[i].get()) {
            const platform::Color& base = m_FlashBaseColors[i];
            // Blends from the stored base, not the current colour, so overlapping hits do not
            // build up; alpha stays at its base value.
            renderer->SetColor({base.r + (m_FlashColor.r - base.r) * t,
                                base.g + (m_FlashColor.g - base.g) * t,
                                base.b + (m_FlashColor.b - base.b) * t, base.a});
        }
    }
}

}  // namespace game
