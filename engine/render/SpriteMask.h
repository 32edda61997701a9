#pragma once
// SpriteMask: a sprite-shaped mask in world space. Sprite renderers whose mask interaction is not None
// are clipped by the masks whose range holds their sorting position: by default every position, with a
// custom range only positions above the back bound and up to the front bound (layer value, then order).
#include <string>
#include <string_view>

#include "engine/Sprite.h"
#include "engine/render/Renderer.h"

namespace engine {

class SpriteMask final : public Renderer {
public:
    SpriteMask() = default;
    explicit SpriteMask(SpriteRef sprite) : sprite_(std::move(sprite)) {}

    const SpriteRef& GetSprite() const { return sprite_; }
    void SetSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
    // Sprite alpha below this is outside the mask.
    float AlphaCutoff() const { return alphaCutoff_; }
    void SetAlphaCutoff(float cutoff) { alphaCutoff_ = cutoff; }

    bool IsCustomRangeActive() const { return customRange_; }
    void SetCustomRangeActive(bool active) { customRange_ = active; }
    int FrontSortingLayerId() const { return front_.Id(); }
    void SetFrontSortingLayerId(int id) { front_.SetId(id, *this, "SpriteMask"); }
    void SetFrontSortingLayerName(std::string_view name) { front_.SetName(name, *this, "SpriteMask"); }
    int FrontSortingOrder() const { return frontOrder_; }
    void SetFrontSortingOrder(int order) { frontOrder_ = order; }
    int BackSortingLayerId() const { return back_.Id(); }
    void SetBackSortingLayerId(int id) { back_.SetId(id, *this, "SpriteMask"); }
    void SetBackSortingLayerName(std::string_view name) { back_.SetName(name, *this, "SpriteMask"); }
    int BackSortingOrder() const { return backOrder_; }
    void SetBackSortingOrder(int order) { backOrder_ = order; }

    // True when a renderer at (layer value, order) lies in this mask's range.
    bool AffectsPosition(int layerValue, int order) const;

    bool HasContent() const override { return sprite_ != nullptr; }
    Bounds WorldBounds() const override;

private:
    SpriteRef sprite_;
    float alphaCutoff_ = 0.2f;
    bool customRange_ = false;
    detail::LayerField front_;
    int frontOrder_ = 0;
    detail::LayerField back_;
    int backOrder_ = 0;
};

}  // namespace engine
