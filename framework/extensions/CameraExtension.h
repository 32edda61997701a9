#pragma once
// CameraExtension: picking points on a plane through the screen and the camera's extents in world units.
// Main thread only.
#include "engine/camera/Camera.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class CameraExtension final {
public:
    CameraExtension() = delete;

    // Where the camera's ray through `screenPoint` meets the plane through `inPoint` with normal
    // `planeNormal`; when it does not (parallel, or the plane behind), the error "Not raycast to ray" is
    // logged and the zero vector returned.
    static engine::Vector3 ScreenToWorldPoint(const engine::Camera& camera, engine::Vector2 screenPoint,
                                              engine::Vector3 planeNormal, engine::Vector3 inPoint);
    // Visible width and height in world units: perspective at `distance` in front of the camera;
    // orthographic from its viewport corners (zero for an orthographic size of 0.001 or less).
    static engine::Vector2 GetScreenSizeInWorldCoords(const engine::Camera& gameCamera, float distance);
    // aspect × height / width ÷ aspect.
    static float GetWidthCameraInWorldCoords(const engine::Camera& camera, float height);
    static float GetHeightCameraInWorldCoords(const engine::Camera& camera, float width);
    // The camera's position moved half the visible width (aspect × height) to the left / right.
    static engine::Vector2 GetLeftLimitPoint(const engine::Camera& camera, float height);
    static engine::Vector2 GetRightLimitPoint(const engine::Camera& camera, float height);
    // The signed distance of `pos` from the plane through the world origin perpendicular to the camera's
    // forward axis: positive in front of that plane, negative (or zero) behind; the camera's own position
    // plays no part.
    static float CalculateDeptOfPos(const engine::Camera& camera, engine::Vector3 pos);
};
