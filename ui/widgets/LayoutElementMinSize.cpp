/*
 * Raises a rectangle to its minimum size during the layout passes and asks for a rebuild when that
 * rule starts or stops applying.
 */
#include "ui/widgets/LayoutElementMinSize.h"

#include "engine/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Nimbo::UI {

void LayoutElementMinSize::OnEnable() {
    engine::LayoutRebuilder::AddController(*this);
    if (engine::RectTransform* rect = engine::RectTransform::Ensure(Owner())) engine::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutElementMinSize::OnDisable() {
    // Removed before the rebuild is asked, so that pass runs without this minimum.
    engine::LayoutRebuilder::RemoveController(*this);
    if (engine::RectTransform* rect = GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutElementMinSize::SetLayoutHorizontal() {
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (!useMinWidth || rect == nullptr) return;
    // Grows but does not shrink: with minWidth 500, a width of 300 becomes 500 and 600 is left
    // alone.
    if (rect->Width() < minWidth) rect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, minWidth);
}

void LayoutElementMinSize::SetLayoutVertical() {
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (!useMinHeight || rect == nullptr) return;
    if (rect->Height() < minHeight) rect->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, minHeight);
}

}  // namespace Nimbo::UI
