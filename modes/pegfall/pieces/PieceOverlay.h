#pragma once
// PieceOverlay: a layer that sits on a piece (ice) and takes the piece's damage and ball touches while
// it is there. It is a child of its piece, drawn at its own size inside the piece's scale, and recycled
// through a pool keyed by its template. Overlays fire no death event. Main thread only.
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "framework/pool/Pool.h"
#include "modes/pegfall/level/LevelData.h"
#include "modes/pegfall/pieces/DamageMessage.h"

namespace engine {
class ParticleSystem;
}

namespace Pegfall {

class BallPiece;
class Piece;

class PieceOverlay : public engine::Component {
public:
    using OverlayPool = Nimbo::PoolSystem::Pool<PieceOverlay>;

    PieceOverlayId Kind = PieceOverlayId::ice;
    float Size = 1.0f;
    int Health = 1;
    std::shared_ptr<const PieceOverlayData> Data;
    engine::Ref<Piece> OwnerPiece;  // the piece it covers, or none

    void LoadFromData(std::shared_ptr<const PieceOverlayData> data);
    void TakeDamage(const DamageMessage& message) { Execute_TakeDamage(message); }
    void OnCollisionWithOtherBall(BallPiece& ball) { Execute_OnCollisionWithOtherBall(ball); }
    void Dead() { Execute_Dead(); }

    void MinusHealth();
    bool IsOutOfHealth() const { return Health <= 0; }

    // Leaves its piece (whose shapes are re-activated), then back to its pool.
    void DestroySelf();
    void DestroySelf_And_FireEvent_OnDead() { DestroySelf(); }
    void PlayVfx(const engine::Ref<engine::ParticleSystem>& effectTemplate, float duration);

    void SetPool(std::shared_ptr<OverlayPool> pool) { pool_ = std::move(pool); }

protected:
    PieceOverlay() = default;
    PieceOverlay(const PieceOverlay& other) = default;

    virtual void Execute_LoadFromData(const PieceOverlayData& /*data*/) {}
    virtual void Execute_TakeDamage(const DamageMessage& /*message*/) {}
    virtual void Execute_Dead() {}
    virtual void Execute_OnCollisionWithOtherBall(BallPiece& /*ball*/) {}

private:
    std::shared_ptr<OverlayPool> pool_;
};

}  // namespace Pegfall
