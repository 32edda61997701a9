/*
 * Turns pointer events into hold, click and release calls, with pointerDown linking a release to
 * its press.
 */
#include "ui/panel/HoldButton.h"

void HoldButton::HandlePress(engine::PointerEvent&) {
    if (!interactable) return;
    pointerDown = true;
    InvokeOnHold();
}

void HoldButton::HandleClick(engine::PointerEvent&) {
    if (!interactable || invoked) return;
    // Set before the listeners run, so a listener that calls ResetInvokeState() leaves the button
    // ready for another click.
    invoked = true;
    InvokeOnClick();
}

void HoldButton::HandleRelease(engine::PointerEvent&) {
    if (!interactable || !pointerDown) return;
    pointerDown = false;
    InvokeOnRelease();
}

void HoldButton::AddListener(Action action, bool resetAll) {
    if (resetAll) {
        onClick.RemoveAllListeners();
    } else {
        onClick.RemoveListener(action);
    }
    onClick.AddListener(std::move(action));
}
