#pragma once
// EventSystem: turns the frame's touches and mouse into pointer events on UI elements. One per engine
// instance; it exists only once Create() was called (Current() is null before, and after Remove()).
//
// Timing: runs in the OnBeforeUpdate slot, after the input of the frame was sampled (OnFrameStart) and
// after the UI's canvas update (placements, layouts), before any OnUpdate hook. So listeners of a click
// run before the Update hooks of the frame in which the finger was lifted.
//
// Raycast: RaycastAll lists the UI elements under a screen point top-most first, in drawing order (see
// Canvas.h for the sorting rule and Graphic.h for what can be hit). Disabled: the list is empty.
//
// Pointers: each reported touch is a pointer with its finger id; the mouse (left button and wheel) is
// pointer kMousePointerId while a real mouse is present and not simulated from touches. Per pointer and
// frame, with `hit` the top-most element under it:
//   press    pointerEnter follows hit (exit/enter events), then down: bubbled from hit to the nearest
//            object with a down handler; the object that took it (or, without one, the nearest click
//            handler) becomes pointerPress. The nearest drag handler becomes pointerDrag and gets
//            initialize-potential-drag.
//   move     exit/enter as the pointer crosses objects (enter and exit go to every object between the
//            old and the new one and their common ancestor). Once the pointer has moved the drag
//            threshold (PixelDragThreshold pixels) from where the press began - or at once when a
//            handler turned useDragThreshold off - pointerDrag gets begin-drag, then drag in every frame
//            the pointer moves. When a drag begins the press can no longer click; if pointerDrag is not
//            pointerPress, pointerPress gets up at that moment and is released.
//   release  end-drag (if dragging), up to pointerPress, then click to pointerPress when the nearest
//            click handler above the release point is that same object and the press is still eligible;
//            a touch then exits everything it entered. At most one click per press.
//   scroll   the wheel delta goes to the nearest scroll handler above the mouse's hit.
// Handlers may destroy or deactivate objects: references are handles, checked before every call.
//
// Pointer over UI: IsPointerOverUI(id) is true when that pointer's top-most hit this frame is a UI
// element. A touch lifted this frame still answers for the point it was lifted at; a finger not
// reported this frame answers false. For kMousePointerId while the mouse is simulated from touches,
// the first touch answers.
//
// Disable (or Remove) releases every pointer: end-drag, up (no click) and exit, so no element stays
// pressed or dragging. Main thread only.
#include <map>
#include <memory>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiHit.h"

namespace engine {

namespace detail {
struct RaycastScratch;
}

class EventSystem final : public EngineSystem {
public:
    EventSystem();
    ~EventSystem() override;

    static constexpr int kSystemOrder = 0;
    static constexpr int kMousePointerId = -1;
    static constexpr int kDefaultDragThresholdPixels = 10;
    static constexpr float kDoubleClickSeconds = 0.3f;

    // The event system of this engine instance, or null when none exists.
    static EventSystem* Current();
    // Makes it exist (idempotent) and returns it.
    static EventSystem& Create();
    // Makes it not exist: pointers are released as for SetEnabled(false).
    static void Remove();

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int PixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

    std::vector<UiHit> RaycastAll(Vector2 screenPosition) const;
    // Fills `results` (cleared first), reusing its storage.
    void RaycastAll(Vector2 screenPosition, std::vector<UiHit>& results) const;

    bool IsPointerOverUI(int pointerId = kMousePointerId) const;
    // The pointer's record, or null when it is not known this frame.
    const PointerEvent* GetPointerData(int pointerId) const;

    void OnBeforeUpdate() override;

private:
    struct PointerState {
        PointerEvent data;
        int frame = 0;          // frame count it was last processed in
        bool released = false;  // lifted in that frame; dropped at the next processing
        Vector2 lastPosition;
        bool hasLastPosition = false;
    };

    void ProcessTouch(const Touch& touch, int frame);
    void ProcessMouse(int frame);
    void Press(PointerEvent& data);
    void Release(PointerEvent& data, bool exitAll);
    void ProcessMove(PointerEvent& data);
    void ProcessDrag(PointerEvent& data);
    void ReleaseAll();
    const PointerState* Find(int pointerId) const;

    bool present_ = false;
    bool enabled_ = true;
    int dragThreshold_ = kDefaultDragThresholdPixels;
    std::map<int, PointerState> pointers_;
    // Records released by ReleaseAll while a handler may still be routing them (map nodes keep their
    // place when the maps move); dropped at the next routing pass.
    std::vector<std::map<int, PointerState>> retired_;
    // Records whose release is running (their handlers may switch the system off).
    std::vector<PointerEvent*> releasing_;
    std::vector<UiHit> scratch_;
    // Working storage of RaycastAll, reused so that steady-state raycasts do not allocate.
    std::unique_ptr<detail::RaycastScratch> raycast_;
};

}  // namespace engine
