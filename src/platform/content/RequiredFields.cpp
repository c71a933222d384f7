/*
 * Runs a component's own Fields method with a scanner that looks at required references and
 * changes nothing. EnterField notes which field is open, and Need then judges that field's
 * requirement and adds at most one line for it. A template is judged by its prefab's document, a
 * control by the rectangle its layout gives it.
 */
#include "platform/content/RequiredFields.h"

#include <cmath>
#include <optional>
#include <string>

#include "platform/content/ContentErrors.h"
#include "platform/content/PrefabRootHas.h"
#include "platform/content/TypeName.h"
#include "platform/math/FloatText.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// Canvas units a control may reach past the screen's edge (a rounded border, a shadow).
constexpr float kSlack = 1.0f;

// Canvas units as a line shows them: whole numbers while they are of a screen's order.
std::string Units(float value) {
    // The bound keeps the rounded value inside int; a NaN fails the comparison and goes to
    // FloatText. For example, 1079.6 shows as "1080".
    return std::fabs(value) < 1e6f ? std::to_string(static_cast<int>(std::lround(value))) : FloatText(value);
}

}  // namespace

void RequiredFields::Check(Component& component, ContentErrors& errors) {
    RequiredFields check(component, errors);
    component.Fields(check);
}

bool RequiredFields::EnterField(std::string_view name) {
    // With a field open the depth is 1, so anything nested is turned away and m_Field still names
    // the component's own field.
    if (m_Depth > 0) {
        return false;
    }
    ++m_Depth;
    m_Field = name;
    return true;
}

void RequiredFields::Need(const Requirement& need) {
    const bool set =
        need.kind == Requirement::Kind::Template ? need.prefab != nullptr : need.control != nullptr;
    if (!set) {
        m_Errors.Add(ContentErrors::Where(m_Component, m_Field), "must name " + std::string(need.what));
        return;
    }
    if (need.kind == Requirement::Kind::Template) {
        // The instance test is needed because PrefabRootComponentWhere returns null for an
        // instanced root too, which would read as a lacking class.
        if (need.rootAccepts != nullptr && !need.prefab->document().contains("instance") &&
            PrefabRootComponentWhere(*need.prefab, need.rootAccepts) == nullptr) {
            m_Errors.Add(ContentErrors::Where(m_Component, m_Field),
                         PrefabRootLacks(*need.prefab, TypeName(*need.root)));
        }
        return;
    }
    const RectTransform* rt = need.control->GetComponent<RectTransform>();
    const std::optional<RectTransform::CanvasPlacement> placed =
        rt != nullptr ? rt->PlacementAtLayout() : std::nullopt;
    if (!placed) {
        return;
    }
    const Rect& r = placed->rect;
    const Vec2 canvas = placed->canvasSize;
    // Asking for "not inside" makes a NaN coordinate count as off the screen. On a canvas 1080
    // wide, a right edge at 1081 passes and one at 1082 is reported.
    if (!(r.x >= -kSlack && r.y >= -kSlack && r.x + r.width <= canvas.x + kSlack &&
          r.y + r.height <= canvas.y + kSlack)) {
        m_Errors.Add(ContentErrors::Where(m_Component, m_Field),
                     std::string(need.what) + " lies off the screen: laid out at x " + Units(r.x) + " to " +
                         Units(r.x + r.width) + ", y " + Units(r.y) + " to " + Units(r.y + r.height) +
                         " on a screen of " + Units(canvas.x) + " x " + Units(canvas.y));
    }
}

}  // namespace platform
