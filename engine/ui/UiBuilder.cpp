/*
 * Builds UI objects in layers: CreateRect makes a placed object, CreateImage and CreateText add a
 * graphic to it, and CreateButton and CreateScrollView start from an image. Each step reaches the
 * shared object through Owner(), so the components of one element sit side by side. The functions
 * keep no state between calls, and each returns the component a caller is most likely to configure
 * further.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The size goes in as a size delta, so it is the real size only on an axis where both anchors
// coincide. The default RectDef gives 100 by 100 around the parent's centre; with anchors spread
// apart, the 100 would be added to the span between them.
void Apply(RectTransform& rect, const RectDef& def) {
    rect.SetAnchors(def.anchorMin, def.anchorMax);
    rect.SetPivot(def.pivot);
    rect.SetSizeDelta(def.size);
    rect.SetAnchoredPosition(def.position);
}

}  // namespace

Ref<Canvas> UiBuilder::CreateCanvas(const CanvasDef& def, SceneObject* parent) {
    Ref<RectTransform> rect = RectTransform::Create(def.name, parent);
    SceneObject& object = rect->Owner();
    if (def.scaleWithScreen) {
        Ref<CanvasScaler> scaler = object.AddComponent<CanvasScaler>();
        scaler->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution(def.referenceResolution);
        scaler->SetMatchWidthOrHeight(def.matchWidthOrHeight);
    }
    if (def.raycaster) (void)object.AddComponent<GraphicRaycaster>();
    Ref<Canvas> canvas = object.AddComponent<Canvas>();
    canvas->SetSortingLayerName(def.sortingLayer);
    canvas->SetSortingOrder(def.sortingOrder);
    canvas->SetPlaneDistance(def.planeDistance);
    canvas->SetWorldCamera(def.camera);
    canvas->SetRenderMode(def.renderMode);
    // A nested canvas needs this for the sorting layer and order set above to apply to it as a
    // group of its own.
    if (parent != nullptr) canvas->SetOverrideSorting(true);
    return canvas;
}

Ref<RectTransform> UiBuilder::CreateRect(std::string name, RectTransform& parent, const RectDef& def) {
    Ref<RectTransform> rect = RectTransform::Create(std::move(name), &parent.Owner());
    Apply(*rect, def);
    return rect;
}

Ref<Image> UiBuilder::CreateImage(std::string name, RectTransform& parent, const RectDef& def, Color color,
                                  SpriteRef sprite) {
    Ref<RectTransform> rect = CreateRect(std::move(name), parent, def);
    Ref<Image> image = rect->Owner().AddComponent<Image>();
    image->SetColor(color);
    image->SetSprite(std::move(sprite));
    return image;
}

Ref<Text> UiBuilder::CreateText(std::string name, RectTransform& parent, std::string text,
                                const RectDef& def) {
    Ref<RectTransform> rect = CreateRect(std::move(name), parent, def);
    // Only the text is set here; the font size (36), upper-left alignment and word wrap stay at
    // Text's defaults until the caller changes them.
    Ref<Text> label = rect->Owner().AddComponent<Text>();
    label->SetText(std::move(text));
    return label;
}

Ref<Button> UiBuilder::CreateButton(std::string name, RectTransform& parent, const RectDef& def) {
    Ref<Image> image = CreateImage(std::move(name), parent, def);
    Ref<Button> button = image->Owner().AddComponent<Button>();
    button->SetTargetGraphic(image.Get());
    return button;
}

Ref<ScrollRect> UiBuilder::CreateScrollView(std::string name, RectTransform& parent, const RectDef& def,
                                            Vector2 contentSize) {
    Ref<Image> background = CreateImage(std::move(name), parent, def);
    RectTransform& view = *background->GetRectTransform();
    Ref<RectTransform> viewport = CreateRect("Viewport", view);
    // Replaces the default centred 100 by 100 placement, so the viewport, and with it the mask,
    // follows the view's size.
    viewport->Stretch();
    (void)viewport->Owner().AddComponent<RectMask>();
    // Both anchors and the pivot are (0, 1), the top-left corner, and the position is zero.
    // Content of 300 by 900 therefore starts at the viewport's top-left corner and extends 300
    // right and 900 down.
    Ref<RectTransform> content =
        CreateRect("Content", *viewport, RectDef{{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {}, contentSize});
    Ref<ScrollRect> scroll = view.Owner().AddComponent<ScrollRect>();
    scroll->SetViewport(viewport.Get());
    scroll->SetContent(content.Get());
    return scroll;
}

}  // namespace engine
