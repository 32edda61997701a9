/*
 * Answers input queries by reading the one InputSystem instance that InputSystem::Get() returns;
 * no input state is kept here. Readers copy a value out or hand back a reference or pointer into
 * that instance, and the two setters only store a flag in it. Out-of-range buttons and keys read
 * false, while a bad touch index fails a check.
 */
#include "engine/input/Input.h"

#include "engine/Assert.h"
#include "engine/input/detail/InputSystem.h"

namespace engine {

using detail::InputSystem;

const char* ToString(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    // Reached only by a value that matches no enumerator, such as one cast from an integer.
    return "Unknown";
}

int Input::TouchCount() {
    return static_cast<int>(InputSystem::Get().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = InputSystem::Get().touches;
    // Both ends are tested while index is still signed: with two touches, 0 and 1 pass, while -1
    // and 2 yield a default Touch.
    if (!ENGINE_CHECK(index >= 0 && index < static_cast<int>(touches.size()),
                      "Input::GetTouch: index out of range (check TouchCount first)"))
        return {};
    return touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::Touches() {
    return InputSystem::Get().touches;
}

// The result points into the live touch list, so use it at once and keep the finger id, not the
// pointer, across frames.
const Touch* Input::FindTouch(int fingerId) {
    for (const Touch& t : InputSystem::Get().touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Input::MultiTouchEnabled() {
    return InputSystem::Get().multiTouch;
}
void Input::SetMultiTouchEnabled(bool enabled) {
    InputSystem::Get().multiTouch = enabled;
}
bool Input::SimulateMouseWithTouches() {
    return InputSystem::Get().simulateMouse;
}
void Input::SetSimulateMouseWithTouches(bool simulate) {
    InputSystem::Get().simulateMouse = simulate;
}
bool Input::IsMouseSimulated() {
    return InputSystem::Get().mouseSimulated;
}
bool Input::MousePresent() {
    return InputSystem::Get().mousePresent;
}
Vector2 Input::MousePosition() {
    return InputSystem::Get().mousePosition;
}
Vector2 Input::MouseScrollDelta() {
    return InputSystem::Get().scrollDelta;
}

bool Input::GetMouseButton(int button) {
    // The range test must come first, since it short-circuits before the array is indexed.
    return button >= 0 && button < kMouseButtonCount &&
           InputSystem::Get().mouseHeld[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kMouseButtonCount &&
           InputSystem::Get().mouseDown[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kMouseButtonCount &&
           InputSystem::Get().mouseUp[static_cast<size_t>(button)];
}

bool Input::GetKey(KeyCode key) {
    // As size_t, a negative value would become huge, so the single upper-bound test covers both
    // ends.
    const auto k = static_cast<size_t>(key);
    return k < InputSystem::kKeyCount && InputSystem::Get().keyHeld[k];
}
bool Input::GetKeyDown(KeyCode key) {
    const auto k = static_cast<size_t>(key);
    return k < InputSystem::kKeyCount && InputSystem::Get().keyDown[k];
}
bool Input::GetKeyUp(KeyCode key) {
    const auto k = static_cast<size_t>(key);
    return k < InputSystem::kKeyCount && InputSystem::Get().keyUp[k];
}
bool Input::AnyKey() {
    const auto& s = InputSystem::Get();
    for (bool held : s.keyHeld)
        if (held) return true;
    for (bool held : s.mouseHeld)
        if (held) return true;
    // A touch counts as held for as long as it is listed, including its Ended or Canceled frame.
    return !s.touches.empty();
}
bool Input::AnyKeyDown() {
    const auto& s = InputSystem::Get();
    for (bool down : s.keyDown)
        if (down) return true;
    for (bool down : s.mouseDown)
        if (down) return true;
    // Touches are not consulted here; a new one counts only through the mouse button it simulates.
    return false;
}

// Copy the string to keep the text beyond this frame.
const std::string& Input::InputString() {
    return InputSystem::Get().inputString;
}

Vector3 Input::Acceleration() {
    return InputSystem::Get().acceleration;
}

}  // namespace engine
