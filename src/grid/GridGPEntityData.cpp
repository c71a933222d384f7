/*
 * Exposes the key and the entity template as named fields to a visitor.
 */
#include "grid/GridGPEntityData.h"

#include "platform/content/FieldVisitor.h"

namespace game {

void GridGPEntityData::Fields(platform::FieldVisitor& f) {
    f("m_Key", m_Key);
    f("m_EntityPrefab", m_EntityPrefab);
}

}  // namespace game
