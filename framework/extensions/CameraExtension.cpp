/*
 * Turns screen points into world points and measures how much of the world a camera shows. The
 * size helpers work from the camera's lens settings and aspect ratio, the limit points add its
 * position, and the depth helper uses only its forward direction. Nothing is cached, so each call
 * reflects the camera as it is at that moment.
 */
#include "framework/extensions/CameraExtension.h"

#include <cmath>
#include <optional>

#include "engine/Log.h"
#include "engine/camera/Plane.h"
#include "engine/math/Scalar.h"

using engine::Camera;
using engine::Vector2;
using engine::Vector3;

Vector3 CameraExtension::ScreenToWorldPoint(const Camera& camera, Vector2 screenPoint, Vector3 planeNormal,
                                            Vector3 inPoint) {
    const std::optional<Vector3> hit =
        camera.ScreenPointToPlane(screenPoint, engine::Plane(planeNormal, inPoint));
    if (!hit) {
        engine::Log::Error("Not raycast to ray");
        return Vector3::Zero();
    }
    return *hit;
}

Vector2 CameraExtension::GetScreenSizeInWorldCoords(const Camera& gameCamera, float distance) {
    if (!gameCamera.Orthographic()) {
        // The half angle spans half the height, hence the doubling: a 60 degree field of view at
        // distance 10 gives 2 * 10 * tan(30°), about 11.55. The absolute value makes a negative
        // distance give the same size.
        const float height =
            2.0f * std::fabs(distance) * std::tan(gameCamera.FieldOfView() * 0.5f * engine::math::kDegToRad);
        return {height * gameCamera.Aspect(), height};
    }
    if (gameCamera.OrthographicSize() <= 0.001f) return Vector2::Zero();
    const float near = gameCamera.NearClipPlane();
    // Three corners are enough: the bottom edge gives the width and the right edge the height. The
    // distance argument plays no part in this orthographic branch.
    const Vector3 bottomLeft = gameCamera.ViewportToWorldPoint({0.0f, 0.0f, near});
    const Vector3 bottomRight = gameCamera.ViewportToWorldPoint({1.0f, 0.0f, near});
    const Vector3 topRight = gameCamera.ViewportToWorldPoint({1.0f, 1.0f, near});
    return {Vector3::Distance(bottomLeft, bottomRight), Vector3::Distance(bottomRight, topRight)};
}

float CameraExtension::GetWidthCameraInWorldCoords(const Camera& camera, float height) {
    return camera.Aspect() * height;
}

float CameraExtension::GetHeightCameraInWorldCoords(const Camera& camera, float width) {
    return width / camera.Aspect();
}

Vector2 CameraExtension::GetLeftLimitPoint(const Camera& camera, float height) {
    const Vector3 p = camera.GetTransform().Position();
    // Moves along world x only, whatever the camera's rotation: x 3, aspect 2 and height 10 give 3
    // - 10 = -7.
    return {p.x - camera.Aspect() * height * 0.5f, p.y};
}

Vector2 CameraExtension::GetRightLimitPoint(const Camera& camera, float height) {
    const Vector3 p = camera.GetTransform().Position();
    return {p.x + camera.Aspect() * height * 0.5f, p.y};
}

float CameraExtension::CalculateDeptOfPos(const Camera& camera, Vector3 pos) {
    const Vector3 forward = camera.GetTransform().Forward();
    // Removing the part of pos along forward leaves its foot on the plane through the origin, so
    // pos - projection is parallel to forward. For forward (0, 0, 1) and pos (1, 2, -5) the foot
    // is (1, 2, 0), the distance 5 and the angle 180 degrees, giving -5.
    const Vector3 projection = Vector3::ProjectOnPlane(pos, forward);
    const float distance = Vector3::Distance(pos, projection);
    return Vector3::Angle(forward, pos - projection) >= 90.0f ? -distance : distance;
}
