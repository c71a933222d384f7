/*
 * Places points on a straight segment by adding a cached offset to the start point's live
 * position, so the segment follows a route that moves without turning.
 */
#include "combat/path/Link_Straight.h"

#include "platform/scene/ClassRegistry.h"

namespace game::path {

RR_REGISTER_COMPONENT(Link_Straight);

platform::Vec3 Link_Straight::GetPositionByTime(float _Time) {
    ComputeCache();
    return FromPosition() + m_Diff * _Time;
}

platform::Vec3 Link_Straight::GetPositionByDistance(float _Distance) {
    ComputeCache();
    return FromPosition() + m_Direction * _Distance;
}

void Link_Straight::ComputeCache() {
    if (m_HasCache) {
        return;
    }
    m_HasCache = true;
    m_Diff = ToPosition() - FromPosition();
    const float length = m_Diff.Length();
    // Avoids dividing by a length near zero; an offset of (3, 4, 0) gives length 5 and direction
    // (0.6, 0.8, 0).
    m_Direction = length > 0.00001f ? m_Diff / length : platform::Vec3{};
    m_Length = length;
}

}  // namespace game::path
