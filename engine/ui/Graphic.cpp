/*
 * Gives a graphic its rectangle on creation and looks up the rectangle and nearest canvas afresh
 * on each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::OnCreate() {
    RectTransform::Ensure(Owner());
}

RectTransform* Graphic::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    return Owner().GetComponentInParent<Canvas>(true);
}

}  // namespace engine
