/*
 * Lays children out in one line, using the same code for rows and columns and for both axes.
 * CalcAlongAxis first totals the children's sizes, padding included, and SetChildrenAlongAxis
 * later compares those totals with the real rectangle to choose sizes and positions. An axis must
 * therefore be measured before it is set, and the horizontal measure comes first because it
 * collects the children.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/math/Scalar.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

// Without control the child's current size serves as both minimum and preferred, so it cannot be
// squeezed; force expand can still give it a flexible share, which then widens its slot and not
// the child.
HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(
    const RectTransform& child, int axis) const {
    const auto a = static_cast<size_t>(axis);
    ChildSizes s{};
    if (!control_[a]) {
        s.min = axis == 0 ? child.SizeDelta().x : child.SizeDelta().y;
        s.preferred = s.min;
        s.flexible = 0.0f;
    } else {
        const RectAxis rectAxis = axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical;
        s.min = LayoutUtility::GetMinSize(child, rectAxis);
        s.preferred = LayoutUtility::GetPreferredSize(child, rectAxis);
        s.flexible = LayoutUtility::GetFlexibleSize(child, rectAxis);
    }
    if (forceExpand_[a]) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    const float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0.0f;
    // True when the axis runs across the line, such as the height of a row. Across the line the
    // largest child decides the total; along it the sizes add up.
    const bool alongOtherAxis = vertical_ != (axis == 1);
    const auto& children = RectChildren();
    for (const RectTransform* child : children) {
        const ChildSizes s = SizesOf(*child, axis);
        if (alongOtherAxis) {
            totalMin = std::max(s.min + padding, totalMin);
            totalPreferred = std::max(s.preferred + padding, totalPreferred);
            totalFlexible = std::max(s.flexible, totalFlexible);
        } else {
            totalMin += s.min + spacing_;
            totalPreferred += s.preferred + spacing_;
            totalFlexible += s.flexible;
        }
    }
    if (!alongOtherAxis && !children.empty()) {
        // The loop added a spacing after each child, including the last. An empty group added
        // none, so nothing is taken off there.
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // A child may report a preferred size below its minimum; raising the total keeps the
    // interpolation range in SetChildrenAlongAxis from being negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const auto a = static_cast<size_t>(axis);
    const Rect r = GroupRect().GetRect();
    const float size = axis == 0 ? r.width : r.height;
    const float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOtherAxis = vertical_ != (axis == 1);
    const auto& children = RectChildren();
    if (alongOtherAxis) {
        const float inner = size - padding;
        for (RectTransform* child : children) {
            const ChildSizes s = SizesOf(*child, axis);
            // With an inner size of 180 and a preferred size of 50, an inflexible child gets 50
            // and a flexible one 180. The minimum wins even if the child then overflows the group.
            const float required = math::Clamp(inner, s.min, s.flexible > 0.0f ? size : s.preferred);
            const float start = StartOffset(axis, required);
            if (control_[a]) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float own = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
                SetChildAlongAxis(*child, axis, start + (required - own) * alignment);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? Padding().left : Padding().top);
    float itemFlexibleMultiplier = 0.0f;
    const float surplus = size - TotalPreferred(axis);
    if (surplus > 0.0f) {
        if (TotalFlexible(axis) == 0.0f) {
            // The stored total includes padding, and StartOffset adds padding itself, so it is
            // removed here first. Alignment moves the line only when no child is flexible;
            // otherwise the children take up the surplus.
            pos = StartOffset(axis, TotalPreferred(axis) - padding);
        } else if (TotalFlexible(axis) > 0.0f) {
            // Surplus per unit of flexible size: 60 left over with a total of 3 gives 20, so a
            // child with flexible size 2 grows by 40.
            itemFlexibleMultiplier = surplus / TotalFlexible(axis);
        }
    }
    float minMaxLerp = 0.0f;
    // Minimum 100, preferred 200 and a size of 150 give 0.5, so each child stands halfway between
    // its own two sizes. Equal totals are skipped to avoid dividing by zero.
    if (TotalMin(axis) != TotalPreferred(axis))
        minMaxLerp = math::Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
    for (RectTransform* child : children) {
        const ChildSizes s = SizesOf(*child, axis);
        const float childSize =
            math::Lerp(s.min, s.preferred, minMaxLerp) + s.flexible * itemFlexibleMultiplier;
        if (control_[a]) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float own = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
            SetChildAlongAxis(*child, axis, pos + (childSize - own) * alignment);
        }
        // Advances by the slot's size, not the child's own, so an uncontrolled child still takes
        // its full share of the line.
        pos += childSize + spacing_;
    }
}

}  // namespace engine
