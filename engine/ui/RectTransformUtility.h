#pragma once
// Conversions between screen points and UI rectangles. `camera` is the canvas's event camera: null for
// screen-overlay canvases (the screen point itself is then the world point on the canvas plane),
// Canvas::EventCamera() otherwise.
#include <optional>

#include "engine/camera/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // The camera's ray through the point; without a camera, a ray along +z through (x, y).
    static Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);
    // Where that ray meets the rectangle's plane, in the rectangle's local space (relative to its
    // pivot); none when the ray runs parallel to the plane or the plane lies behind it.
    static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                     Vector2 screenPoint,
                                                                     const Camera* camera);
    // The same point in world space.
    static std::optional<Vector3> ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                     Vector2 screenPoint,
                                                                     const Camera* camera);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const Camera* camera);
    // Without a camera the world point's x and y.
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
};

}  // namespace engine
