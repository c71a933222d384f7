#pragma once

#include "platform/ui/LayoutGroup.h"

namespace platform {

// Children in a row (horizontal) or a column (vertical), `m_Spacing` apart, in sibling order from the
// left or the top. A group that controls the children's size along an axis sets it (filling the space
// when it also force-expands them, else keeping theirs); force-expanding without control spreads the
// children over the space; the alignment places what does not fill it.
class LinearLayoutGroup : public LayoutGroup {
public:
    void Fields(FieldVisitor& f) override;

    float spacing() const { return m_Spacing; }
    void SetSpacing(float spacing) { m_Spacing = spacing; }
    void SetChildControl(bool width, bool height);
    void SetChildForceExpand(bool width, bool height);

    void Arrange() override;

protected:
    explicit LinearLayoutGroup(bool vertical) : m_Vertical(vertical) {}

private:
    bool m_Vertical;
    float m_Spacing = 0.0f;
    bool m_ChildControlWidth = false;
    bool m_ChildControlHeight = false;
    bool m_ChildForceExpandWidth = false;
    bool m_ChildForceExpandHeight = false;
};

}  // namespace platform
