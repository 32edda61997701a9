/*
 * Resizes the component's own rectangle to a fixed width-to-height ratio, either from one of its
 * sides or from the parent's size. Enabling it and both setters end in Apply, as does the layout
 * pass through the horizontal step alone, since one run settles both axes.
 */
#include "engine/ui/AspectRatioFitter.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiSystem.h"

namespace engine {

void AspectRatioFitter::OnCreate() {
    RectTransform::Ensure(Owner());
}

void AspectRatioFitter::OnEnable() {
    detail::UiSystem::Get().AddLayoutController(*this);
    Apply();
}

void AspectRatioFitter::OnDisable() {
    // Find can return null, and then there is no registration to undo.
    if (detail::UiSystem* ui = detail::UiSystem::Find()) ui->RemoveLayoutController(*this);
}

void AspectRatioFitter::SetMode(AspectMode mode) {
    mode_ = mode;
    Apply();
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    aspectRatio_ = std::max(0.001f, ratio);
    Apply();
}

void AspectRatioFitter::Apply() {
    if (!IsActiveAndEnabled()) return;
    RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr) return;
    switch (mode_) {
        case AspectMode::None:
            return;
        case AspectMode::WidthControlsHeight:
            rect->SetSizeWithCurrentAnchors(RectAxis::Vertical, rect->Width() / aspectRatio_);
            return;
        case AspectMode::HeightControlsWidth:
            rect->SetSizeWithCurrentAnchors(RectAxis::Horizontal, rect->Height() * aspectRatio_);
            return;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            const RectTransform* parent = rect->ParentRect();
            const Vector2 parentSize = parent != nullptr ? parent->GetRect().Size() : Vector2::Zero();
            Vector2 size{parentSize.x, parentSize.x / aspectRatio_};
            // True when the full-width candidate is no taller than the parent. Parent 200x100 at
            // ratio 1 gives 100 >= 200, false: fitting switches to 100x100, enveloping keeps
            // 200x200.
            const bool widthLimits = parentSize.y * aspectRatio_ >= parentSize.x;
            if (widthLimits != (mode_ == AspectMode::FitInParent))
                size = {parentSize.y * aspectRatio_, parentSize.y};
            rect->SetAnchors(Vector2::Zero(), Vector2::One());
            // With the anchors on the parent's corners, the delta is the difference from the
            // parent's size: 100x100 in 200x100 stores (-100, 0).
            rect->SetSizeDelta(size - parentSize);
            rect->SetAnchoredPosition(Vector2::Zero());
            return;
        }
    }
}

}  // namespace engine
