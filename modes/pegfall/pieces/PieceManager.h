#pragma once
// PieceManager: the board's registry and spawner, one per puzzle scene (on the gameplay object). A piece
// is registered when it is spawned (the shooter's waiting balls too) and unregistered when it leaves
// play, so the registry's order is the order of spawning. Templates come from the piece and overlay
// tables; every piece, overlay and ball comes out of a pool keyed by its template. Main thread only.
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "modes/pegfall/level/LevelData.h"
#include "modes/pegfall/pieces/Piece.h"

namespace Pegfall {

class BallPiece;
class PieceOverlay;

class PieceManager final : public engine::Component {
public:
    // The puzzle scene's manager (through PegfallGamePlay), or null outside one.
    static PieceManager* Current();

    void RegisterPiece(Piece& piece);
    void UnRegisterPiece(Piece& piece);
    // The registered pieces in registration order (pieces whose object is gone are left out).
    std::vector<engine::Ref<Piece>> ListPiece() const;

    // The first registered piece with that number, whatever its state.
    Piece* FindPieceByNftId(int nftId) const;
    std::vector<engine::Ref<Piece>> GetAllPieceAlive() const;
    // The registered Alive pieces of class T, `ignorePiece` left out.
    template <class T>
    std::vector<engine::Ref<T>> GetAllPieceAlive(const Piece* ignorePiece = nullptr) const {
        static_assert(std::is_base_of_v<Piece, T>);
        std::vector<engine::Ref<T>> out;
        for (const engine::Ref<Piece>& ref : listPiece_) {
            Piece* piece = ref.Get();
            if (piece == nullptr || piece == ignorePiece || !piece->IsPieceAlive()) continue;
            if (T* typed = dynamic_cast<T*>(piece)) out.emplace_back(typed);
        }
        return out;
    }
    bool HasAnyPieceAlive() const;
    bool HasAnyBallPieceAlive() const;
    std::vector<engine::Ref<BallPiece>> GetAllBallPieceAlive() const;
    // False as soon as one registered piece, of any kind and state, moves faster than `threshold`.
    bool IsAllBallVelocitySmallerThreshold(float threshold) const;

    // A piece of the record's kind at `position` (world) turned by `eulerAngles`, loaded and registered; its
    // life state is the caller's to set. None (logged) when the kind has no template.
    engine::Ref<Piece> SpawnPiece(std::shared_ptr<const PieceData> data, engine::Vector3 position,
                                  engine::Vector3 eulerAngles);
    engine::Ref<PieceOverlay> SpawnPieceOverlay(Piece& piece, std::shared_ptr<const PieceOverlayData> data);
    // A ball of `level` (at most PegfallConst::MaxBallLevel) at `position`, unturned.
    engine::Ref<BallPiece> SpawnBallPiece(int level, engine::Vector3 position);
    // ... waiting in the shooter (Prepare), in play (Alive), in play and growing in.
    engine::Ref<BallPiece> SpawnBallPiece_ToShoot(int level, engine::Vector3 position);
    engine::Ref<BallPiece> SpawnBallPiece_Alive(int level, engine::Vector3 position);
    engine::Ref<BallPiece> SpawnBallPiece_Alive_And_DoScaleUp(int level, engine::Vector3 position);

private:
    std::vector<engine::Ref<Piece>> listPiece_;
};

}  // namespace Pegfall
