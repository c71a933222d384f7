/*
 * Arranges children in equal cells. Arrange() gets the column count, measures the whole block of
 * cells, aligns that block inside the padding and then places each child by its index.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/content/FieldVisitor.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/ui/RectTransform.h"

namespace platform {

RR_REGISTER_COMPONENT(GridLayoutGroup);

void GridLayoutGroup::Fields(FieldVisitor& f) {
    LayoutGroup::Fields(f);
    f("m_CellSize", m_CellSize);
    f("m_Spacing", m_Spacing);
    f("m_Constraint", m_Constraint);
    f("m_ConstraintCount", m_ConstraintCount);
}

void GridLayoutGroup::SetConstraint(GridConstraint constraint, int count) {
    m_Constraint = constraint;
    m_ConstraintCount = std::max(1, count);
}

int GridLayoutGroup::ColumnCount(int childCount) const {
    // Clamped here as well as in SetConstraint(), because Fields() can set the count directly.
    const int count = std::max(1, m_ConstraintCount);
    switch (m_Constraint) {
        case GridConstraint::FixedColumnCount:
            return count;
        case GridConstraint::FixedRowCount:
            // Rounds up so that every child has a cell: 7 children in 3 rows need (7 + 2) / 3 = 3
            // columns.
            return std::max(1, (childCount + count - 1) / count);
        case GridConstraint::Flexible:
            break;
    }
    const float width = InnerSize().x;
    const float step = m_CellSize.x + m_Spacing.x;
    // The last column has no gap after it, so one spacing is added to the width: 320 wide with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3. The small addend keeps a rounding error
    // from losing a column, and a step of zero or less gives one column.
    return step > 0.0f ? std::max(1, static_cast<int>(std::floor((width + m_Spacing.x) / step + 1e-4f))) : 1;
}

void GridLayoutGroup::Arrange() {
    const std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) {
        return;
    }
    const int n = static_cast<int>(children.size());
    // Never more columns than children, so that 2 children under a fixed count of 5 are aligned as
    // a block 2 wide. The empty case has already returned, so the division below is never by zero.
    const int columns = std::min(ColumnCount(n), n);
    const int rows = (n + columns - 1) / columns;
    const Vec2 block{
        static_cast<float>(columns) * m_CellSize.x + static_cast<float>(columns - 1) * m_Spacing.x,
        static_cast<float>(rows) * m_CellSize.y + static_cast<float>(rows - 1) * m_Spacing.y};
    const Vec2 inner = InnerSize();
    const Vec2 align = FractionOf(m_ChildAlignment);
    // Offsets run down from the top, so the vertical fraction is flipped: 1 puts the block against
    // the top padding. A block larger than the inner area makes the spare space negative and can
    // start outside the padding.
    const Vec2 start{m_Padding.m_Left + (inner.x - block.x) * align.x,
                     m_Padding.m_Top + (inner.y - block.y) * (1.0f - align.y)};
    for (int i = 0; i < n; ++i) {
        const auto col = static_cast<float>(i % columns);
        const auto row = static_cast<float>(i / columns);
        Place(*children[static_cast<std::size_t>(i)],
              {start.x + col * (m_CellSize.x + m_Spacing.x), start.y + row * (m_CellSize.y + m_Spacing.y)},
              m_CellSize);
    }
}

}  // namespace platform
