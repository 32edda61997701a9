#pragma once
// InputInjector: queues device events for the next frame (see Input.h for how they are applied). The
// host forwards the platform's events here; tests script input frame by frame:
//
//     InputInjector::TouchDown(0, {100, 200});  Step();   // touch 0 reads Began
//     InputInjector::TouchMove(0, {140, 200});  Step();   // Moved, delta (40, 0)
//     InputInjector::TouchUp(0);                Step();   // Ended
//
// Events of one finger, button or key apply in the order queued; a release that would fall in the
// same frame as its press is held back to the next frame with everything queued after it for that
// finger, button or key. Misuse (a move or release of a finger that is not down, a second press of a
// finger that is down) is logged as a warning and dropped. Main thread only.
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class InputInjector {
public:
    static void TouchDown(int fingerId, Vector2 position);
    static void TouchMove(int fingerId, Vector2 position);
    // Lifts the finger where it is.
    static void TouchUp(int fingerId);
    static void TouchCancel(int fingerId);

    static void MouseMove(Vector2 position);
    static void MouseDown(int button = 0);
    static void MouseUp(int button = 0);
    // Adds to the next frame's scroll delta.
    static void MouseScroll(Vector2 delta);

    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);

    // Text the keyboard typed (UTF-8; the platform's text input, not key presses), read in the next frame
    // through Input::InputString().
    static void TypeText(std::string_view text);

    // The accelerometer reading from the next frame on.
    static void SetAcceleration(Vector3 acceleration);

    // Drops every queued event (the device state stays).
    static void ClearQueue();
    static size_t QueuedCount();
};

}  // namespace engine
