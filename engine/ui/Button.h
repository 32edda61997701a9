#pragma once
// Button: a selectable that raises its click event when a pointer press is released over it (see
// EventSystem.h for when that counts as a click), while it is active, enabled and interactable.
//
// The click event is an object of its own: SetOnClick makes this button raise another button's event
// object, so pressing either raises the same listeners. A cloned button gets a copy of the original's
// event with its persistent listeners only.
#include <memory>

#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

using ButtonClickedEvent = UiEvent<>;

class Button final : public Selectable, public PointerClickHandler {
public:
    Button() = default;
    Button(const Button& other);

    ButtonClickedEvent& OnClick() { return *onClick_; }
    const std::shared_ptr<ButtonClickedEvent>& ClickEvent() const { return onClick_; }
    // Null is ignored.
    void SetOnClick(std::shared_ptr<ButtonClickedEvent> event);

    // What a completed click does: raises the event when active, enabled and interactable. For keyboard
    // submit and for tests that press a button without a pointer.
    void Click();

    void OnPointerClick(PointerEvent& eventData) override;

private:
    std::shared_ptr<ButtonClickedEvent> onClick_ = std::make_shared<ButtonClickedEvent>();
};

}  // namespace engine
