#pragma once
// HorizontalOrVerticalLayoutGroup: lays its children out in a row (horizontal) or a column (vertical),
// Spacing apart. Along each axis, with ChildControl the group sets the children's sizes from their
// minimum, preferred and flexible sizes (growing from minimum towards preferred as room allows, and
// sharing any surplus by flexible size); without it a child keeps its size. ChildForceExpand gives every
// child a flexible size of at least 1, so children share the surplus.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { Set(spacing_, spacing); }
    bool ChildForceExpandWidth() const { return forceExpand_[0]; }
    void SetChildForceExpandWidth(bool on) { Set(forceExpand_[0], on); }
    bool ChildForceExpandHeight() const { return forceExpand_[1]; }
    void SetChildForceExpandHeight(bool on) { Set(forceExpand_[1], on); }
    bool ChildControlWidth() const { return control_[0]; }
    void SetChildControlWidth(bool on) { Set(control_[0], on); }
    bool ChildControlHeight() const { return control_[1]; }
    void SetChildControlHeight(bool on) { Set(control_[1], on); }

    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);

    struct ChildSizes {
        float min;
        float preferred;
        float flexible;
    };
    ChildSizes SizesOf(const RectTransform& child, int axis) const;

    bool vertical_;
    float spacing_ = 0.0f;
    bool forceExpand_[2] = {true, true};
    bool control_[2] = {true, true};
};

}  // namespace engine
