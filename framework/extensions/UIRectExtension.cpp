/*
 * Reduces a canvas to one of two screen modes plus a camera, and uses such a pair to turn screen
 * points into a rectangle's local space. A caller first asks for the mode and camera, then passes
 * both to a conversion. Viewport points are scaled to pixels and then take the same route as
 * screen points.
 */
#include "framework/extensions/UIRectExtension.h"

#include <optional>
#include <string>

#include "engine/Assert.h"
#include "engine/camera/Screen.h"
#include "engine/ui/RectTransformUtility.h"
#include "runtime/Exceptions.h"

namespace Nimbo::Extensions {

namespace {

const engine::Canvas* CanvasOf(const engine::RectTransform& rect) {
    const engine::Canvas* canvas = rect.GetCanvas();
    ENGINE_CHECK(canvas != nullptr, "UIRectExtension: the rectangle has no canvas on its object or above");
    return canvas;
}

}  // namespace

engine::RenderMode UIRectExtension::GetCanvasRenderMode(const engine::RectTransform& rect) {
    // These are placeholders for the out parameters; the call below overwrites both, and the
    // camera is dropped.
    engine::RenderMode mode = engine::RenderMode::ScreenSpaceOverlay;
    engine::Camera* camera = nullptr;
    GetCanvasRenderModeAndCamera(rect, mode, camera);
    return mode;
}

void UIRectExtension::GetCanvasRenderModeAndCamera(const engine::RectTransform& rect,
                                                   engine::RenderMode& mode, engine::Camera*& camera) {
    // Both outputs are set before the canvas lookup, so the early return for a null canvas still
    // leaves them defined.
    mode = engine::RenderMode::ScreenSpaceOverlay;
    camera = nullptr;
    const engine::Canvas* canvas = CanvasOf(rect);
    if (canvas == nullptr) return;
    // An assigned camera is enough, whatever mode the canvas has. A world-space canvas with a
    // camera is reported as screen camera, and one without as overlay. A screen-camera canvas with
    // no camera assigned yields that mode with a null camera.
    if (canvas->GetRenderMode() == engine::RenderMode::ScreenSpaceCamera ||
        canvas->WorldCamera() != nullptr) {
        mode = engine::RenderMode::ScreenSpaceCamera;
        camera = canvas->WorldCamera();
    }
}

engine::Vector2 UIRectExtension::ScreenPointToLocalPoint(const engine::RectTransform& rect,
                                                         engine::Vector2 screenPoint, engine::RenderMode mode,
                                                         const engine::Camera* camera) {
    // Overlay points are converted without a camera, so one passed by the caller is ignored here.
    if (mode == engine::RenderMode::ScreenSpaceOverlay) camera = nullptr;
    if (mode != engine::RenderMode::ScreenSpaceOverlay && mode != engine::RenderMode::ScreenSpaceCamera) {
        throw runtime::ArgumentException(std::string("Cannot support RenderMode: ") + engine::ToString(mode));
    }
    // A miss gives (0, 0), which is also the pivot's own position, so the caller cannot tell the
    // two apart.
    return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, camera)
        .value_or(engine::Vector2::Zero());
}

engine::Vector2 UIRectExtension::ViewportPointToLocalPoint(const engine::RectTransform& rect,
                                                           engine::Vector2 viewportPoint,
                                                           engine::RenderMode mode,
                                                           const engine::Camera* camera) {
    // On a 1920 by 1080 screen, (0.5, 0.5) becomes (960, 540). Values outside 0 to 1 are not
    // clamped and give points off the screen.
    const engine::Vector2 screen{viewportPoint.x * static_cast<float>(engine::Screen::Width()),
                                 viewportPoint.y * static_cast<float>(engine::Screen::Height())};
    return ScreenPointToLocalPoint(rect, screen, mode, camera);
}

}  // namespace Nimbo::Extensions
