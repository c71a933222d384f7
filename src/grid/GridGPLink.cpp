/*
 * Draws a line with a dot at each end between two points, then fades it along a curve. Init sets
 * the place and colour, and Play changes only the alpha and ends by destroying the node, so a link
 * plays once.
 */
#include "grid/GridGPLink.h"

#include <algorithm>

#include "platform/content/FieldVisitor.h"
#include "platform/math/Angles.h"
#include "platform/math/Quat.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace game {

RR_REGISTER_COMPONENT(GridGPLink);

void GridGPLink::Fields(platform::FieldVisitor& f) {
    f("m_FromDot", m_FromDot);
    f("m_ToDot", m_ToDot);
    f("m_Renderer", m_Renderer);
    f("m_Duration", m_Duration);
    f("m_AlphaCurve", m_AlphaCurve);
}

void GridGPLink::Init(platform::Color _Color, platform::Vec3 _FromPos, platform::Vec3 _ToPos) {
    for (platform::SpriteRenderer* sprite : {m_FromDot.get(), m_ToDot.get(), m_Renderer.get()}) {
        if (sprite != nullptr) {
            sprite->SetColor(_Color);
        }
    }
    const platform::Vec3 d = _ToPos - _FromPos;
    const float length = d.Length();
    // The node sits midway and turns its x axis along the line, so the dots need only half the
    // length to either side. From (0, 0, 0) to (0, 4, 0) the node goes to (0, 2, 0) with a quarter
    // turn, and the dots to x = -2 and x = 2.
    node()->SetLocalPosition((_FromPos + _ToPos) * 0.5f);
    const float angle = platform::SignedAngle({1.0f, 0.0f, 0.0f}, d, {0.0f, 0.0f, 1.0f});
    node()->SetRotation(platform::Quat::Euler(0.0f, 0.0f, angle));
    if (m_FromDot) {
        m_FromDot->node()->SetLocalPosition({-length * 0.5f, 0.0f, 0.0f});
    }
    if (m_ToDot) {
        m_ToDot->node()->SetLocalPosition({length * 0.5f, 0.0f, 0.0f});
    }
    if (m_Renderer) {
        m_Renderer->SetSize({length, m_Renderer->size().y});
    }
}

void GridGPLink::Play() {
    StartSequence(FadeSequence());
}

platform::Sequence GridGPLink::FadeSequence() {
    float t = 0.0f;
    while (t < 1.0f) {
        // A line without a life fades at once.
        t = m_Duration > 0.0f ? t + world().time().delta() / m_Duration : 1.0f;
        // The last step may read the curve a little past 1; the clamp bounds only the result. The
        // wait that follows leaves that alpha in place for a frame before the node goes.
        SetAlpha(std::clamp(m_AlphaCurve.Evaluate(t), 0.0f, 1.0f));
        co_await platform::NextFrame();
    }
    platform::Destroy(node());
}

void GridGPLink::SetAlpha(float _Alpha) {
    for (platform::SpriteRenderer* sprite : {m_FromDot.get(), m_ToDot.get(), m_Renderer.get()}) {
        if (sprite != nullptr) {
            platform::Color color = sprite->color();
            // Replaces the alpha given to Init instead of scaling it.
            color.a = _Alpha;
            sprite->SetColor(color);
        }
    }
}

}  // namespace game
