#pragma once
// Graphic: the base of everything a canvas draws (images, labels). Holds the colour, the optional
// material and whether pointers hit it. A graphic draws when it is active and enabled under an enabled
// canvas; it is hit by a pointer when, in addition, RaycastTarget is on, its canvas has an enabled
// GraphicRaycaster, the canvas groups above it block raycasts and the point lies inside its rectangle
// and every RectMask above it. Its object gets a RectTransform when it has none. Main thread only.
#include "engine/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/UiMaterial.h"

namespace engine {

class Canvas;
class RectTransform;

enum class GraphicKind { Image, Text };

class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // Replaces only the alpha of the colour.
    void SetAlpha(float alpha) { color_.a = alpha; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // Null: the default UI material.
    const UiMaterialRef& Material() const { return material_; }
    void SetMaterial(UiMaterialRef material) { material_ = std::move(material); }

    RectTransform* GetRectTransform() const;
    // Nearest canvas on this object or above (null when none).
    Canvas* GetCanvas() const;

    virtual GraphicKind Kind() const = 0;
    // Sizes the rectangle to the content's natural size (images: the sprite's); others do nothing.
    virtual void SetNativeSize() {}

protected:
    Graphic() = default;
    void OnCreate() override;

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    UiMaterialRef material_;
};

}  // namespace engine
