/*
 * Turns a circle on the board into a list of pieces, then hits and pushes them. FindPiecesAround
 * asks the physics for shapes and reduces them to live pieces; Damage sends each one a message
 * through Piece::TakeDamage, and the two WithPunch explosions pass the same list on to PunchAll. A
 * hit can kill pieces and spawn others before the next one is reached, so the list holds Refs that
 * are looked up again at each use. The returned list is the one found before the damage, so it can
 * name pieces that have died since.
 */
#include "modes/pegfall/pieces/PegfallUtility.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Shape.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "framework/pool/PoolManager.h"
#include "modes/pegfall/pieces/Piece.h"

namespace Pegfall {
namespace {

constexpr float kPunchSeconds = 0.35f;
constexpr int kPunchVibrato = 5;
const engine::Vector3 kPunch{0.15f, 0.15f, 0.0f};

// The search ends before the first hit, so a ball spawned by one of these hits is not added to the
// pass. A piece killed through a chain of hits while it waits its turn is passed over, because
// TakeDamage ignores whatever is not Alive.
std::vector<engine::Ref<Piece>> Damage(engine::Vector3 center, float radius, unsigned layerMask,
                                       const Piece* ignorePiece, DamageType type) {
    std::vector<engine::Ref<Piece>> found = PegfallUtility::FindPiecesAround(center, radius, layerMask, ignorePiece);
    // A piece that an earlier hit of this pass put away and that came back as another is not hit again.
    std::vector<uint64_t> generations;
    // The Refs can be followed without a check here, as nothing has run since the search. Example:
    // a piece noted with 7 dies, is taken from its pool for a new ball and loaded as 12; 12
    // differs from 7, so the new ball is spared.
    for (const engine::Ref<Piece>& ref : found) generations.push_back(ref->SpawnGeneration());
    for (size_t i = 0; i < found.size(); ++i) {
        Piece* piece = found[i].Get();
        if (piece != nullptr && piece != ignorePiece && piece->SpawnGeneration() == generations[i])
            piece->TakeDamage(DamageMessage::Create(type));
    }
    return found;
}

void PunchAll(const std::vector<engine::Ref<Piece>>& found, engine::Vector3 center, float punchForce,
              const Piece* ignorePiece) {
    // The sign is dropped for this test alone: a negative force passes it and pulls the pieces
    // towards the centre.
    if (std::fabs(punchForce) < 1e-6f) return;
    for (const engine::Ref<Piece>& ref : found) {
        Piece* piece = ref.Get();
        if (piece == nullptr || piece == ignorePiece) continue;
        // The push has the same strength at any distance. With the centre at (0, 0, 0), a piece at
        // (3, 4, 0) and a force of 25, the direction is (0.6, 0.8, 0) and the push (15, 20, 0).
        // Punch uses x and y alone, so a difference in z would weaken it.
        const engine::Vector3 away = (piece->GetTransform().Position() - center).Normalized();
        piece->Punch(away * punchForce);
    }
}

}  // namespace

std::vector<engine::Ref<Piece>> PegfallUtility::FindPiecesAround(engine::Vector3 center, float radius,
                                                                 unsigned layerMask, const Piece* ignorePiece) {
    std::vector<engine::Ref<Piece>> out;
    const std::vector<engine::Shape*> shapes =
        engine::Physics::OverlapCircleAll({center.x, center.y}, radius, engine::QueryFilter{.layerMask = layerMask});
    for (engine::Shape* shape : shapes) {
        // A shape may sit on a child object, so the piece is looked for up the parents. A piece
        // with several shapes in the circle turns up once per shape, which the listed test below
        // reduces to one entry and so to one hit.
        Piece* piece = shape->Owner().GetComponentInParent<Piece>();
        if (piece == nullptr || piece == ignorePiece || piece->Kind == PieceId::chain || !piece->IsPieceAlive()) continue;
        const bool listed = std::any_of(out.begin(), out.end(), [piece](const engine::Ref<Piece>& r) { return r.Get() == piece; });
        if (!listed) out.emplace_back(piece);
    }
    return out;
}

std::vector<engine::Ref<Piece>> PegfallUtility::ExplosionLevelUp(engine::Vector3 center, float radius,
                                                                 unsigned layerMask, const Piece* ignorePiece) {
    return Damage(center, radius, layerMask, ignorePiece, DamageType::LevelUp);
}

std::vector<engine::Ref<Piece>> PegfallUtility::ExplosionSpecial(engine::Vector3 center, float radius,
                                                                 unsigned layerMask, const Piece* ignorePiece) {
    return Damage(center, radius, layerMask, ignorePiece, DamageType::Special);
}

std::vector<engine::Ref<Piece>> PegfallUtility::ExplosionLevelUp_WithPunch(engine::Vector3 center, float radius,
                                                                           float punchForce, unsigned layerMask,
                                                                           const Piece* ignorePiece) {
    std::vector<engine::Ref<Piece>> found = Damage(center, radius, layerMask, ignorePiece, DamageType::LevelUp);
    PunchAll(found, center, punchForce, ignorePiece);
    return found;
}

std::vector<engine::Ref<Piece>> PegfallUtility::ExplosionSpecial_WithPunch(engine::Vector3 center, float radius,
                                                                           float punchForce, unsigned layerMask,
                                                                           const Piece* ignorePiece) {
    std::vector<engine::Ref<Piece>> found = Damage(center, radius, layerMask, ignorePiece, DamageType::Special);
    PunchAll(found, center, punchForce, ignorePiece);
    return found;
}

void PegfallUtility::PlayVfx(const engine::Ref<engine::ParticleSystem>& effectTemplate, engine::Vector3 position,
                             float duration) {
    if (effectTemplate == nullptr) return;
    std::shared_ptr<Nimbo::PoolSystem::Pool<engine::ParticleSystem>> pool;
    // GetOut also fills in the pool, which is needed below to hand the effect back.
    const engine::Ref<engine::ParticleSystem> effect = Nimbo::PoolSystem::PoolManager::GetOut(effectTemplate, pool);
    engine::ParticleSystem* system = effect.Get();
    if (system == nullptr) return;
    // Placed before it plays, since a pooled effect may still stand where it was last used.
    system->GetTransform().SetPosition(position);
    system->Play();
    pool->PutIn(effect, duration, false);
}

void PegfallUtility::PunchScale(engine::Transform& visual) {
    (void)engine::Tweens::PunchScale(visual, kPunch, kPunchSeconds, kPunchVibrato, 1.0f).SetEase(engine::Ease::InOutBack);
}

}  // namespace Pegfall
