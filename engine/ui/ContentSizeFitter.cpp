/*
 * Resizes the object's rectangle one axis at a time from its layout sizes: enabling registers the
 * component with the UI system as a layout controller, and each SetLayout call goes through Fit
 * with 0 for horizontal or 1 for vertical.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiSystem.h"

namespace engine {

void ContentSizeFitter::OnCreate() {
    RectTransform::Ensure(Owner());
}

void ContentSizeFitter::OnEnable() {
    detail::UiSystem::Get().AddLayoutController(*this);
}

void ContentSizeFitter::OnDisable() {
    // Find may give null, and then there is nothing to unregister from.
    if (detail::UiSystem* ui = detail::UiSystem::Find()) ui->RemoveLayoutController(*this);
}

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    // Setting the same mode again returns early, so it does not report a layout change.
    if (mode == horizontal_) return;
    horizontal_ = mode;
    detail::UiSystem::NoteLayoutChanged();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (mode == vertical_) return;
    vertical_ = mode;
    detail::UiSystem::NoteLayoutChanged();
}

void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? horizontal_ : vertical_;
    if (mode == FitMode::Unconstrained) return;
    RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr) return;
    const RectAxis a = axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, a)
                                                : LayoutUtility::GetPreferredSize(*rect, a);
    rect->SetSizeWithCurrentAnchors(a, size);
}

void ContentSizeFitter::SetLayoutHorizontal() {
    Fit(0);
}

void ContentSizeFitter::SetLayoutVertical() {
    Fit(1);
}

}  // namespace engine
