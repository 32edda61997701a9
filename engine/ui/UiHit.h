#pragma once
// UiHit: one UI element under a screen point.
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/camera/Camera.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct UiHit {
    Ref<SceneObject> object;  // the hit graphic's object
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;       // the graphic's nearest canvas
    Ref<Camera> eventCamera;  // null for overlay canvases
    float distance = 0.0f;    // along the pointer's ray (camera canvases); 0 for overlay
    int depth = 0;            // drawing index within its sort group
    int sortingLayer = 0;     // value of the sort group's sorting layer
    int sortingOrder = 0;
    int index = 0;          // position in the hit list, 0 = top-most
    Vector3 worldPosition;  // where the ray met the graphic
    Vector2 screenPosition;

    bool IsValid() const { return object.IsAlive(); }
};

}  // namespace engine
