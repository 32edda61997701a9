#pragma once
// CanvasExtension: the camera a canvas renders with, and moving a world point from one canvas to the
// matching place of another (the same anchored offset from the canvas's centre).
//
// The move uses one shared helper rectangle, the rect syncer: an object named "Canvas Extension - Rect
// Syncer", made on first use and made again after the engine destroyed it (with its scene, say). It is
// parented under a canvas only during a move and has no parent between moves. Main thread only.
#include "engine/camera/Camera.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

class CanvasExtension final {
public:
    static constexpr const char* kRectSyncerName = "Canvas Extension - Rect Syncer";

    CanvasExtension() = delete;

    // Null when the canvas's root canvas is set to render as a screen overlay, else the root's camera.
    static engine::Camera* GetRenderCamera(const engine::Canvas& canvas);

    // The rect syncer, made (and adjusted) when missing.
    static engine::RectTransform& RectSyncer();
    // Pivot and both anchors at (0.5, 0.5), when the rect syncer exists.
    static void AdjustRectSyncer();

    // The world point under `toCanvas` at the anchored offset `fromWorldPoint` has under `fromCanvas`.
    static engine::Vector3 TransformWorldPoint(engine::RectTransform& fromCanvas,
                                               engine::RectTransform& toCanvas,
                                               engine::Vector3 fromWorldPoint);
    // The same for `fromRect`'s world position, from the canvas above it; without one, logs "Cannot found
    // canvas of this rect" (information, with `fromRect` as context) and returns the zero vector.
    static engine::Vector3 TransformWorldPoint(engine::RectTransform& toCanvas,
                                               const engine::RectTransform& fromRect);
    static engine::Vector3 TransformWorldPoint(engine::Canvas& toCanvas,
                                               const engine::RectTransform& fromRect);
};
