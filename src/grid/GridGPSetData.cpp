/*
 * Holds a family's ordered list of kinds and reports an empty list or unset entries.
 */
#include "grid/GridGPSetData.h"

#include <string>

#include "grid/GridGPObjectData.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"

namespace game {

RR_REGISTER_ASSET(GridGPSetData);

void GridGPSetData::Fields(platform::FieldVisitor& f) {
    f("m_Objects", m_Objects);
}

void GridGPSetData::Validate(platform::ContentErrors& errors) {
    if (m_Objects.empty()) {
        errors.Add("m_Objects", "a family needs at least one kind");
    }
    for (size_t i = 0; i < m_Objects.size(); ++i) {
        // Checking goes on after a hit: a list of one kind followed by two nulls reports
        // m_Objects[1] and m_Objects[2].
        if (m_Objects[i] == nullptr) {
            errors.Add("m_Objects[" + std::to_string(i) + "]", "must name a GridGPObjectData");
        }
    }
}

}  // namespace game
