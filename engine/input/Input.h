#pragma once
// Input: the device state of the current frame (touches, mouse, keys, accelerometer). Main thread only.
//
// Timing: device events are queued with InputInjector (by the host from the platform, by tests by
// hand) and applied all at once at the start of the next frame (the input system's OnFrameStart slot),
// so every reader of a frame - fixed steps, updates, routines, late updates, the UI event system - sees
// the same state. Outside a frame the readers show the state of the last frame.
//
// Touches: reported in the order they began. A touch reads Began in its first frame, Moved in a frame
// in which its position changed, Stationary otherwise, and Ended or Canceled in the frame it was
// lifted, after which it is gone. A press and a release of one finger queued for the same frame are
// spread over two frames (Began, then Ended), so no press is lost; the same holds for mouse buttons
// and keys. Events that wait keep their order; a frame's cost follows the events it applies, not the
// number waiting. Tap count: a touch that begins within kMultiTapSeconds of the end of the previous touch
// and within kMultiTapPixels of where it ended counts one more than it; otherwise 1.
//
// Multi-touch: when switched off, only one finger is reported: the first that went down while no
// other was reported; fingers already down when it ends stay hidden until they are lifted.
//
// Mouse simulation: with SimulateMouseWithTouches on (the default, as on a phone), a frame with a
// reported touch also drives mouse button 0 and the mouse position from the first touch (held while
// it is down, pressed in its Began frame, released in its Ended/Canceled frame), and
// IsMouseSimulated() reads true for that frame. The mouse otherwise keeps the state of injected mouse
// events; MousePresent() reads true once a real mouse event was injected.
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Input {
public:
    static constexpr int kMouseButtonCount = 7;
    static constexpr float kMultiTapSeconds = 0.5f;
    static constexpr float kMultiTapPixels = 50.0f;

    // ---- touches ----
    static int TouchCount();
    // index in [0, TouchCount()); misuse otherwise (a default touch is returned).
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();
    // The reported touch with this finger id, or null.
    static const Touch* FindTouch(int fingerId);
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // ---- mouse ----
    static bool SimulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool simulate);
    static bool IsMouseSimulated();
    static bool MousePresent();
    static Vector2 MousePosition();
    // Wheel movement this frame (y: positive away from the user).
    static Vector2 MouseScrollDelta();
    // button in [0, kMouseButtonCount); other buttons read false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // ---- keys ----
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKey();
    static bool AnyKeyDown();

    // The text typed this frame (UTF-8), in the order typed; empty in a frame without typing.
    static const std::string& InputString();

    // ---- sensors ----
    // In g; (0, -1, 0) for a phone held upright and still.
    static Vector3 Acceleration();
};

}  // namespace engine
