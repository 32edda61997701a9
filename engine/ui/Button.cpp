#include "engine/ui/Button.h"

namespace engine {

Button::Button(const Button& other)
    : Selectable(other),
      PointerClickHandler(other),
      onClick_(std::make_shared<ButtonClickedEvent>(*other.onClick_)) {}

void Button::SetOnClick(std::shared_ptr<ButtonClickedEvent> event) {
    if (event) onClick_ = std::move(event);
}

void Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // Keep the event alive even if a listener replaces it or destroys this button meanwhile.
    const std::shared_ptr<ButtonClickedEvent> event = onClick_;
    event->Invoke();
}

void Button::OnPointerClick(PointerEvent& eventData) {
    if (eventData.button != PointerButton::Left) return;
    Click();
}

}  // namespace engine
