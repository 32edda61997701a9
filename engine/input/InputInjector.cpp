/*
 * Wraps each call in an InputSystem event and queues it, leaving device state untouched until the
 * queue is drained at a frame start. Most calls go through one helper that fills the id, position
 * and vector slots; text builds its own event because the helper has no slot for it.
 */
#include "engine/input/InputInjector.h"

#include "engine/input/detail/InputSystem.h"

namespace engine {

using detail::InputSystem;
using Kind = InputSystem::EventKind;

namespace {

void Push(Kind kind, int id, Vector2 position = {}, Vector3 vector = {}) {
    InputSystem::Event e;
    e.kind = kind;
    e.id = id;
    e.position = position;
    e.vector = vector;
    InputSystem::Get().Queue(e);
}

}  // namespace

void InputInjector::TouchDown(int fingerId, Vector2 position) {
    Push(Kind::TouchDown, fingerId, position);
}
void InputInjector::TouchMove(int fingerId, Vector2 position) {
    Push(Kind::TouchMove, fingerId, position);
}
void InputInjector::TouchUp(int fingerId) {
    Push(Kind::TouchUp, fingerId);
}
void InputInjector::TouchCancel(int fingerId) {
    Push(Kind::TouchCancel, fingerId);
}
void InputInjector::MouseMove(Vector2 position) {
    // Id 0 puts every move in one channel, so moves keep their order among themselves.
    Push(Kind::MouseMove, 0, position);
}
void InputInjector::MouseDown(int button) {
    Push(Kind::MouseDown, button);
}
void InputInjector::MouseUp(int button) {
    Push(Kind::MouseUp, button);
}
void InputInjector::MouseScroll(Vector2 delta) {
    // The delta rides in the event's position field, and InputSystem adds it to the frame's
    // scrollDelta: (0, 1) twice in a frame gives (0, 2).
    Push(Kind::MouseScroll, 0, delta);
}
void InputInjector::KeyDown(KeyCode key) {
    Push(Kind::KeyDown, static_cast<int>(key));
}
void InputInjector::KeyUp(KeyCode key) {
    Push(Kind::KeyUp, static_cast<int>(key));
}
void InputInjector::TypeText(std::string_view text) {
    if (text.empty()) return;
    InputSystem::Event e;
    e.kind = Kind::Text;
    e.text = std::string(text);
    InputSystem::Get().Queue(e);
}
void InputInjector::SetAcceleration(Vector3 acceleration) {
    Push(Kind::Acceleration, 0, {}, acceleration);
}
void InputInjector::ClearQueue() {
    InputSystem::Get().ClearQueue();
}
size_t InputInjector::QueuedCount() {
    return InputSystem::Get().QueuedCount();
}

}  // namespace engine
