#pragma once
// InputUtils: the touch and mouse tests the game's input uses to ignore presses on UI. "Touch 0" is the
// first reported touch; "an event system exists" means one exists and is enabled; "over UI" is the event
// system's answer for that pointer this frame, and IsPointerOverUIObject is a raycast of every UI
// raycaster at the mouse position (which follows the first touch on a phone). Main thread only; read
// them during a frame (see engine/input/Input.h for when input changes).
#include "engine/input/Touch.h"

class InputUtils {
public:
    InputUtils() = default;

    // The raycast at the mouse position hits at least one UI element; false without an event system.
    static bool IsPointerOverUIObject();
    // Exactly one touch, touch 0 just began / just ended, an event system exists, it does not report
    // touch 0 over UI, and the raycast hits nothing.
    static bool PointerDown();
    static bool PointerUp();
    // Exactly one touch, touch 0 just began / just ended, and the raycast hits nothing.
    static bool ScrollDown();
    static bool ScrollUp();
    // At least one touch, touch 0 in `phase`, an event system exists, it does not report touch 0 over UI,
    // and the raycast hits nothing.
    static bool PointerOverNothing(engine::TouchPhase phase);
    // An event system exists and does not report that touch over UI.
    static bool PointerOverNothing(const engine::Touch& touch);
    // The same, with the touch in `phase`.
    static bool PointerOverNothing(const engine::Touch& touch, engine::TouchPhase phase);
    // Button 0 held / released this frame, an event system exists, it does not report the mouse over UI,
    // and the raycast hits nothing.
    static bool PointerHoldOverNothing();
    static bool PointerUpOverNothing();
    // Button 0 pressed this frame / released this frame / held, an event system exists and it does not
    // report the mouse over UI.
    static bool MouseButtonDown();
    static bool MouseButtonUp();
    static bool MouseButton();
};
