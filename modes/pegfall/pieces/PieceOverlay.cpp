/*
 * Keeps an overlay's state in step with its level data and takes it off the board: loading copies
 * the record's size and health, and leaving detaches it from the piece before the object is
 * recycled.
 */
#include "modes/pegfall/pieces/PieceOverlay.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "modes/pegfall/pieces/PegfallUtility.h"
#include "modes/pegfall/pieces/Piece.h"

namespace Pegfall {

void PieceOverlay::LoadFromData(std::shared_ptr<const PieceOverlayData> data) {
    if (data == nullptr) return;
    Data = std::move(data);
    // Read through Data, since the move above has emptied the parameter.
    Kind = Data->Id;
    Size = Data->Size;
    Health = Data->Health;
    GetTransform().SetLocalScale(engine::Vector3::One() * Size);
    Execute_LoadFromData(*Data);
}

void PieceOverlay::MinusHealth() {
    if (Health <= 0) {
        engine::Log::Error("Health đã <= 0 rồi sao còn trừ", engine::Ref<engine::Object>(&Owner()));
        return;
    }
    --Health;
}

void PieceOverlay::DestroySelf() {
    if (Piece* owner = OwnerPiece.Get()) (void)owner->RemoveOverlay(*this);
    OwnerPiece = nullptr;
    GetTransform().SetParent(nullptr, true);
    // An overlay that was given no pool has its whole object destroyed instead.
    if (pool_ != nullptr) {
        pool_->PutIn(engine::Ref<PieceOverlay>(this));
        return;
    }
    engine::Destroy(&Owner());
}

void PieceOverlay::PlayVfx(const engine::Ref<engine::ParticleSystem>& effectTemplate, float duration) {
    PegfallUtility::PlayVfx(effectTemplate, GetTransform().Position(), duration);
}

}  // namespace Pegfall
