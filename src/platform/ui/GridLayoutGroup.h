#pragma once

#include "platform/content/EnumNames.h"
#include "platform/ui/LayoutGroup.h"

namespace platform {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
RR_ENUM_NAMES(GridConstraint, Flexible, FixedColumnCount, FixedRowCount)

// Children in cells of `m_CellSize`, row by row from the top-left, `m_Spacing` apart: as many columns as
// fit (flexible), a fixed number of columns, or as many as a fixed number of rows needs. The block of
// cells is placed by the child alignment.
class GridLayoutGroup : public LayoutGroup {
public:
    void Fields(FieldVisitor& f) override;

    Vec2 cellSize() const { return m_CellSize; }
    void SetCellSize(Vec2 size) { m_CellSize = size; }
    Vec2 spacing() const { return m_Spacing; }
    void SetSpacing(Vec2 spacing) { m_Spacing = spacing; }
    void SetConstraint(GridConstraint constraint, int count);

    // The number of columns for `childCount` children.
    int ColumnCount(int childCount) const;
    void Arrange() override;

private:
    Vec2 m_CellSize{100.0f, 100.0f};
    Vec2 m_Spacing;
    GridConstraint m_Constraint = GridConstraint::Flexible;
    int m_ConstraintCount = 2;
};

}  // namespace platform
