#include "combat/TruckHitFlash.h"

#include "platform/content/FieldVisitor.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

void TruckHitFlash::Fields(platform::FieldVisitor& f) {
    f("m_FlashRenderers", m_FlashRenderers);
    f("m_FlashColor", m_FlashColor);
    f("m_FlashDuration", m_FlashDuration);
}

void TruckHitFlash::Init() {
    for (const auto& renderer : m_FlashRenderers) {
        m_FlashBaseColors.push_back(renderer ? renderer->color() : platform::Color::White());
    }
}

void TruckHitFlash::Play() {
    if (m_FlashRenderers.empty() || m_FlashDuration <= 0.0f) {
        return;
    }
    m_FlashRemTime = m_FlashDuration;
    for (const auto& renderer : m_FlashRenderers) {
        if (renderer) {
            renderer->SetColor(m_FlashColor);
        }
    }
}

void TruckHitFlash::Update(float _Delta) {
    if (m_FlashRemTime <= 0.0f) {
        return;
    }
    m_FlashRemTime -= _Delta;
    if (m_FlashRemTime > 0.0f) {
        return;
    }
    for (size_t i = 0; i < m_FlashRenderers.size(); ++i) {
        if (platform::SpriteRenderer* renderer = m_FlashRenderers[i].get()) {
            renderer->SetColor(m_FlashBaseColors[i]);
        }
    }
}

}  // namespace game
