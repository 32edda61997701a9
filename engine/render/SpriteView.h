#pragma once
// SpriteView: draws one sprite in world space at its object's transform.
#include "engine/Sprite.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };
// How the renderer reacts to sprite masks: drawn everywhere, only inside, or only outside the masks
// whose range holds its sorting position.
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteView : public Renderer {
public:
    SpriteView() = default;
    explicit SpriteView(SpriteRef sprite) : sprite_(std::move(sprite)) {}

    const SpriteRef& GetSprite() const { return sprite_; }
    void SetSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
    // Tint multiplied with the sprite (alpha included). White by default.
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    SpriteDrawMode DrawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }
    // Drawn size in local units. Simple: the sprite's own size (SetSize is kept for the other modes);
    // Sliced and Tiled: the size set, or the sprite's size until one is set.
    Vector2 Size() const;
    void SetSize(Vector2 size);
    SpriteMaskInteraction MaskInteraction() const { return maskInteraction_; }
    void SetMaskInteraction(SpriteMaskInteraction interaction) { maskInteraction_ = interaction; }

    bool HasContent() const override { return sprite_ != nullptr; }
    Bounds WorldBounds() const override;

private:
    SpriteRef sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vector2 size_{0.0f, 0.0f};
    bool sizeSet_ = false;
    SpriteMaskInteraction maskInteraction_ = SpriteMaskInteraction::None;
};

}  // namespace engine
