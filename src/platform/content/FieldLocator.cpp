/*
 * Walks an object's declared fields along recorded steps and copies out the RefField at their end.
 * The Enter calls admit only what matches the step at m_Depth, and the Leave calls step back out.
 */
#include "platform/content/FieldLocator.h"

namespace platform {

std::optional<RefField> FieldLocator::FindRef(const FieldOwner& owner, const std::vector<FieldStep>& steps) {
    if (owner.object == nullptr || owner.fields == nullptr || steps.empty()) {
        return std::nullopt;
    }
    FieldLocator locator(steps);
    owner.fields(owner.object, locator);
    return locator.m_Found;
}

bool FieldLocator::EnterField(std::string_view name) {
    // An empty step name marks a list element, so it matches no field here.
    if (m_Found || m_Depth >= m_Steps.size() || m_Steps[m_Depth].name.empty() ||
        m_Steps[m_Depth].name != name) {
        return false;
    }
    ++m_Depth;
    return true;
}

bool FieldLocator::EnterElement(std::size_t index) {
    if (m_Found || m_Depth >= m_Steps.size() || !m_Steps[m_Depth].name.empty() ||
        m_Steps[m_Depth].index != index) {
        return false;
    }
    ++m_Depth;
    return true;
}

void FieldLocator::RefValue(const RefField& field) {
    if (m_Depth == m_Steps.size()) {
        m_Found = field;
    }
}

}  // namespace platform
