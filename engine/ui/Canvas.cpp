/*
 * Sizes and places a root canvas for the two screen modes, and answers questions about scale, mode
 * and camera for nested canvases by asking their root. Enabling the canvas and the setters that
 * affect placement end in UpdatePlacement, which reads the effective mode and scale, then writes
 * the rectangle and transform. An overlay placement is remembered in placement_, and
 * PlacementHolds tests that memo so that an unchanged canvas need not be placed again.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/camera/Screen.h"
#include "engine/SortingLayers.h"
#include "engine/math/Scalar.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiSystem.h"

namespace engine {

const char* ToString(RenderMode mode) {
    switch (mode) {
        case RenderMode::ScreenSpaceOverlay:
            return "ScreenSpaceOverlay";
        case RenderMode::ScreenSpaceCamera:
            return "ScreenSpaceCamera";
        case RenderMode::WorldSpace:
            return "WorldSpace";
    }
    return "Unknown";
}

void Canvas::OnCreate() {
    RectTransform::Ensure(Owner());
}

// A memo carried over from the original would vouch for a placement this canvas never had;
// cleared, PlacementHolds fails until UpdatePlacement fills it.
void Canvas::OnCloned(const CloneMap&) {
    placement_.filled = false;
}

void Canvas::OnEnable() {
    detail::UiSystem::Get().AddCanvas(*this);
    UpdatePlacement();
}

void Canvas::OnDisable() {
    // With no UI system to be found there is no list to leave, so null is skipped.
    if (detail::UiSystem* ui = detail::UiSystem::Find()) ui->RemoveCanvas(*this);
}

void Canvas::SetRenderMode(RenderMode mode) {
    // PlacementHolds does not compare the inputs set here and in the next setters with older
    // values, so each must refresh the placement itself.
    renderMode_ = mode;
    UpdatePlacement();
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = Ref<Camera>(camera);
    UpdatePlacement();
}

void Canvas::SetPlaneDistance(float distance) {
    planeDistance_ = distance;
    UpdatePlacement();
}

void Canvas::SetScaleFactor(float factor) {
    scaleFactor_ = factor;
    UpdatePlacement();
}

int Canvas::SortingLayerValue() const {
    return SortingLayers::Value(sortingLayerName_);
}

bool Canvas::IsRootCanvas() const {
    const Transform* parent = GetTransform().Parent();
    return parent == nullptr || parent->Owner().GetComponentInParent<Canvas>(true) == nullptr;
}

Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    // Keeps climbing after a match, so the last canvas found wins: with A above B above C, a call
    // on C passes B and ends at A. Disabled canvases count too.
    for (const Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent())
        if (const Canvas* c = t->Owner().GetComponent<Canvas>()) root = c;
    return const_cast<Canvas*>(root);
}

// Nested canvases without an override are passed over on the way up. A root finds no canvas above
// it and reaches the final return.
const Canvas* Canvas::SortingCanvas() const {
    if (overrideSorting_) return this;
    for (const Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        const Canvas* c = t->Owner().GetComponent<Canvas>();
        if (c != nullptr && (c->overrideSorting_ || c->IsRootCanvas())) return c;
    }
    return this;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    // Recurses one level at most, because a root's RootCanvas is itself.
    if (root != this) return root->ScaleFactor();
    if (const CanvasScaler* scaler = GetComponent<CanvasScaler>();
        scaler != nullptr && scaler->IsActiveAndEnabled())
        return scaler->ComputeScaleFactor(
            {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
    return scaleFactor_;
}

float Canvas::ReferencePixelsPerUnit() const {
    const Canvas* root = RootCanvas();
    const CanvasScaler* scaler = root->GetComponent<CanvasScaler>();
    if (scaler != nullptr && scaler->IsActiveAndEnabled()) return scaler->ReferencePixelsPerUnit();
    return root->referencePixelsPerUnit_;
}

RenderMode Canvas::EffectiveRenderMode() const {
    const Canvas* root = RootCanvas();
    if (root->renderMode_ == RenderMode::ScreenSpaceCamera && !root->worldCamera_.IsAlive())
        return RenderMode::ScreenSpaceOverlay;
    return root->renderMode_;
}

Camera* Canvas::EventCamera() const {
    const Canvas* root = RootCanvas();
    switch (EffectiveRenderMode()) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root->worldCamera_.Get();
        case RenderMode::WorldSpace:
            return root->worldCamera_.IsAlive() ? root->worldCamera_.Get() : Camera::Main();
    }
    return nullptr;
}

RectTransform& Canvas::GetRectTransform() const {
    return *RectTransform::Ensure(Owner());
}

bool Canvas::PlacementHolds(int screenWidth, int screenHeight) const {
    const PlacementMemo& m = placement_;
    return m.filled && renderMode_ == RenderMode::ScreenSpaceOverlay && IsActiveAndEnabled() &&
           m.clocks.StillHold(GetTransform()) && m.screenWidth == screenWidth && m.screenHeight == screenHeight;
}

void Canvas::UpdatePlacement() {
    // Cleared first, so that the early returns below leave no stale memo.
    placement_.filled = false;
    if (!IsActiveAndEnabled() || !IsRootCanvas()) return;
    const RenderMode mode = EffectiveRenderMode();
    if (mode == RenderMode::WorldSpace) return;
    float scale = ScaleFactor();
    // Written as a negated test so that NaN is caught along with zero and negatives; the size
    // below is divided by this value.
    if (!(scale > 1e-6f)) scale = 1e-6f;

    Rect pixels{0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    Vector3 position{pixels.width * 0.5f, pixels.height * 0.5f, 0.0f};
    Quaternion rotation = Quaternion::Identity();
    float unitsPerPixel = 1.0f;
    if (mode == RenderMode::ScreenSpaceCamera) {
        // Not null here: EffectiveRenderMode reports camera mode only while the root's camera is
        // alive, and this canvas is the root.
        const Camera& camera = *worldCamera_.Get();
        pixels = camera.PixelRect();
        position = camera.ViewportToWorldPoint({0.5f, 0.5f, planeDistance_});
        rotation = camera.GetTransform().Rotation();
        // World height of the view at the plane. A 60 degree perspective view at distance 100 is
        // about 115.5 units high, so over 1080 pixels one pixel is about 0.107 units.
        const float viewHeight =
            camera.Orthographic()
                ? 2.0f * camera.OrthographicSize()
                : 2.0f * planeDistance_ * std::tan(camera.FieldOfView() * 0.5f * math::kDegToRad);
        unitsPerPixel = pixels.height > 0.0f ? viewHeight / pixels.height : 1.0f;
    }

    RectTransform& rect = GetRectTransform();
    rect.SetAnchors(Vector2::Zero(), Vector2::Zero());
    rect.SetPivot({0.5f, 0.5f});
    // Size and scale cancel out: a 1920x1080 overlay at scale 2 is 960x540 canvas units, drawn at
    // local scale 2.
    rect.SetSizeDelta(pixels.Size() / scale);
    Transform& t = GetTransform();
    if (!ApproximatelyEqual(t.Position(), position)) t.SetPosition(position);
    if (!ApproximatelyEqual(t.Rotation(), rotation)) t.SetRotation(rotation);
    const float s = unitsPerPixel * scale;
    if (const Vector3 local{s, s, s}; t.LocalScale() != local) t.SetLocalScale(local);
    // The clocks are read after the writes above, so this placement's own changes do not make the
    // memo stale. Camera mode falling back to overlay is not remembered.
    if (mode == RenderMode::ScreenSpaceOverlay && renderMode_ == RenderMode::ScreenSpaceOverlay)
        placement_ = {true, detail::UiClocks::Now(), Screen::Width(), Screen::Height()};
}

}  // namespace engine
