/*
 * Provides what the layout groups share: the list of children to arrange, the size totals per
 * axis, and the arithmetic that turns an offset from the left or top edge into anchors and an
 * anchored position. A group is registered with the UI system while enabled. Derived groups build
 * on CalculateLayoutInputHorizontal, which refills the child list that their later steps walk.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/detail/UiSystem.h"

namespace engine {
namespace {

// Only active and enabled components count, so switching off a LayoutElement brings its object
// back into the layout.
bool IgnoresLayout(const SceneObject& object) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        if (c == nullptr || !c->IsActiveAndEnabled()) continue;
        if (auto* ignorer = dynamic_cast<ILayoutIgnorer*>(c); ignorer != nullptr && ignorer->IgnoreLayout())
            return true;
    }
    return false;
}

}  // namespace

void LayoutGroup::OnCreate() {
    RectTransform::Ensure(Owner());
}

void LayoutGroup::OnEnable() {
    detail::UiSystem::Get().AddLayoutController(*this);
}

void LayoutGroup::OnDisable() {
    // Uses Find and a null check, so disabling a group when there is no UI system does nothing.
    if (detail::UiSystem* ui = detail::UiSystem::Find()) ui->RemoveLayoutController(*this);
}

void LayoutGroup::MarkChanged() {
    detail::UiSystem::NoteLayoutChanged();
}

void LayoutGroup::SetPadding(RectOffset padding) {
    Set(padding_, padding);
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    Set(childAlignment_, alignment);
}

RectTransform& LayoutGroup::GroupRect() const {
    return *RectTransform::Ensure(Owner());
}

// Rebuilds the list in child order from active children that have a rectangle and do not opt out.
// The pointers are not owned and are refreshed only here.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    const Transform& t = GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        SceneObject& child = t.Child(i)->Owner();
        if (!child.ActiveInHierarchy()) continue;
        RectTransform* rect = child.GetComponent<RectTransform>();
        if (rect == nullptr || IgnoresLayout(child)) continue;
        rectChildren_.push_back(rect);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    const auto a = static_cast<size_t>(axis);
    totalMin_[a] = totalMin;
    totalPreferred_[a] = totalPreferred;
    totalFlexible_[a] = totalFlexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // Reads the value as row * 3 + column: 5 gives 1.0 horizontally (right) and 0.5 vertically
    // (middle).
    const int a = static_cast<int>(childAlignment_);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// In a width of 300 with 10 of padding on each side, centred content of 100 leaves a surplus of
// 180 and starts at 10 + 90 = 100. The surplus is negative when content overflows, so centred
// content then sticks out on both sides.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float padding = static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    const float required = requiredSpaceWithoutPadding + padding;
    const Rect r = GroupRect().GetRect();
    const float available = axis == 0 ? r.width : r.height;
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, axis == 0 ? child.SizeDelta().x : child.SizeDelta().y);
}

// Changes only the given axis and writes the other one back as it was, so the horizontal and
// vertical passes do not disturb each other.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    Vector2 anchorMin = child.AnchorMin();
    Vector2 anchorMax = child.AnchorMax();
    Vector2 sizeDelta = child.SizeDelta();
    if (axis == 0) {
        anchorMin.x = anchorMax.x = 0.0f;
        sizeDelta.x = size;
    } else {
        anchorMin.y = anchorMax.y = 1.0f;
        sizeDelta.y = size;
    }
    child.SetAnchors(anchorMin, anchorMax);
    child.SetSizeDelta(sizeDelta);
    Vector2 anchored = child.AnchoredPosition();
    if (axis == 0) {
        // The anchored position refers to the pivot, not the edge: pos 20, size 100 and a pivot of
        // 0.5 give x = 70. Vertically pos counts down from the top while y grows upwards, so the
        // same numbers give -70.
        anchored.x = pos + size * child.Pivot().x;
    } else {
        anchored.y = -pos - size * (1.0f - child.Pivot().y);
    }
    child.SetAnchoredPosition(anchored);
}

}  // namespace engine
