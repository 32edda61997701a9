/*
 * Turns a launched projectile into either a level-up of a ball or an explosion on the spot. Launch
 * asks FindTarget for a piece and hands the flight to parabolMover, whose completion callback
 * leads to OnFlyCompleted. The target travels through that callback together with its spawn
 * generation, so arrival can tell whether the pooled object still stands for the same piece. Every
 * path ends in DestroySelf, either at once when there is nothing to fly to or on arrival.
 */
#include "modes/pegfall/firework/Firework.h"

#include <string>

#include "engine/CloneMap.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "modes/pegfall/firework/ParabolBullet.h"
#include "modes/pegfall/pieces/BallPiece.h"
#include "modes/pegfall/pieces/PegfallConst.h"
#include "modes/pegfall/pieces/PegfallUtility.h"
#include "modes/pegfall/pieces/PieceFeedback.h"
#include "modes/pegfall/pieces/PieceManager.h"
#include "modes/pegfall/pieces/WeightedDraw.h"

namespace Pegfall {
namespace {

// Relies on Range leaving out its upper bound: with 3 pieces the index must be 0, 1 or 2. An empty
// pool gives null, which FindTarget takes as a reason to try another type.
Piece* Uniform(const std::vector<Piece*>& pieces) {
    if (pieces.empty()) return nullptr;
    return pieces[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pieces.size())))];
}

}  // namespace

void Firework::Launch() {
    Piece* target = FindTarget();
    ParabolBullet* mover = parabolMover.Get();
    if (target == nullptr || mover == nullptr) {
        DestroySelf();
        return;
    }
    const bool left = engine::Random::Range(0, 10) < 5;
    const engine::Ref<Piece> kept(target);
    // Read before the flight, because the reference alone can't show that the piece was recycled
    // and spawned again in the meantime.
    const uint64_t generation = target->SpawnGeneration();
    // The callback holds a reference rather than a bare this, so a projectile destroyed in flight
    // is skipped on completion.
    engine::Ref<Firework> self(this);
    mover->U05Shot(target->GetTransform(), flyDuration,
                   [self, kept, generation] {
                       if (Firework* projectile = self.Get()) projectile->OnFlyCompleted(kept, generation);
                   },
                   left);
    PieceFeedback::PlaySound(flySfx);
}

Piece* Firework::FindTarget() {
    PieceManager* manager = PieceManager::Current();
    const std::vector<engine::Ref<Piece>> candidates =
        manager != nullptr ? manager->GetAllPieceAlive() : std::vector<engine::Ref<Piece>>{};
    // A working copy, since drawn types are erased from it while listPriority keeps its entries
    // for later calls.
    std::vector<FindTargetData> types = listPriority;
    while (!types.empty()) {
        size_t drawn = 0;
        if (types.size() > 1) {
            std::vector<int> weights;
            for (const FindTargetData& type : types) weights.push_back(type.priority);
            const int index = WeightedDraw::Draw(weights);
            // A negative draw falls back to the first remaining type, so each pass still removes
            // one entry and the loop ends. With the default weights, once firework (40) has been
            // drawn without a target, level goal and random compete at 34 to 26.
            drawn = index < 0 ? 0 : static_cast<size_t>(index);
        }
        const FindTargetType type = types[drawn].findTargetType;
        types.erase(types.begin() + static_cast<std::ptrdiff_t>(drawn));
        if (Piece* target = FindByType(type, candidates)) return target;
    }
    engine::Log::Error("Firework ko tìm thấy bất kỳ object nào");
    return nullptr;
}

Piece* Firework::FindByType(FindTargetType type, const std::vector<engine::Ref<Piece>>& candidates) const {
    std::vector<Piece*> pool;
    switch (type) {
        case FindTargetType::Firework:
            for (const engine::Ref<Piece>& piece : candidates) {
                if (piece != nullptr && piece->Kind == PieceId::firework) pool.push_back(piece.Get());
            }
            return Uniform(pool);
        case FindTargetType::LevelGoal: return FindLevelGoal(candidates);
        case FindTargetType::Random:
            for (const engine::Ref<Piece>& piece : candidates) {
                if (piece != nullptr && piece->Kind != PieceId::firework) pool.push_back(piece.Get());
            }
            return Uniform(pool);
    }
    engine::Log::Error(engine::Concat({"Chưa code cho findType: ", Nimbo::DataTableSystem::EnumName(type)}));
    return nullptr;
}

Piece* Firework::FindLevelGoal(const std::vector<engine::Ref<Piece>>&) const {
    return nullptr;
}

void Firework::OnFlyCompleted(engine::Ref<Piece> target, uint64_t generation) {
    // Destruction is requested first, yet the transform and explosionSfx are still read below, so
    // the object has to last until this call returns.
    DestroySelf();
    Piece* piece = target.Get();
    auto* ball = dynamic_cast<BallPiece*>(piece);
    // The cast alone is not enough: the ball may have died, or its object may have been spawned
    // again with another generation while the projectile was in the air.
    if (ball != nullptr && ball->IsPieceAlive() && ball->Kind == PieceId::ball && ball->SpawnGeneration() == generation) {
        LevelUpBall(*ball);
    } else {
        ExplosionAround();
    }
    PieceFeedback::PlaySound(explosionSfx);
}

void Firework::LevelUpBall(BallPiece& ball) {
    ball.LevelUp();
}

void Firework::ExplosionAround() {
    (void)PegfallUtility::ExplosionSpecial_WithPunch(GetTransform().Position(), PegfallConst::ExplosionRadius_Special,
                                                     PegfallConst::ExplosionForce);
}

void Firework::DestroySelf() {
    engine::Destroy(&Owner());
}

// Points the clone at its own mover; without the mapping it would still refer to the source's
// mover and launch that one.
void Firework::OnCloned(const engine::CloneMap& map) {
    parabolMover = map.Map(parabolMover);
}

}  // namespace Pegfall
