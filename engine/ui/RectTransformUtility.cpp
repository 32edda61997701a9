/*
 * Builds a ray from a screen point, intersects it with a rectangle's plane and carries the hit
 * into the rectangle's local space. The conversions are stacked: the containment test calls the
 * local-point step, which calls the world-point step, which builds the ray. A ray that misses the
 * plane therefore surfaces as an empty optional, and as false from the containment test.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/Transform.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Plane.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The overlay ray starts this far back on z, so a canvas plane near z = 0 lies ahead of it.
constexpr float kOverlayRayStart = -10000.0f;

}  // namespace

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screenPoint) {
    if (camera != nullptr) return camera->ScreenPointToRay(screenPoint);
    return Ray(Vector3(screenPoint, kOverlayRayStart), Vector3::Forward());
}

std::optional<Vector3> RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                                Vector2 screenPoint,
                                                                                const Camera* camera) {
    const Transform& t = rect.GetTransform();
    // The plane has no edges, so a point outside the rectangle still converts; a drag can go on
    // after the pointer leaves it.
    const Plane plane(t.Rotation() * Vector3::Back(), t.Position());
    return plane.Intersect(ScreenPointToRay(camera, screenPoint));
}

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                                Vector2 screenPoint,
                                                                                const Camera* camera) {
    const std::optional<Vector3> world = ScreenPointToWorldPointInRectangle(rect, screenPoint, camera);
    if (!world) return std::nullopt;
    return rect.WorldToLocal(*world);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    const std::optional<Vector2> local = ScreenPointToLocalPointInRectangle(rect, screenPoint, camera);
    return local && rect.GetRect().Contains(*local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    if (camera == nullptr) return worldPoint.XY();
    return camera->WorldToScreenPoint(worldPoint).XY();
}

}  // namespace engine
