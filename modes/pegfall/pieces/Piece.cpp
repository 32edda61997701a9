/*
 * Carries what the piece kinds have in common: loading from a record, life state, damage,
 * overlays, and the way back to the pool. Public calls do the shared checks and then hand over to
 * the kind's Execute_ operation, or to the overlay while there is one. PieceManager sets the pool,
 * calls LoadFromData and then registers the piece; DestroySelf undoes this by unregistering it and
 * putting it back. As objects are reused, LoadFromData must clear what the last use left behind: a
 * stopped shape routine, switched-off shapes and an old overlay.
 */
#include "modes/pegfall/pieces/Piece.h"

#include <utility>

#include "engine/CloneMap.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Shape.h"
#include "framework/pool/PoolManager.h"
#include "modes/pegfall/pieces/GamePlayEvents.h"
#include "modes/pegfall/pieces/PegfallUtility.h"
#include "modes/pegfall/pieces/PieceManager.h"
#include "modes/pegfall/pieces/PieceOverlay.h"

namespace Pegfall {
namespace {

// Shared by all pieces, so no two loads get the same number. It is raised before use: the first
// load gets 1, and 0 marks a piece that was never loaded.
uint64_t nextSpawnGeneration = 0;

}  // namespace

// A null record leaves the piece untouched, with its old generation. The shared fields are set
// before the kind's own loading, which can therefore rely on Kind, Size, Health and Data.
void Piece::LoadFromData(std::shared_ptr<const PieceData> data) {
    if (data == nullptr) return;
    spawnGeneration_ = ++nextSpawnGeneration;
    // A piece put away in the middle of a re-activation would come back with its shapes off.
    if (colliderRoutine_.IsRunning()) StopRoutine(colliderRoutine_);
    colliderRoutine_ = {};
    SetActiveCollider(true);
    Data = std::move(data);
    Kind = Data->Id;
    NftId = Data->NftId;
    Size = Data->Size;
    Health = Data->Health;
    GetTransform().SetLocalScale(engine::Vector3::One() * Size);
    // Removing the old overlay can start the shape routine again through RemoveOverlay, so this
    // comes after the routine was reset above. The link is then cleared even if the removal was
    // refused.
    if (PieceOverlay* old = Overlay.Get()) (void)DestroyOverlay(*old);
    Overlay = nullptr;
    Execute_LoadFromData(*Data);
}

void Piece::AfterAllPieceSpawned() {
    Execute_AfterAllPieceSpawned();
}

void Piece::Prepare() {
    LiveState = PieceLiveState::Prepare;
    Execute_Prepare();
}

void Piece::Alive() {
    LiveState = PieceLiveState::Alive;
    Execute_Alive();
}

// Changes the state and runs the kind's reaction, but leaves the piece registered and out of its
// pool; that is the work of DestroySelf. The state is set first, so damage that comes back to this
// piece during Execute_Dead is ignored.
void Piece::Dead() {
    LiveState = PieceLiveState::Dead;
    Execute_Dead();
}

// The state is tested before the overlay, so the overlay of a piece that is still in Prepare takes
// no damage either.
void Piece::TakeDamage(const DamageMessage& message) {
    if (!IsPieceAlive()) return;
    if (PieceOverlay* overlay = Overlay.Get()) {
        overlay->TakeDamage(message);
        return;
    }
    Execute_TakeDamage(message);
}

void Piece::OnCollisionWithOtherBall(BallPiece& otherBall) {
    if (PieceOverlay* overlay = Overlay.Get()) {
        overlay->OnCollisionWithOtherBall(otherBall);
        return;
    }
    Execute_OnCollisionWithOtherBall(otherBall);
}

void Piece::MinusHealth(int value) {
    if (Health <= 0) {
        engine::Log::Error("Health đã <= 0 rồi sao còn trừ", engine::Ref<engine::Object>(&Owner()));
        return;
    }
    // Comparing first keeps the result from going below 0: with Health 3, a value of 2 leaves 1
    // and a value of 5 leaves 0.
    Health = value >= Health ? 0 : Health - value;
}

// The piece is marked Dead and unregistered before it goes to the pool, so a reused object does
// not keep its old entry in the list. Without a current manager that step is skipped. A piece that
// was given no pool is destroyed together with its object.
void Piece::DestroySelf() {
    LiveState = PieceLiveState::Dead;
    if (PieceManager* manager = PieceManager::Current()) manager->UnRegisterPiece(*this);
    if (pool_ != nullptr) {
        pool_->PutIn(engine::Ref<Piece>(this));
        return;
    }
    engine::Destroy(&Owner());
}

void Piece::FireEvent_OnDead() {
    GamePlayEvents::OnPieceDead().Emit(OnPieceDeadData{Kind, NftId, Data, engine::Ref<Piece>(this)});
}

// Listeners run after the piece is Dead and off the manager's list, so one that counts the living
// pieces no longer counts this one.
void Piece::DestroySelf_And_FireEvent_OnDead() {
    DestroySelf();
    FireEvent_OnDead();
}

std::vector<engine::Ref<Piece>> Piece::ExplosionLevelUp(float radius) {
    return PegfallUtility::ExplosionLevelUp(GetTransform().Position(), radius, PegfallUtility::kAllLayers, this);
}

std::vector<engine::Ref<Piece>> Piece::ExplosionSpecial(float radius) {
    return PegfallUtility::ExplosionSpecial(GetTransform().Position(), radius, PegfallUtility::kAllLayers, this);
}

std::vector<engine::Ref<Piece>> Piece::ExplosionLevelUp_WithPunch(float radius, float punchForce) {
    return PegfallUtility::ExplosionLevelUp_WithPunch(GetTransform().Position(), radius, punchForce,
                                                      PegfallUtility::kAllLayers, this);
}

std::vector<engine::Ref<Piece>> Piece::ExplosionSpecial_WithPunch(float radius, float punchForce) {
    return PegfallUtility::ExplosionSpecial_WithPunch(GetTransform().Position(), radius, punchForce,
                                                      PegfallUtility::kAllLayers, this);
}

void Piece::Punch(engine::Vector3 force) {
    engine::PhysicsBody* body = Rigidbody.Get();
    if (!Punchable || body == nullptr || body->IsKinematic()) return;
    // Clearing the velocity makes the result independent of earlier motion: an impulse of (25, 0)
    // on a body of mass 5 gives 5 along x, whether the piece was falling or at rest.
    body->SetVelocity({0.0f, 0.0f});
    body->AddForce({force.x, force.y}, engine::ForceKind::Impulse);
}

// Both partners are checked before either is changed, so a refused call leaves them as they were.
// The two links are set together, and RemoveOverlay relies on both.
bool Piece::SetOverlay(PieceOverlay& overlay) {
    const engine::Ref<engine::Object> context(&Owner());
    if (overlay.OwnerPiece != nullptr) {
        engine::Log::Error("Overlay này đã thuộc về 1 piece khác", context);
        return false;
    }
    if (Overlay != nullptr) {
        engine::Log::Error("Piece đã có Overlay rồi nên không set được tiếp", context);
        return false;
    }
    Overlay = engine::Ref<PieceOverlay>(&overlay);
    overlay.OwnerPiece = engine::Ref<Piece>(this);
    engine::Transform& transform = overlay.GetTransform();
    transform.SetParent(&GetTransform(), false);
    transform.SetLocalPosition(engine::Vector3::Zero());
    transform.SetLocalRotation(engine::Quaternion::Identity());
    return true;
}

// All three tests come before the first change. The overlay is only unlinked and detached here;
// its owner must still put it away, as DestroyOverlay does.
bool Piece::RemoveOverlay(PieceOverlay& overlay) {
    const engine::Ref<engine::Object> context(&Owner());
    if (overlay.OwnerPiece.Get() != this) {
        engine::Log::Error("Overlay này ko thuộc về Piece này để remove", context);
        return false;
    }
    if (Overlay == nullptr) {
        engine::Log::Error("Piece chưa có Overlay thì làm sao mà remove được", context);
        return false;
    }
    if (Overlay.Get() != &overlay) {
        engine::Log::Error("Overlay hiện tại của Piece không phải overlay muốn remove", context);
        return false;
    }
    Overlay = nullptr;
    overlay.OwnerPiece = nullptr;
    overlay.GetTransform().SetParent(nullptr, true);
    ReActiveCollider();
    return true;
}

bool Piece::DestroyOverlay(PieceOverlay& overlay) {
    // Unlinked first, so the piece holds no reference to an overlay that is already back in its
    // pool.
    if (!RemoveOverlay(overlay)) return false;
    overlay.DestroySelf();
    return true;
}

void Piece::SetActiveCollider(bool active) {
    for (const engine::Ref<engine::Shape>& collider : ListCollider) {
        if (engine::Shape* shape = collider.Get()) shape->SetEnabled(active);
    }
}

// A routine still waiting is stopped first; otherwise it would switch the shapes on in the middle
// of the new pause.
void Piece::ReActiveCollider() {
    if (colliderRoutine_.IsRunning()) StopRoutine(colliderRoutine_);
    colliderRoutine_ = {};
    if (ListCollider.empty() || !Owner().ActiveInHierarchy()) return;
    colliderRoutine_ = StartRoutine(ReActiveColliderRoutine(), "ReActiveCollider");
}

engine::Routine Piece::ReActiveColliderRoutine() {
    SetActiveCollider(false);
    // The shapes have to stay off through a whole physics step: switched off and on between two
    // steps, the change could go unnoticed and the touches would not begin again.
    co_await engine::WaitEndOfFixedStep{};
    SetActiveCollider(true);
    colliderRoutine_ = {};
}

void Piece::IgnoreCollision(engine::Shape& other) {
    for (const engine::Ref<engine::Shape>& collider : ListCollider) {
        if (engine::Shape* shape = collider.Get()) engine::Physics::IgnoreCollision(*shape, other);
    }
}

void Piece::PlayVfx(const engine::Ref<engine::ParticleSystem>& effectTemplate, float duration) {
    PegfallUtility::PlayVfx(effectTemplate, GetTransform().Position(), duration);
}

// The copied Refs still point at the shapes and body of the source. Without the mapping, a clone's
// SetActiveCollider or Punch would act on the source instead of on itself.
void Piece::OnCloned(const engine::CloneMap& map) {
    for (engine::Ref<engine::Shape>& collider : ListCollider) collider = map.Map(collider);
    Rigidbody = map.Map(Rigidbody);
}

}  // namespace Pegfall
