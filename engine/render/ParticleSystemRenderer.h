#pragma once
// ParticleSystemRenderer: draws the particles of the ParticleSystem on the same object, with the
// material's main texture and the renderer's sorting. Add it next to a ParticleSystem that is drawn.
#include "engine/Sprite.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystemRenderer final : public Renderer {
public:
    // World size multiplier of every particle.
    float SizeScale() const { return sizeScale_; }
    void SetSizeScale(float scale) { sizeScale_ = scale; }
    // The picture of every particle (a spark, a flake), drawn upright at the particle's size in its
    // colour; null: a disc.
    const SpriteRef& GetSprite() const { return sprite_; }
    void SetSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }

    // True while the sibling particle system holds particles.
    bool HasContent() const override;
    // The box around the live particles.
    Bounds WorldBounds() const override;

private:
    float sizeScale_ = 1.0f;
    SpriteRef sprite_;
};

}  // namespace engine
