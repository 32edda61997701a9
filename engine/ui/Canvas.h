#pragma once
// Canvas: the root of a UI drawing area, or a nested one that sorts on its own.
//
// Render modes (the numbers the game reads):
//   ScreenSpaceOverlay (0)  drawn over everything; canvas space is screen pixels / scale factor.
//   ScreenSpaceCamera  (1)  drawn by WorldCamera at PlaneDistance in front of it, filling its view;
//                           without a camera it behaves as an overlay.
//   WorldSpace         (2)  an ordinary object in the world; its RectTransform is the game's.
// A root canvas in the two screen modes drives its own RectTransform and Transform: anchors (0, 0),
// pivot (0.5, 0.5), size = the screen (overlay) or the camera's pixel rectangle, divided by the scale
// factor, scale = the scale factor (overlay: one canvas unit is ScaleFactor pixels). The placement is
// brought up to date when the canvas is enabled, when the screen changes, at the UI's update points
// of each frame (before the event system and before rendering) and by UpdatePlacement().
//
// Sorting: every root canvas, and every nested canvas with OverrideSorting, is a sort group. Groups draw
// (and are hit) in this order, bottom to top: all camera and world groups, then all overlay groups;
// among camera/world groups by the drawing camera's depth; then by sorting layer (SortingLayers), then
// by SortingOrder, then (camera groups) farther from the camera first, then in hierarchy order. Within a
// group graphics draw in hierarchy order (depth first), later above earlier.
//
// Enabled flag: a disabled canvas hides its whole subtree, nested canvases included, and nothing in it
// is hit. Main thread only.
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/camera/Camera.h"
#include "engine/ui/detail/UiClocks.h"

namespace engine {

class RectTransform;
namespace detail {
class UiSystem;
}

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
const char* ToString(RenderMode mode);

class Canvas final : public Component {
public:
    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    Camera* WorldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera);
    float PlaneDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance);

    const std::string& SortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    // Position of the sorting layer in SortingLayers (unknown names sort as "Default").
    int SortingLayerValue() const;
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // Nested canvases only: sort as a group of its own with its own layer and order.
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) { overrideSorting_ = on; }

    // No Canvas on any ancestor.
    bool IsRootCanvas() const;
    // The topmost canvas of this canvas's hierarchy (itself when it is a root).
    Canvas* RootCanvas() const;
    // The canvas whose sort group this one draws in: itself when it is a root or overrides sorting.
    const Canvas* SortingCanvas() const;

    // Canvas units to pixels. Root: the CanvasScaler on the same object when it is enabled, else the
    // value set here (default 1). Nested: the root's.
    float ScaleFactor() const;
    void SetScaleFactor(float factor);
    // Sprite pixels per canvas unit for native sizes: the root's CanvasScaler's when it has an enabled
    // one, else the value set here (default 100).
    float ReferencePixelsPerUnit() const;
    void SetReferencePixelsPerUnit(float ppu) { referencePixelsPerUnit_ = ppu; }

    // The mode the root canvas actually renders in (camera mode without a camera reads as overlay).
    RenderMode EffectiveRenderMode() const;
    // The camera pointer events and conversions use: null for overlay, the world camera for camera mode,
    // the world camera or else the main camera for world mode. Decided by the root canvas.
    Camera* EventCamera() const;

    RectTransform& GetRectTransform() const;
    // Brings a root canvas's driven placement up to date at once.
    void UpdatePlacement();

protected:
    void OnCreate() override;
    void OnCloned(const CloneMap& map) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::UiSystem;
    // The UI's per-frame update points call UpdatePlacement() on a root unless the placement last applied
    // to an overlay root still holds (PlacementMemo) on a screen of this size (read once per pass); then
    // there is nothing to do, whether or not the canvas is still a root.
    bool PlacementHolds(int screenWidth, int screenHeight) const;

    // What the overlay placement last applied was computed from. It still holds while no component was
    // added or removed anywhere (the same root-ness, scaler and rectangle), no rectangle's geometry changed
    // (no one resized this canvas), this transform and its ancestors kept their placement and parent, and
    // the screen kept its size; every other input (mode, camera, plane distance, scale factor, the
    // scaler's settings and enabled state, this canvas's enabled state) updates the placement at once
    // through UpdatePlacement, which fills the memo again.
    struct PlacementMemo {
        bool filled = false;
        detail::UiClocks clocks;
        int screenWidth = 0;
        int screenHeight = 0;
    };

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
    PlacementMemo placement_;
};

}  // namespace engine
