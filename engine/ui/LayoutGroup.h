#pragma once
// LayoutGroup: the base of the layout groups. It places its active children that have a RectTransform
// and do not ignore layout (LayoutElement::IgnoreLayout), inside its rectangle less Padding, and as a
// layout element reports the sizes its children need. Placed children are anchored to the group's
// top-left corner. Setters mark the layout for the next rebuild (see LayoutRebuilder.h).
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    const RectOffset& Padding() const { return padding_; }
    void SetPadding(RectOffset padding);
    TextAnchor ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment);

    // ILayoutElement: the totals computed by the last Calculate* pass.
    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return totalMin_[0]; }
    float PreferredWidth() const override { return totalPreferred_[0]; }
    float FlexibleWidth() const override { return totalFlexible_[0]; }
    float MinHeight() const override { return totalMin_[1]; }
    float PreferredHeight() const override { return totalPreferred_[1]; }
    float FlexibleHeight() const override { return totalFlexible_[1]; }
    int LayoutPriority() const override { return 0; }

protected:
    LayoutGroup() = default;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    RectTransform& GroupRect() const;
    const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float TotalMin(int axis) const { return totalMin_[static_cast<size_t>(axis)]; }
    float TotalPreferred(int axis) const { return totalPreferred_[static_cast<size_t>(axis)]; }
    float TotalFlexible(int axis) const { return totalFlexible_[static_cast<size_t>(axis)]; }
    // 0, 0.5 or 1: where content sits along the axis (for axis 1, 0 is the top).
    float AlignmentOnAxis(int axis) const;
    // Offset from the group's left (axis 0) or top (axis 1) edge at which content of the given size
    // starts, padding and alignment included.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Anchors `child` to the top-left along the axis and places it `pos` from that edge.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    template <class T>
    void Set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        MarkChanged();
    }
    static void MarkChanged();

private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<RectTransform*> rectChildren_;  // valid during one rebuild
    std::array<float, 2> totalMin_{};
    std::array<float, 2> totalPreferred_{};
    std::array<float, 2> totalFlexible_{};
};

}  // namespace engine
