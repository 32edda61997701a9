/*
 * Tracks the pressed and hovered state of a control from pointer events. A press needs the left
 * button and an interactable control, but a release needs only the button, so a press can end
 * after interaction was switched off.
 */
#include "engine/ui/Selectable.h"

#include "engine/CloneMap.h"
#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::EffectAt(Owner()).interactable;
}

void Selectable::OnPointerDown(PointerEvent& eventData) {
    if (eventData.button == PointerButton::Left && IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(PointerEvent& eventData) {
    if (eventData.button == PointerButton::Left) pressed_ = false;
}

void Selectable::OnPointerEnter(PointerEvent&) {
    // Recorded even while not interactable, so the state is current when interaction returns.
    hovered_ = true;
}

void Selectable::OnPointerExit(PointerEvent&) {
    hovered_ = false;
}

void Selectable::OnDisable() {
    pressed_ = false;
    hovered_ = false;
}

void Selectable::OnCloned(const CloneMap& map) {
    targetGraphic_ = map.Map(targetGraphic_);
    pressed_ = false;
    hovered_ = false;
}

}  // namespace engine
