#pragma once
// GridLayoutGroup: children in a grid of CellSize cells, Spacing apart, filled from StartCorner along
// StartAxis. Constraint fixes the column or row count; Flexible fits as many columns as the width
// allows. Children get the cell size.
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridAxis { Horizontal = 0, Vertical = 1 };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup final : public LayoutGroup {
public:
    Vector2 CellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size) { Set(cellSize_, size); }
    Vector2 Spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing) { Set(spacing_, spacing); }
    GridCorner StartCorner() const { return startCorner_; }
    void SetStartCorner(GridCorner corner) { Set(startCorner_, corner); }
    GridAxis StartAxis() const { return startAxis_; }
    void SetStartAxis(GridAxis axis) { Set(startAxis_, axis); }
    GridConstraint Constraint() const { return constraint_; }
    void SetConstraint(GridConstraint constraint) { Set(constraint_, constraint); }
    int ConstraintCount() const { return constraintCount_; }
    // At least 1.
    void SetConstraintCount(int count) { Set(constraintCount_, count < 1 ? 1 : count); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);

    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_;
    GridCorner startCorner_ = GridCorner::UpperLeft;
    GridAxis startAxis_ = GridAxis::Horizontal;
    GridConstraint constraint_ = GridConstraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
