/*
 * Spawns pieces and keeps the list of those in play. SpawnPiece takes an object from its
 * template's pool, loads the record, adds the overlay and registers the piece; the ball functions
 * build on it and then choose the life state. Piece::DestroySelf takes the entry out again through
 * UnRegisterPiece. The list holds Refs, which turn null when an object is destroyed by other
 * means, so the queries test each entry before using it.
 */
#include "modes/pegfall/pieces/PieceManager.h"

#include <algorithm>
#include <utility>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/physics/PhysicsBody.h"
#include "framework/pool/PoolManager.h"
#include "modes/pegfall/catalog/Catalogues.h"
#include "modes/pegfall/pieces/BallPiece.h"
#include "modes/pegfall/pieces/PegfallConst.h"
#include "modes/pegfall/pieces/PieceOverlay.h"
#include "modes/pegfall/scene/PegfallGamePlay.h"

namespace Pegfall {

// Null when no game play is current or it has no manager, so callers must test the result, as
// DestroySelf does.
PieceManager* PieceManager::Current() {
    PegfallGamePlay* gamePlay = PegfallGamePlay::Current();
    return gamePlay != nullptr ? gamePlay->pieceManager.Get() : nullptr;
}

// Does not look for an existing entry, and UnRegisterPiece removes one entry per call, so a piece
// must be registered once per spawn.
void PieceManager::RegisterPiece(Piece& piece) {
    listPiece_.emplace_back(&piece);
}

void PieceManager::UnRegisterPiece(Piece& piece) {
    const auto found = std::find_if(listPiece_.begin(), listPiece_.end(),
                                    [&piece](const engine::Ref<Piece>& ref) { return ref.Get() == &piece; });
    if (found != listPiece_.end()) listPiece_.erase(found);
}

// Returns a copy, so the caller can kill or spawn pieces while walking through it; doing that over
// listPiece_ itself would invalidate the iteration.
std::vector<engine::Ref<Piece>> PieceManager::ListPiece() const {
    std::vector<engine::Ref<Piece>> out;
    for (const engine::Ref<Piece>& ref : listPiece_) {
        if (ref != nullptr) out.push_back(ref);
    }
    return out;
}

// Gives the first match in the order of registration, whatever its life state. Searching for
// kNoNftId would find the first piece without a number.
Piece* PieceManager::FindPieceByNftId(int nftId) const {
    for (const engine::Ref<Piece>& ref : listPiece_) {
        Piece* piece = ref.Get();
        if (piece != nullptr && piece->NftId == nftId) return piece;
    }
    return nullptr;
}

std::vector<engine::Ref<Piece>> PieceManager::GetAllPieceAlive() const {
    return GetAllPieceAlive<Piece>();
}

bool PieceManager::HasAnyPieceAlive() const {
    return std::any_of(listPiece_.begin(), listPiece_.end(), [](const engine::Ref<Piece>& ref) {
        const Piece* piece = ref.Get();
        return piece != nullptr && piece->IsPieceAlive();
    });
}

bool PieceManager::HasAnyBallPieceAlive() const {
    return !GetAllBallPieceAlive().empty();
}

std::vector<engine::Ref<BallPiece>> PieceManager::GetAllBallPieceAlive() const {
    std::vector<engine::Ref<BallPiece>> out;
    for (const engine::Ref<Piece>& ref : listPiece_) {
        Piece* piece = ref.Get();
        if (piece == nullptr || !piece->IsPieceAlive() || piece->Kind != PieceId::ball) continue;
        if (auto* ball = dynamic_cast<BallPiece*>(piece)) out.emplace_back(ball);
    }
    return out;
}

// Tests each registered piece that has a body, whatever its kind or state. Pieces without a body
// are skipped, and an empty list gives true.
bool PieceManager::IsAllBallVelocitySmallerThreshold(float threshold) const {
    // Squares are compared to save the root. With a threshold of 0.5 the limit is 0.25: a velocity
    // of (0.3, 0.3) gives 0.18 and passes, while (0.5, 0.3) gives 0.34 and fails.
    const float limit = threshold * threshold;
    for (const engine::Ref<Piece>& ref : listPiece_) {
        const Piece* piece = ref.Get();
        const engine::PhysicsBody* body = piece != nullptr ? piece->Rigidbody.Get() : nullptr;
        if (body == nullptr) continue;
        const engine::Vector2 velocity = body->Velocity();
        if (velocity.x * velocity.x + velocity.y * velocity.y > limit) return false;
    }
    return true;
}

// The result is empty for a null record, a kind without a template or a pool that gives nothing,
// and then nothing is registered. The life state is not set here: a recycled piece is still Dead,
// so the caller has to choose one.
engine::Ref<Piece> PieceManager::SpawnPiece(std::shared_ptr<const PieceData> data, engine::Vector3 position,
                                            engine::Vector3 eulerAngles) {
    if (data == nullptr) return {};
    const engine::Ref<Piece> model = PieceTable::GetTemplate(data->Id);
    if (model == nullptr) {
        engine::Log::Error(engine::Concat({"PieceManager: the piece kind ", Nimbo::DataTableSystem::EnumName(data->Id),
                                           " has no template; the piece is left out"}));
        return {};
    }
    const std::shared_ptr<Piece::PiecePool> pool = Nimbo::PoolSystem::PoolManager::GetOrCreatePool(model);
    const engine::Ref<Piece> made = pool->GetOut(position);
    Piece* piece = made.Get();
    if (piece == nullptr) return {};
    // Gives the piece its way back; without it DestroySelf would destroy the object instead of
    // returning it to the pool.
    piece->SetPool(pool);
    piece->GetTransform().SetLocalEulerAngles(eulerAngles);
    // Taken out before the record is moved away on the next line, after which data is null.
    std::shared_ptr<const PieceOverlayData> overlay = data->OverlayData;
    piece->LoadFromData(std::move(data));
    // Must follow LoadFromData, which destroys any overlay it finds on the piece.
    if (overlay != nullptr) (void)SpawnPieceOverlay(*piece, std::move(overlay));
    RegisterPiece(*piece);
    return made;
}

// An empty result means the piece simply stays without an overlay. The overlay is linked before it
// loads, so its OwnerPiece is already set when its own loading runs.
engine::Ref<PieceOverlay> PieceManager::SpawnPieceOverlay(Piece& piece, std::shared_ptr<const PieceOverlayData> data) {
    if (data == nullptr) return {};
    const engine::Ref<PieceOverlay> model = PieceOverlayTable::GetTemplate(data->Id);
    if (model == nullptr) return {};
    std::shared_ptr<PieceOverlay::OverlayPool> pool;
    const engine::Ref<PieceOverlay> made = Nimbo::PoolSystem::PoolManager::GetOut(model, pool);
    PieceOverlay* overlay = made.Get();
    if (overlay == nullptr) return {};
    overlay->SetPool(pool);
    (void)piece.SetOverlay(*overlay);
    overlay->GetTransform().SetLocalEulerAngles(engine::Vector3::Zero());
    overlay->LoadFromData(std::move(data));
    return made;
}

engine::Ref<BallPiece> PieceManager::SpawnBallPiece(int level, engine::Vector3 position) {
    const engine::Ref<Piece> piece =
        SpawnPiece(BallPieceData::Create(std::min(level, PegfallConst::MaxBallLevel)), position, engine::Vector3::Zero());
    auto* ball = dynamic_cast<BallPiece*>(piece.Get());
    return ball != nullptr ? engine::Ref<BallPiece>(ball) : engine::Ref<BallPiece>();
}

// In Prepare the ball is registered but takes no damage and is not found by explosions until Alive
// is called on it.
engine::Ref<BallPiece> PieceManager::SpawnBallPiece_ToShoot(int level, engine::Vector3 position) {
    engine::Ref<BallPiece> ball = SpawnBallPiece(level, position);
    if (ball != nullptr) ball->Prepare();
    return ball;
}

// Alive comes last, when the ball is loaded and registered, so whatever its Execute_Alive does
// finds it complete.
engine::Ref<BallPiece> PieceManager::SpawnBallPiece_Alive(int level, engine::Vector3 position) {
    engine::Ref<BallPiece> ball = SpawnBallPiece(level, position);
    if (ball != nullptr) ball->Alive();
    return ball;
}

engine::Ref<BallPiece> PieceManager::SpawnBallPiece_Alive_And_DoScaleUp(int level, engine::Vector3 position) {
    engine::Ref<BallPiece> ball = SpawnBallPiece_Alive(level, position);
    // The ball is Alive before this starts, so it can already be hit while it grows.
    if (ball != nullptr) ball->DoScaleUpOnSpawn();
    return ball;
}

}  // namespace Pegfall
