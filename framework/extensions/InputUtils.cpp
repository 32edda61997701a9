/*
 * Decides whether a touch or mouse event should count for the game rather than the UI. Two checks
 * are combined in different ways: the event system's own answer for one pointer, and a raycast at
 * the mouse position. Each public test checks the touch phase or button first, so the UI checks
 * run only when that passes. The tests keep no state and read the current input on each call.
 */
#include "framework/extensions/InputUtils.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

using engine::EventSystem;
using engine::Input;
using engine::Touch;
using engine::TouchPhase;

namespace {

const EventSystem* ActiveEventSystem() {
    const EventSystem* es = EventSystem::Current();
    // A disabled event system is treated like a missing one.
    return es != nullptr && es->IsEnabled() ? es : nullptr;
}

// An event system exists and does not report the pointer over UI.
bool NotOverUi(int pointerId) {
    const EventSystem* es = ActiveEventSystem();
    // With no active event system this is false, so callers reject the press instead of accepting
    // it.
    return es != nullptr && !es->IsPointerOverUI(pointerId);
}

bool OneTouchIn(TouchPhase phase) {
    // The count is tested first, so touch 0 is read only when it exists; a second finger makes
    // this false.
    return Input::TouchCount() == 1 && Input::GetTouch(0).phase == phase;
}

bool MouseOverNothing() {
    return NotOverUi(EventSystem::kMousePointerId) && !InputUtils::IsPointerOverUIObject();
}

}  // namespace

bool InputUtils::IsPointerOverUIObject() {
    const EventSystem* es = EventSystem::Current();
    return es != nullptr && !es->RaycastAll(Input::MousePosition()).empty();
}

bool InputUtils::PointerDown() {
    return OneTouchIn(TouchPhase::Began) && NotOverUi(Input::GetTouch(0).fingerId) &&
           !IsPointerOverUIObject();
}

bool InputUtils::PointerUp() {
    return OneTouchIn(TouchPhase::Ended) && NotOverUi(Input::GetTouch(0).fingerId) &&
           !IsPointerOverUIObject();
}

bool InputUtils::ScrollDown() {
    // Skips NotOverUi: with no event system the raycast test is false, so the touch still counts
    // here, whereas PointerDown would reject it.
    return OneTouchIn(TouchPhase::Began) && !IsPointerOverUIObject();
}

bool InputUtils::ScrollUp() {
    return OneTouchIn(TouchPhase::Ended) && !IsPointerOverUIObject();
}

bool InputUtils::PointerOverNothing(TouchPhase phase) {
    // Guards the read of touch 0. Extra fingers are accepted here, unlike in PointerDown and
    // PointerUp.
    if (Input::TouchCount() < 1) return false;
    const Touch touch = Input::GetTouch(0);
    return touch.phase == phase && NotOverUi(touch.fingerId) && !IsPointerOverUIObject();
}

bool InputUtils::PointerOverNothing(const Touch& touch) {
    // Relies on the event system's answer for this finger alone, with no raycast, so it also suits
    // touches other than the first.
    return NotOverUi(touch.fingerId);
}

bool InputUtils::PointerOverNothing(const Touch& touch, TouchPhase phase) {
    return touch.phase == phase && NotOverUi(touch.fingerId);
}

bool InputUtils::PointerHoldOverNothing() {
    return Input::GetMouseButton(0) && MouseOverNothing();
}

bool InputUtils::PointerUpOverNothing() {
    return Input::GetMouseButtonUp(0) && MouseOverNothing();
}

bool InputUtils::MouseButtonDown() {
    // Unlike the hold and release tests above, the three button tests from here on do no raycast.
    return Input::GetMouseButtonDown(0) && NotOverUi(EventSystem::kMousePointerId);
}

bool InputUtils::MouseButtonUp() {
    return Input::GetMouseButtonUp(0) && NotOverUi(EventSystem::kMousePointerId);
}

bool InputUtils::MouseButton() {
    return Input::GetMouseButton(0) && NotOverUi(EventSystem::kMousePointerId);
}
