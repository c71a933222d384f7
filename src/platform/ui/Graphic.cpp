/*
 * Gives graphics their common saved fields, a hit test on their rectangle and their final colour.
 * Without a RectTransform the hit test fails.
 */
#include "platform/ui/Graphic.h"

#include "platform/content/FieldVisitor.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Graphic::Fields(FieldVisitor& f) {
    f("m_Color", m_Color);
    f("m_RaycastTarget", m_RaycastTarget);
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

bool Graphic::HitTest(Vec2 screen) const {
    const RectTransform* rt = rectTransform();
    return rt != nullptr && rt->ContainsScreenPoint(screen);
}

Color Graphic::DrawColor(float alpha) const {
    Color c = m_Color * m_Tint;
    // The groups' alpha scales only the alpha channel; the other channels stay colour times tint.
    c.a *= alpha;
    return c;
}

}  // namespace platform
