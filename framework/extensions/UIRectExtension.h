#pragma once
// UIRectExtension: how the canvas of a UI rectangle renders, and screen or viewport points in the
// rectangle's local space. The rectangle must have a canvas on its object or above (misuse otherwise).
// Main thread only.
#include "engine/camera/Camera.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Nimbo::Extensions {

class UIRectExtension final {
public:
    UIRectExtension() = delete;

    // Screen camera when the nearest canvas renders with a camera or has one assigned, else screen
    // overlay (never world).
    static engine::RenderMode GetCanvasRenderMode(const engine::RectTransform& rect);
    // The same mode, and the canvas's camera for screen camera (null for screen overlay).
    static void GetCanvasRenderModeAndCamera(const engine::RectTransform& rect, engine::RenderMode& mode,
                                             engine::Camera*& camera);
    // The screen point in the rectangle's local space (relative to its pivot): without a camera for
    // screen overlay, through `camera` for screen camera (zero when the ray misses the rectangle's plane).
    // Another mode throws runtime::ArgumentException "Cannot support RenderMode: " and its name.
    static engine::Vector2 ScreenPointToLocalPoint(const engine::RectTransform& rect,
                                                   engine::Vector2 screenPoint, engine::RenderMode mode,
                                                   const engine::Camera* camera);
    // The same for a viewport point, scaled by the screen's size in pixels first.
    static engine::Vector2 ViewportPointToLocalPoint(const engine::RectTransform& rect,
                                                     engine::Vector2 viewportPoint, engine::RenderMode mode,
                                                     const engine::Camera* camera);
};

}  // namespace Nimbo::Extensions
