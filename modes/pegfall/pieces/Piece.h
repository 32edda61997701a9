#pragma once
// Piece: everything on the drop-ball board is one — the numbered balls, and the boxes, barrels, walls,
// rocks, goal balls, dynamite, fireworks, chains and ball eaters a level file places. A piece is an
// object with a physics body and its shapes, made from a template of the piece table and recycled
// through a pool keyed by that template. Each kind derives from Piece and overrides a few Execute_
// operations (all empty here).
//
// Life: a spawned piece is Prepare (a new object) or still Dead (a recycled one) until its spawner sets
// the state it wants; only Alive pieces take damage, are found by the area queries and count as alive
// for the registry. DestroySelf takes a piece out of play (Dead, unregistered, back to its pool) and
// fires nothing; DestroySelf_And_FireEvent_OnDead is every death that counts.
//
// An overlay on a piece (ice) takes the piece's damage and ball touches until it is gone; taking it
// away turns the piece's shapes off for one physics step, so touches with what the piece already rests
// against begin again. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "framework/pool/Pool.h"
#include "modes/pegfall/level/LevelData.h"
#include "modes/pegfall/pieces/DamageMessage.h"
#include "modes/pegfall/pieces/PieceOverlay.h"

namespace engine {
class ParticleSystem;
class PhysicsBody;
class Shape;
}  // namespace engine

namespace Pegfall {

class BallPiece;

enum class PieceLiveState : int32_t { Prepare = 0, Alive = 1, Dead = 2 };

class Piece : public engine::Component {
public:
    using PiecePool = Nimbo::PoolSystem::Pool<Piece>;

    // Set on the template.
    bool Punchable = false;  // explosions push it
    std::vector<engine::Ref<engine::Shape>> ListCollider;
    engine::Ref<engine::PhysicsBody> Rigidbody;

    // From the record it was loaded from.
    PieceId Kind = PieceId::box;
    int NftId = kNoNftId;
    float Size = 1.0f;
    int Health = 1;
    std::shared_ptr<const PieceData> Data;
    engine::Ref<PieceOverlay> Overlay;
    PieceLiveState LiveState = PieceLiveState::Prepare;

    // Copies the record's kind, number, size and health, scales the piece to its size, destroys an overlay
    // left from an earlier use, then the kind's own loading. The life state is left as it is.
    void LoadFromData(std::shared_ptr<const PieceData> data);
    void AfterAllPieceSpawned();

    void Prepare();
    void Alive();
    void Dead();
    void SetLiveState(PieceLiveState state) { LiveState = state; }
    bool IsPieceAlive() const { return LiveState == PieceLiveState::Alive; }

    // Ignored unless Alive; an overlay takes it in the piece's place.
    void TakeDamage(const DamageMessage& message);
    // A ball touched the piece (the ball checked the states); an overlay takes it in the piece's place.
    void OnCollisionWithOtherBall(BallPiece& otherBall);

    // Health falls by `value`, never below 0; at 0 or below already it is logged and nothing changes.
    void MinusHealth(int value = 1);
    bool IsOutOfHealth() const { return Health <= 0; }

    void DestroySelf();
    void FireEvent_OnDead();
    void DestroySelf_And_FireEvent_OnDead();

    // The explosions of PegfallUtility around the piece's world position, sparing the piece itself.
    std::vector<engine::Ref<Piece>> ExplosionLevelUp(float radius);
    std::vector<engine::Ref<Piece>> ExplosionSpecial(float radius);
    std::vector<engine::Ref<Piece>> ExplosionLevelUp_WithPunch(float radius, float punchForce);
    std::vector<engine::Ref<Piece>> ExplosionSpecial_WithPunch(float radius, float punchForce);
    // Punchable pieces with a body that is not kinematic: the body stops, then takes `force` (x, y) as an
    // impulse.
    void Punch(engine::Vector3 force);

    // Links an overlay (false, logged, when either already has a partner).
    bool SetOverlay(PieceOverlay& overlay);
    // Unlinks this piece's own overlay and re-activates the shapes (false, logged, for any other one).
    bool RemoveOverlay(PieceOverlay& overlay);
    bool DestroyOverlay(PieceOverlay& overlay);

    void SetActiveCollider(bool active);
    // The shapes off for one physics step, then on again.
    void ReActiveCollider();
    // Contacts between each of the piece's shapes and `other` never happen.
    void IgnoreCollision(engine::Shape& other);

    // An effect from the pool of `effectTemplate` at the piece, played, back in its pool after `duration`
    // seconds of game time. Nothing for a missing template.
    void PlayVfx(const engine::Ref<engine::ParticleSystem>& effectTemplate, float duration);

    void SetPool(std::shared_ptr<PiecePool> pool) { pool_ = std::move(pool); }
    // A new number at every LoadFromData: a handle kept across a recycle tells the reused object from
    // the piece it was kept for.
    uint64_t SpawnGeneration() const { return spawnGeneration_; }

protected:
    Piece() = default;
    Piece(const Piece& other) = default;

    virtual void Execute_LoadFromData(const PieceData& /*data*/) {}
    virtual void Execute_AfterAllPieceSpawned() {}
    virtual void Execute_Prepare() {}
    virtual void Execute_Alive() {}
    virtual void Execute_Dead() {}
    virtual void Execute_TakeDamage(const DamageMessage& /*message*/) {}
    virtual void Execute_OnCollisionWithOtherBall(BallPiece& /*otherBall*/) {}

    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine ReActiveColliderRoutine();

    std::shared_ptr<PiecePool> pool_;
    engine::RoutineHandle colliderRoutine_;
    uint64_t spawnGeneration_ = 0;
};

}  // namespace Pegfall
