/*
 * Registers the environment asset, exposes its order and prefab to the field visitor, and reports
 * an asset whose prefab is not set as a content error.
 */
#include "effects/EnviroData.h"

#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"

namespace game {

RR_REGISTER_ASSET(EnviroData);

void EnviroData::Fields(platform::FieldVisitor& f) {
    f("m_Order", m_Order);
    f("m_EnviroPrefab", m_EnviroPrefab);
}

void EnviroData::Validate(platform::ContentErrors& errors) {
    if (m_EnviroPrefab == nullptr) {
        errors.Add("m_EnviroPrefab", "must name the environment's prefab");
    }
}

}  // namespace game
