/*
 * Answers each position query with the end point's live position and reports a length of 0,
 * whatever time or distance is passed in.
 */
#include "combat/path/Link_Teleport.h"

#include "platform/scene/ClassRegistry.h"

namespace game::path {

RR_REGISTER_COMPONENT(Link_Teleport);

platform::Vec3 Link_Teleport::GetPositionByTime(float) {
    ComputeCache();
    return ToPosition();
}

platform::Vec3 Link_Teleport::GetPositionByDistance(float) {
    ComputeCache();
    return ToPosition();
}

void Link_Teleport::ComputeCache() {
    m_HasCache = true;
    m_Length = 0.0f;
}

}  // namespace game::path
