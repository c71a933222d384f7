/*
 * Ties a layout group to the RectTransform on its node and gives derived groups the tools to place
 * children. Awake stores the group in that rectangle, whose LayoutTree then calls Arrange; Arrange
 * implementations can collect with LayoutChildren, measure with InnerSize and position with Place.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/content/FieldVisitor.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void RectOffset::Fields(FieldVisitor& f) {
    f("m_Left", m_Left);
    f("m_Right", m_Right);
    f("m_Top", m_Top);
    f("m_Bottom", m_Bottom);
}

void LayoutGroup::Fields(FieldVisitor& f) {
    f("m_Padding", m_Padding);
    f("m_ChildAlignment", m_ChildAlignment);
}

void LayoutGroup::Awake() {
    // The node's rectangle calls Arrange in each layout pass.
    if (RectTransform* rt = GetComponent<RectTransform>()) {
        rt->m_Group = this;
    }
}

void LayoutGroup::OnDestroy() {
    // Clears the link just when it is this group's own, so another group's registration survives.
    if (RectTransform* rt = GetComponent<RectTransform>(); rt != nullptr && rt->m_Group == this) {
        rt->m_Group = nullptr;
    }
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Node* child : node()->children()) {
        if (!child->activeSelf()) {
            continue;
        }
        if (RectTransform* rt = child->GetComponent<RectTransform>()) {
            out.push_back(rt);
        }
    }
    return out;
}

Vec2 LayoutGroup::InnerSize() const {
    const RectTransform* rt = GetComponent<RectTransform>();
    // Uses LayoutRect because this runs inside a layout pass, and rect() would ask for one.
    // Padding larger than the rectangle gives a negative size.
    const Vec2 size = rt != nullptr ? rt->LayoutRect().size() : Vec2{};
    return {size.x - m_Padding.m_Left - m_Padding.m_Right, size.y - m_Padding.m_Top - m_Padding.m_Bottom};
}

void LayoutGroup::Place(RectTransform& child, Vec2 offset, Vec2 size) {
    // Anchored at the group's top-left corner; the pivot sits inside the child's rectangle.
    const Vec2 pivot = child.pivot();
    // Offsets count downwards but y points up, hence the minus signs. Offset (10, 20), size (100,
    // 50) and a central pivot give (60, -45).
    const Vec2 position{offset.x + pivot.x * size.x, -offset.y - (1.0f - pivot.y) * size.y};
    child.SetDrivenPlacement({0.0f, 1.0f}, position, size);
}

}  // namespace platform
