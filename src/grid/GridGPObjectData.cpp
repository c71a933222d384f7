/*
 * Adds rotation and action templates to the base fields, and checks the two values a kind cannot
 * do without. Both checks run, so one pass can report both; the template lists may be empty.
 */
#include "grid/GridGPObjectData.h"

#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"

namespace game {

RR_REGISTER_ASSET(GridGPObjectData);

void GridGPObjectData::Fields(platform::FieldVisitor& f) {
    GridGPEntityData::Fields(f);
    f("m_RotationPrefabs", m_RotationPrefabs);
    f("m_ActionPrefabs", m_ActionPrefabs);
}

void GridGPObjectData::Validate(platform::ContentErrors& errors) {
    if (m_Key.empty()) {
        errors.Add("m_Key", "must not be empty: pieces merge by it");
    }
    if (m_EntityPrefab == nullptr) {
        errors.Add("m_EntityPrefab", "must be set");
    }
}

}  // namespace game
