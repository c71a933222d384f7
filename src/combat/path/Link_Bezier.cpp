/*
 * Turns a time or a distance into a point on a quadratic curve. Both go through Evaluate, which
 * reads the points live, while ComputeCache measures the length once for the distance mapping.
 */
#include "combat/path/Link_Bezier.h"

#include <algorithm>

#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Node.h"

namespace game::path {

RR_REGISTER_COMPONENT(Link_Bezier);

void Link_Bezier::Fields(platform::FieldVisitor& f) {
    Link::Fields(f);
    f("m_ControlTr", m_ControlTr);
}

void Link_Bezier::Validate(platform::ContentErrors& errors) const {
    Link::Validate(errors);
    if (!m_ControlTr) {
        errors.Add(platform::ContentErrors::Where(*this, "m_ControlTr"),
                   "must name the curve's control point");
    }
}

platform::Vec3 Link_Bezier::Evaluate(float _Time) const {
    const platform::Vec3 a = FromPosition();
    const platform::Vec3 b = ToPosition();
    const platform::Node* control = m_ControlTr.get();
    const platform::Vec3 c = control != nullptr ? control->position() : (a + b) * 0.5f;
    const float u = 1.0f - _Time;
    // At _Time 0.5 the weights are 0.25, 0.5 and 0.25. With the midpoint as c the sum shrinks to u
    // * a + _Time * b, a straight line.
    return u * u * a + 2.0f * u * _Time * c + _Time * _Time * b;
}

platform::Vec3 Link_Bezier::GetPositionByTime(float _Time) {
    ComputeCache();
    return Evaluate(_Time);
}

platform::Vec3 Link_Bezier::GetPositionByDistance(float _Distance) {
    ComputeCache();
    // On a length of 4, distance 3 gives t = 0.75. Distances past either end stop at that end, and
    // a curve of no length gives the start point.
    const float t = m_Length > 0.0f ? std::clamp(_Distance / m_Length, 0.0f, 1.0f) : 0.0f;
    return Evaluate(t);
}

void Link_Bezier::ComputeCache() {
    if (m_HasCache) {
        return;
    }
    m_HasCache = true;
    m_Length = 0.0f;
    platform::Vec3 previous = Evaluate(c_LengthPrecision);
    float t = c_LengthPrecision;
    do {
        const platform::Vec3 sample = Evaluate(t);
        m_Length += platform::Distance(sample, previous);
        t += c_LengthPrecision;
        previous = sample;
    } while (t < 1.0f);
    // The loop stops before t reaches 1, so the stretch from the last sample to the end point is
    // added here.
    m_Length += platform::Distance(ToPosition(), previous);
}

}  // namespace game::path
