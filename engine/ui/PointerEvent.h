#pragma once
// PointerEvent: what the event system knows about one pointer (a finger or the mouse) and hands to
// every pointer handler. Object fields are handles: test them before use, a handler may destroy them.
#include <vector>

#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiHit.h"

namespace engine {

class SceneObject;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEvent {
    int pointerId = 0;  // the finger id, or EventSystem::kMousePointerId
    PointerButton button = PointerButton::Left;
    Vector2 position;       // pixels
    Vector2 delta;          // since the previous frame
    Vector2 pressPosition;  // where the current press began
    Vector2 scrollDelta;
    UiHit pointerCurrentRaycast;  // top-most hit this frame
    UiHit pointerPressRaycast;    // top-most hit when the press began

    Ref<SceneObject> pointerEnter;          // the object the pointer is over (deepest entered)
    std::vector<Ref<SceneObject>> hovered;  // every object the pointer has entered
    Ref<SceneObject> pointerPress;     // the object that took the press (down handler, else click handler)
    Ref<SceneObject> rawPointerPress;  // the object hit when the press began
    Ref<SceneObject> lastPress;        // pointerPress of the previous press
    Ref<SceneObject> pointerDrag;      // the object that receives drag events of this press

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;  // an initialize-potential-drag handler may turn it off
    int clickCount = 0;
    float clickTime = 0.0f;  // unscaled time of the last press

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.SqrMagnitude() > 0.0f; }
    Camera* PressEventCamera() const { return pointerPressRaycast.eventCamera.Get(); }
    Camera* EnterEventCamera() const { return pointerCurrentRaycast.eventCamera.Get(); }
};

}  // namespace engine
