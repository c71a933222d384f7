/*
 * Arranges children in a row or a column with one algorithm written in main and cross axes. A
 * first loop measures each child and its slot, because the alignment needs the total before
 * anything can be placed. A second loop walks the slots, turns the axes back into x and y, and
 * hands each child to Place.
 */
#include "platform/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "platform/content/FieldVisitor.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void LinearLayoutGroup::Fields(FieldVisitor& f) {
    LayoutGroup::Fields(f);
    f("m_Spacing", m_Spacing);
    f("m_ChildControlWidth", m_ChildControlWidth);
    f("m_ChildControlHeight", m_ChildControlHeight);
    f("m_ChildForceExpandWidth", m_ChildForceExpandWidth);
    f("m_ChildForceExpandHeight", m_ChildForceExpandHeight);
}

void LinearLayoutGroup::SetChildControl(bool width, bool height) {
    m_ChildControlWidth = width;
    m_ChildControlHeight = height;
}

void LinearLayoutGroup::SetChildForceExpand(bool width, bool height) {
    m_ChildForceExpandWidth = width;
    m_ChildForceExpandHeight = height;
}

void LinearLayoutGroup::Arrange() {
    const std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) {
        return;
    }
    // Work in (main, cross) axes: main runs along the list, cross across it.
    const Vec2 inner = InnerSize();
    const float mainSpace = m_Vertical ? inner.y : inner.x;
    const float crossSpace = m_Vertical ? inner.x : inner.y;
    const bool controlMain = m_Vertical ? m_ChildControlHeight : m_ChildControlWidth;
    const bool controlCross = m_Vertical ? m_ChildControlWidth : m_ChildControlHeight;
    const bool expandMain = m_Vertical ? m_ChildForceExpandHeight : m_ChildForceExpandWidth;
    const Vec2 align = FractionOf(m_ChildAlignment);
    // How far along each axis from the start (left, top) an alignment puts what is left over.
    const float mainAlign = m_Vertical ? 1.0f - align.y : align.x;
    const float crossAlign = m_Vertical ? align.x : 1.0f - align.y;

    const auto n = static_cast<float>(children.size());
    // Three children in 320 units with spacing 10 get (320 - 20) / 3 = 100 each. Spacing that
    // exceeds the space would make this negative, so it stops at 0.
    const float evenSlot = std::max(0.0f, (mainSpace - m_Spacing * (n - 1.0f)) / n);
    std::vector<float> slots;
    std::vector<Vec2> sizes;  // (main, cross)
    float total = 0.0f;
    for (RectTransform* child : children) {
        const Vec2 own = child->LayoutRect().size();
        const float ownMain = m_Vertical ? own.y : own.x;
        const float ownCross = m_Vertical ? own.x : own.y;
        const float slot = expandMain ? evenSlot : ownMain;
        const float main = controlMain ? slot : ownMain;
        // Children have no preferred size of their own, so controlling the cross size fills it.
        const float cross = controlCross ? crossSpace : ownCross;
        // A child larger than its even slot widens the slot, pushing later children along instead
        // of overlapping them.
        slots.push_back(std::max(slot, main));
        sizes.push_back({main, cross});
        total += slots.back();
    }
    total += m_Spacing * (n - 1.0f);
    // Two children of 50 with spacing 10 fill 110 of 200; centred, the list starts at 45. A list
    // that is too long starts at 0 and runs over the end.
    float at = std::max(0.0f, mainSpace - total) * mainAlign;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Vec2 size = sizes[i];
        // Matters when slots are expanded but sizes are not controlled: a child of 40 centred in a
        // slot of 100 moves in by 30.
        const float inSlot = (slots[i] - size.x) * mainAlign;
        // Not held at zero: a centred child of 120 in a space of 100 gets -10 and sticks out on
        // both sides.
        const float cross = (crossSpace - size.y) * crossAlign;
        const Vec2 offset = m_Vertical ? Vec2{m_Padding.m_Left + cross, m_Padding.m_Top + at + inSlot}
                                       : Vec2{m_Padding.m_Left + at + inSlot, m_Padding.m_Top + cross};
        Place(*children[i], offset, m_Vertical ? Vec2{size.y, size.x} : size);
        at += slots[i] + m_Spacing;
    }
}

}  // namespace platform
