#pragma once
// UiBuilder: short ways to build UI by code (scene builders, samples, tests). Each call creates active
// objects with their RectTransform first, so the geometry set here is in place before any hook runs.
#include <string>

#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"

namespace engine {

class SceneObject;
class RectTransform;
class Image;
class Text;
class Button;
class ScrollRect;
class Camera;

struct CanvasDef {
    std::string name = "Canvas";
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Camera* camera = nullptr;  // world camera (camera and world modes)
    float planeDistance = 100.0f;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    // With a reference resolution the canvas gets a CanvasScaler scaling with the screen size.
    bool scaleWithScreen = false;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    bool raycaster = true;  // add a GraphicRaycaster
};

// Placement of a new element in its parent: anchors, pivot, anchored position and size.
struct RectDef {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{100.0f, 100.0f};
};

class UiBuilder {
public:
    // A root canvas (parent null), or a nested one under `parent` that sorts as a group of its own.
    static Ref<Canvas> CreateCanvas(const CanvasDef& def, SceneObject* parent = nullptr);
    static Ref<RectTransform> CreateRect(std::string name, RectTransform& parent, const RectDef& def = {});
    static Ref<Image> CreateImage(std::string name, RectTransform& parent, const RectDef& def = {},
                                  Color color = Color::White(), SpriteRef sprite = {});
    static Ref<Text> CreateText(std::string name, RectTransform& parent, std::string text,
                                const RectDef& def = {});
    // An image (the target graphic) with a Button on the same object.
    static Ref<Button> CreateButton(std::string name, RectTransform& parent, const RectDef& def = {});
    // A scroll view: the view object (image, scroll rect) > "Viewport" (stretched, RectMask) > "Content"
    // (anchored to the viewport's top-left, pivot top-left, of `contentSize`).
    static Ref<ScrollRect> CreateScrollView(std::string name, RectTransform& parent, const RectDef& def,
                                            Vector2 contentSize);
};

}  // namespace engine
