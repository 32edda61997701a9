#pragma once
// UiDrawList: what the UI would draw this frame, in drawing order, for presenters and tests.
// Groups are the canvas sort groups bottom first (see Canvas.h); items within a group are its visible
// graphics in drawing order. An item is listed when the graphic draws (Graphic.h), its colour's alpha
// after the canvas groups is above 0 and it is not clipped away entirely by the masks above it.
#include <array>
#include <optional>
#include <vector>

#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct UiDrawItem {
    Ref<Graphic> graphic;
    GraphicKind kind = GraphicKind::Image;
    // Bottom-left, top-left, top-right, bottom-right in world space.
    std::array<Vector3, 4> worldCorners{};
    // Bounds of the corners on the screen, in pixels.
    Rect screenRect;
    // The graphic's colour with its alpha multiplied by the canvas groups above it.
    Color color;
    // Screen-space bounds of the masks above it, when there are any.
    std::optional<Rect> screenClip;
};

struct UiDrawGroup {
    Ref<Canvas> canvas;  // the root canvas or the nested canvas that sorts on its own
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> camera;  // null for overlay
    int sortingLayer = 0;
    int sortingOrder = 0;
    std::vector<UiDrawItem> items;
};

class UiDrawList {
public:
    static std::vector<UiDrawGroup> Collect();
};

}  // namespace engine
