#pragma once
// Image: a graphic that shows a sprite (or a plain coloured rectangle without one).
// Filled images draw FillAmount of the sprite by FillMethod from FillOrigin; pointer hits use the whole
// rectangle whatever the fill. As a layout element its preferred size is the native size.
#include "engine/Sprite.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image final : public Graphic, public ILayoutElement {
public:
    const SpriteRef& GetSprite() const { return sprite_; }
    void SetSprite(SpriteRef sprite);
    ImageType Type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; radial: the corner or edge it starts at.
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    float FillAmount() const { return fillAmount_; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

    // The sprite's size in canvas units: pixels * canvas reference pixels per unit / sprite pixels per
    // unit; zero without a sprite.
    Vector2 NativeSize() const;
    // Anchors collapse to AnchorMin and the size becomes the native size (nothing without a sprite).
    void SetNativeSize() override;
    GraphicKind Kind() const override { return GraphicKind::Image; }

    // ILayoutElement
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override { return NativeSize().x; }
    float FlexibleWidth() const override { return -1.0f; }
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override { return NativeSize().y; }
    float FlexibleHeight() const override { return -1.0f; }
    int LayoutPriority() const override { return 0; }

private:
    SpriteRef sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine
