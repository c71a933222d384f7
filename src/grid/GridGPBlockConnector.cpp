/*
 * Scales a node along a curve over and over on real time, until EnablePulse switches the pulse off
 * and puts the base scale back.
 */
#include "grid/GridGPBlockConnector.h"

#include <algorithm>

#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace game {

RR_REGISTER_COMPONENT(GridGPBlockConnector);

void GridGPBlockConnector::Fields(platform::FieldVisitor& f) {
    f("m_BaseScale", m_BaseScale);
    f("m_PulseDuration", m_PulseDuration);
    f("m_PulseFactor", m_PulseFactor);
    f("m_PulseCurve", m_PulseCurve);
}

void GridGPBlockConnector::EnablePulse(bool _Enable) {
    m_IsPulsing = _Enable;
    node()->SetLocalScale(m_BaseScale);
    if (_Enable) {
        m_LastTime = static_cast<float>(world().time().realNow());
    }
}

void GridGPBlockConnector::Update() {
    if (!m_IsPulsing) {
        return;
    }
    const float now = static_cast<float>(world().time().realNow());
    // A pulse that is over (or has no length) restarts; the scale holds for that one frame.
    const float u = m_PulseDuration > 0.0f ? (now - m_LastTime) / m_PulseDuration : 1.0f;
    if (u < 1.0f) {
        const float k = std::clamp(m_PulseCurve.Evaluate(u), 0.0f, 1.0f);
        // Clamping k keeps the scale between the base and the base times the factor. With a factor
        // of 1.2, k = 0.5 gives 1 + 0.2 x 0.5 = 1.1 times the base scale.
        node()->SetLocalScale(m_BaseScale * (1.0f + (m_PulseFactor - 1.0f) * k));
    } else {
        m_LastTime = now;
    }
}

}  // namespace game
