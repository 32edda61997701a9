/*
 * Arranges children in a grid of equal cells. The horizontal measure has to run first, because it
 * gathers the child list that the other steps read. Horizontal setting then gives only sizes, and
 * vertical setting works out the column and row counts from the group's current rectangle and
 * places each child on both axes. The measuring steps store minimum and preferred totals per axis
 * for whoever sizes the group.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rounds the quotient up: 7 children at 3 per row give (7 + 2) / 3 = 3 rows. A divisor of zero or
// less returns a unchanged instead of dividing.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : a;
}

}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(RectChildren().size());
    int minColumns = 1;
    int preferredColumns = 1;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, constraintCount_);
    } else {
        // Flexible can shrink to one column but prefers a roughly square grid: 10 children ask for
        // ceil(3.16) = 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float padding = static_cast<float>(Padding().Horizontal());
    // Each column is counted with one spacing, then one is taken off because gaps lie only between
    // columns: 3 columns of 100 with spacing 10 and no padding give 330 - 10 = 320.
    const auto width = [&](int columns) {
        return padding + (cellSize_.x + spacing_.x) * static_cast<float>(columns) - spacing_.x;
    };
    SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(RectChildren().size());
    int minRows = 0;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        minRows = CeilDiv(count, constraintCount_);
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        // The row count depends on the width the group has now, so the width must be settled
        // before this pass. Width 320 with cells of 100, spacing 10 and no padding fits
        // floor(330.001 / 110) = 3 columns, so 7 children need 3 rows. The 0.001 keeps rounding
        // error from losing a column that fits exactly.
        const float width = GroupRect().GetRect().width;
        const int cellCountX = std::max(
            1, static_cast<int>(
                   std::floor((width - static_cast<float>(Padding().Horizontal()) + spacing_.x + 0.001f) /
                              (cellSize_.x + spacing_.x))));
        minRows = CeilDiv(count, cellCountX);
    }
    const float height = static_cast<float>(Padding().Vertical()) +
                         (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
    // Minimum and preferred height are equal, since the rows cannot be squeezed; the flexible size
    // of -1 stands for "not set".
    SetLayoutInputForAxis(height, height, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = RectChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes only; positions are set in the vertical pass, when both counts are known.
        for (RectTransform* child : children) {
            child->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            child->SetSizeDelta(cellSize_);
        }
        return;
    }
    const Rect r = GroupRect().GetRect();
    const float width = r.width;
    const float height = r.height;
    int cellCountX = 1;
    int cellCountY = 1;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        // Five children in 3 columns need 2 rows; when the children do not exceed the columns, one
        // row is enough.
        cellCountY = count > cellCountX ? CeilDiv(count, cellCountX) : 1;
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        cellCountY = constraintCount_;
        cellCountX = count > cellCountY ? CeilDiv(count, cellCountY) : 1;
    } else {
        // Counts the cells that fit in the space, at least 1. A cell plus spacing of zero or less
        // would break the division, so it also yields 1.
        const auto fit = [](float space, float padding, float cell, float spacing) {
            return cell + spacing <= 0.0f
                       ? 1
                       : std::max(1, static_cast<int>(std::floor((space - padding + spacing + 0.001f) /
                                                                 (cell + spacing))));
        };
        cellCountX = fit(width, static_cast<float>(Padding().Horizontal()), cellSize_.x, spacing_.x);
        cellCountY = fit(height, static_cast<float>(Padding().Vertical()), cellSize_.y, spacing_.y);
    }
    // Relies on the numeric values of GridCorner: the remainder picks the right side and the
    // quotient the bottom, so LowerLeft = 2 gives cornerX 0 and cornerY 1. Reordering the enum
    // would break this.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int cellsPerMainAxis = 1;
    int actualCellCountX = 1;
    int actualCellCountY = 1;
    if (startAxis_ == GridAxis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Narrows the counts to cells really used, so alignment moves the occupied block: 2
        // children where 5 columns fit count as 2 columns and are centred as such.
        actualCellCountX = std::clamp(cellCountX, 1, std::max(1, count));
        actualCellCountY = std::clamp(cellCountY, 1, std::max(1, CeilDiv(count, cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualCellCountY = std::clamp(cellCountY, 1, std::max(1, count));
        actualCellCountX = std::clamp(cellCountX, 1, std::max(1, CeilDiv(count, cellsPerMainAxis)));
    }
    const Vector2 required{static_cast<float>(actualCellCountX) * cellSize_.x +
                               static_cast<float>(actualCellCountX - 1) * spacing_.x,
                           static_cast<float>(actualCellCountY) * cellSize_.y +
                               static_cast<float>(actualCellCountY - 1) * spacing_.y};
    const Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int x = startAxis_ == GridAxis::Horizontal ? i % cellsPerMainAxis : i / cellsPerMainAxis;
        int y = startAxis_ == GridAxis::Horizontal ? i / cellsPerMainAxis : i % cellsPerMainAxis;
        // Mirrors the index for a right or bottom start: among 3 columns, x = 0 becomes 2. The
        // child order along the axis stays the same, only the direction turns.
        if (cornerX == 1) x = actualCellCountX - 1 - x;
        if (cornerY == 1) y = actualCellCountY - 1 - y;
        RectTransform& child = *children[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x),
                          cellSize_.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y),
                          cellSize_.y);
    }
}

}  // namespace engine
