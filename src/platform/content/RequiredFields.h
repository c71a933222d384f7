#pragma once

#include <cstddef>
#include <string_view>

#include "platform/content/FieldScanner.h"

namespace platform {

class Component;
class ContentErrors;

// Reports, for the content check, the fields a built component declared it cannot work without
// (FieldVisitor::Required) that name nothing, templates whose prefab's root lacks the class the component
// looks for on its copies, and controls that lie off the 9:16 screen where the content lays them out (a
// button a finger cannot reach). One line each, at the component's field
// ("Panel:PanelUI_Upgrade.m_WeaponBlockUIPrefab: must name the weapon card template"). Reads the fields as
// the build left them, so a key left out of the content counts as much as one set to nothing. Changes
// nothing.
class RequiredFields final : public FieldScanner {
public:
    static void Check(Component& component, ContentErrors& errors);

protected:
    // Only the component's own fields: records and lists are not entered.
    bool EnterField(std::string_view name) override;
    void LeaveField() override { --m_Depth; }
    void Need(const Requirement& need) override;

private:
    RequiredFields(const Component& component, ContentErrors& errors)
        : m_Component(component), m_Errors(errors) {}

    const Component& m_Component;
    ContentErrors& m_Errors;
    std::string_view m_Field;  // the field being visited
    std::size_t m_Depth = 0;
};

}  // namespace platform
