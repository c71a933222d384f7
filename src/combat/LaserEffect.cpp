/*
 * Stretches a beam sprite from a source node to a fixed point and fades it out. Play stores both
 * ends, places the beam at once and starts the fade; LateUpdate keeps placing it until Fade ends
 * and destroys the node. An instance therefore serves a single Play.
 */
#include "combat/LaserEffect.h"

#include "combat/BulletLine.h"
#include "platform/content/FieldVisitor.h"
#include "platform/math/Scalar.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace game {

RR_REGISTER_COMPONENT(LaserEffect);

void LaserEffect::Fields(platform::FieldVisitor& f) {
    f("m_ToDot", m_ToDot);
    f("m_Renderer", m_Renderer);
    f("m_Duration", m_Duration);
    f("m_AlphaCurve", m_AlphaCurve);
}

void LaserEffect::Play(platform::Node* _FromTr, platform::Vec3 _ToPos) {
    m_IsPlaying = true;
    m_FromTr = _FromTr;
    m_ToPos = _ToPos;
    Place();
    StartSequence(Fade());
}

void LaserEffect::LateUpdate() {
    if (m_IsPlaying) {
        Place();  // after all updates, so the beam follows a moving source
    }
}

void LaserEffect::Place() {
    // If the source has gone, m_FromPos keeps its last value and the beam finishes its fade from
    // there.
    if (const platform::Node* from = m_FromTr.get()) {
        m_FromPos = from->position();
    }
    const float length = (m_ToPos - m_FromPos).Length();
    if (platform::SpriteRenderer* dot = m_ToDot.get()) {
        dot->node()->SetLocalPosition({length / 2.0f, 0.0f, 0.0f});
    }
    BulletLine::PlaceBetween(*node(), m_Renderer.get(), m_FromPos, m_ToPos, length);
}

platform::Sequence LaserEffect::Fade() {
    float t = 0.0f;
    while (t < 1.0f) {
        // Progress is a fraction of the duration: frames of 0.1 s over 0.4 s add 0.25 each, so the
        // loop runs four times. The last step may pass 1, and the curve is then sampled beyond 1.
        t += world().time().delta() / m_Duration;
        const float alpha = platform::Clamp01(m_AlphaCurve.Evaluate(t));
        for (const auto& sprite : {m_Renderer, m_ToDot}) {
            if (platform::SpriteRenderer* s = sprite.get()) {
                platform::Color c = s->color();
                c.a = alpha;
                s->SetColor(c);
            }
        }
        // Waiting after the colour is set gives the last alpha a frame on screen before the node
        // is destroyed.
        co_await platform::NextFrame();
    }
    m_IsPlaying = false;
    platform::Destroy(node());
}

}  // namespace game
