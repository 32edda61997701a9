#pragma once
// Camera: a component that maps the world to the screen. Headless: it holds every setting a presenter
// needs to draw its view and answers the conversions game code asks for. It looks along its object's
// forward axis (+z) with up along the object's up axis; the object's scale plays no part.
//
// Spaces:
//   world     engine units.
//   viewport  (0, 0) bottom-left to (1, 1) top-right of the camera's viewport rectangle; z is the
//             distance in world units in front of the camera along its forward axis.
//   screen    pixels (see Screen.h); z as for viewport.
//
// Registry: cameras that are active and enabled, in the order they became so. Main() is the first of
// them whose main tag is set (none: null). Main thread only.
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/camera/Plane.h"
#include "engine/camera/Ray.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
enum class RenderingPath { UsePlayerSettings, Forward, Deferred };

class Camera final : public Component {
public:
    // ---- registry ----
    static Camera* Main();
    // Active and enabled cameras in the order they became so.
    static std::vector<Camera*> AllCameras();

    bool HasMainTag() const { return mainTag_; }
    void SetMainTag(bool main) { mainTag_ = main; }

    // ---- projection ----
    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    // Half the vertical size of the view in world units (orthographic).
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    // Vertical field of view in degrees (perspective), kept in [1e-5, 179].
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    float NearClipPlane() const { return near_; }
    void SetNearClipPlane(float distance) { near_ = distance; }
    float FarClipPlane() const { return far_; }
    void SetFarClipPlane(float distance) { far_ = distance; }
    // Width / height: from the pixel rectangle unless set; ResetAspect returns to the computed value.
    float Aspect() const;
    void SetAspect(float aspect) { aspectOverride_ = aspect; }
    void ResetAspect() { aspectOverride_.reset(); }

    // ---- placement on the screen ----
    // Normalised viewport rectangle on the screen; (0, 0, 1, 1) is the whole screen.
    Rect ViewportRect() const { return viewport_; }
    void SetViewportRect(Rect rect) { viewport_ = rect; }
    // The viewport rectangle in pixels (clamped to the screen).
    Rect PixelRect() const;
    float PixelWidth() const { return PixelRect().width; }
    float PixelHeight() const { return PixelRect().height; }
    // Cameras draw in ascending depth; a higher depth draws over a lower one.
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }

    // ---- what a presenter needs besides the projection ----
    unsigned CullingMask() const { return cullingMask_; }
    void SetCullingMask(unsigned mask) { cullingMask_ = mask; }
    CameraClearFlags ClearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }
    RenderingPath GetRenderingPath() const { return renderingPath_; }
    void SetRenderingPath(RenderingPath path) { renderingPath_ = path; }
    bool UseOcclusionCulling() const { return occlusionCulling_; }
    void SetUseOcclusionCulling(bool on) { occlusionCulling_ = on; }
    bool AllowHdr() const { return hdr_; }
    void SetAllowHdr(bool on) { hdr_ = on; }
    bool AllowMsaa() const { return msaa_; }
    void SetAllowMsaa(bool on) { msaa_ = on; }
    bool AllowDynamicResolution() const { return dynamicResolution_; }
    void SetAllowDynamicResolution(bool on) { dynamicResolution_ = on; }

    // Copies the view settings of `other`: orthographic flag and size, near and far planes, field of
    // view, viewport rectangle, rendering path, occlusion culling, HDR, MSAA and dynamic resolution.
    // The transform, depth, culling mask, clear settings and main tag stay as they are.
    void CopyViewFrom(const Camera& other);

    // ---- conversions ----
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point: orthographic rays run along the forward axis, perspective
    // rays away from the camera's position.
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ViewportPointToRay(Vector2 viewport) const;
    // Where the ray through the screen point meets `plane`; none when it runs parallel to the plane
    // or the plane lies behind it.
    std::optional<Vector3> ScreenPointToPlane(Vector2 screen, const Plane& plane) const;
    // World picking on the board plane: the point at z = 0 under the screen point.
    std::optional<Vector3> ScreenPointToWorldZ0(Vector2 screen) const {
        return ScreenPointToPlane(screen, Plane::ZZero());
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Half extents of the view at distance `depth` along the forward axis.
    Vector2 HalfExtentsAt(float depth) const;

    bool mainTag_ = false;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    std::optional<float> aspectOverride_;
    Rect viewport_{0.0f, 0.0f, 1.0f, 1.0f};
    float depth_ = 0.0f;
    unsigned cullingMask_ = 0xFFFFFFFFu;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color background_{0.19f, 0.3f, 0.47f, 0.0f};
    RenderingPath renderingPath_ = RenderingPath::UsePlayerSettings;
    bool occlusionCulling_ = true;
    bool hdr_ = true;
    bool msaa_ = true;
    bool dynamicResolution_ = false;
};

}  // namespace engine
