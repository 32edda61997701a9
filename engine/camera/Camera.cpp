/*
 * Converts points between world, viewport and screen space and keeps the registry of enabled
 * cameras. World and viewport conversions share HalfExtentsAt, which gives the size of the view at
 * a depth; screen conversions go through PixelRect. The remaining conversions and the ray
 * functions are chains of these, so a change to either helper reaches them all. The registry lives
 * in the shared ViewState, which OnEnable and OnDisable edit and Main searches in order.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/camera/Screen.h"
#include "engine/camera/detail/ViewState.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"

namespace engine {
namespace {

// Keeps a perspective divide finite for points on the camera's own plane.
float NonZero(float v) {
    constexpr float kTiny = 1e-7f;
    if (std::fabs(v) >= kTiny) return v;
    // Keeps the sign, so a point just behind the camera plane stays behind it; zero counts as in
    // front.
    return v < 0.0f ? -kTiny : kTiny;
}

}  // namespace

Camera* Camera::Main() {
    detail::ViewState* state = detail::ViewState::Find();
    if (state == nullptr) return nullptr;
    for (const Ref<Camera>& ref : state->cameras) {
        Camera* camera = ref.Get();
        if (camera != nullptr && camera->mainTag_) return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    if (detail::ViewState* state = detail::ViewState::Find()) {
        for (const Ref<Camera>& ref : state->cameras)
            if (Camera* camera = ref.Get()) out.push_back(camera);
    }
    return out;
}

void Camera::OnEnable() {
    detail::ViewState::Get().cameras.emplace_back(this);
}

void Camera::OnDisable() {
    detail::ViewState* state = detail::ViewState::Find();
    // The view state can already be gone when a camera is disabled, and then there is no list to
    // leave.
    if (state == nullptr) return;
    auto& list = state->cameras;
    const Ref<Camera> self(this);
    list.erase(std::remove(list.begin(), list.end(), self), list.end());
}

void Camera::SetFieldOfView(float degrees) {
    // The upper limit keeps the half angle at 89.5 degrees, short of 90 where the tangent has no
    // finite value; the lower one keeps the view from shrinking to nothing.
    fieldOfView_ = math::Clamp(degrees, 1e-5f, 179.0f);
}

Rect Camera::PixelRect() const {
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    // Clamps the edges, not the size: a viewport with x 0.5 and width 1 has edges 0.5 and 1, which
    // is 540 pixels on a screen 1080 wide.
    const float x0 = math::Clamp01(viewport_.XMin());
    const float y0 = math::Clamp01(viewport_.YMin());
    const float x1 = math::Clamp01(viewport_.XMax());
    const float y1 = math::Clamp01(viewport_.YMax());
    return Rect::MinMax(x0 * w, y0 * h, x1 * w, y1 * h);
}

float Camera::Aspect() const {
    if (aspectOverride_) return *aspectOverride_;
    const Rect pixels = PixelRect();
    // An empty rectangle gives 1 instead of a division by zero.
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

void Camera::CopyViewFrom(const Camera& other) {
    // An aspect override is not copied either; without one, this camera's aspect follows the
    // copied viewport.
    orthographic_ = other.orthographic_;
    orthographicSize_ = other.orthographicSize_;
    near_ = other.near_;
    far_ = other.far_;
    fieldOfView_ = other.fieldOfView_;
    viewport_ = other.viewport_;
    renderingPath_ = other.renderingPath_;
    occlusionCulling_ = other.occlusionCulling_;
    hdr_ = other.hdr_;
    msaa_ = other.msaa_;
    dynamicResolution_ = other.dynamicResolution_;
}

Vector2 Camera::HalfExtentsAt(float depth) const {
    const float aspect = Aspect();
    if (orthographic_) return {orthographicSize_ * aspect, orthographicSize_};
    // At 60 degrees and depth 10 the half height is 10 * tan(30°), about 5.77; with aspect 0.5625
    // the half width is about 3.25.
    const float halfHeight = depth * std::tan(fieldOfView_ * 0.5f * math::kDegToRad);
    return {halfHeight * aspect, halfHeight};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector2 half = HalfExtentsAt(viewport.z);
    // Maps 0..1 to -1..1 across the view: x = 0.75 lands half way from the centre to the right
    // edge.
    const Vector3 local{(viewport.x * 2.0f - 1.0f) * half.x, (viewport.y * 2.0f - 1.0f) * half.y, viewport.z};
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = GetTransform();
    const Vector3 local = Quaternion::Inverse(t.Rotation()) * (world - t.Position());
    // An orthographic view has the same extents at every depth, so any number serves there. In
    // perspective a point behind the camera gets negative extents, which mirrors x and y; callers
    // must check that the returned z is positive before using them.
    const Vector2 half = HalfExtentsAt(orthographic_ ? 1.0f : NonZero(local.z));
    return {(local.x / NonZero(half.x) + 1.0f) * 0.5f, (local.y / NonZero(half.y) + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect pixels = PixelRect();
    return {(screen.x - pixels.x) / NonZero(pixels.width), (screen.y - pixels.y) / NonZero(pixels.height),
            screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect pixels = PixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    const Vector3 origin = ViewportToWorldPoint(Vector3(viewport, near_));
    if (orthographic_) return Ray(origin, GetTransform().Forward());
    // The origin lies on the near plane, so the vector to it from the camera's position points
    // along the ray; Ray normalises it.
    return Ray(origin, origin - GetTransform().Position());
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    // The z given here is dropped by XY(); ViewportPointToRay puts the near distance in its place.
    const Vector3 viewport = ScreenToViewportPoint(Vector3(screen, 0.0f));
    return ViewportPointToRay(viewport.XY());
}

std::optional<Vector3> Camera::ScreenPointToPlane(Vector2 screen, const Plane& plane) const {
    return plane.Intersect(ScreenPointToRay(screen));
}

}  // namespace engine
