#pragma once
// ChainPiece: a rope hung between two anchors. Once every piece of the level is spawned each end finds
// its anchor piece by number (the rope hangs on that piece's body, at the piece's place) or, without
// one, hangs on a fixed point at the file's anchor position. The rope never touches its own anchors nor
// the anchors of the level's other chains. The chain takes no damage, is never found by the area
// queries, ignores balls, and dies (once) as soon as a piece it hangs on is no longer Alive; its rope
// then falls apart and is gone 3 s later. A chain between two fixed points stays for the whole level.
// Main thread only.
#include <cstdint>

#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "modes/pegfall/pieces/Piece.h"

namespace Nimbo::AudioSystem {
class AudioAsset;
}
namespace Rope2DSystem {
class Rope2D;
}

namespace Pegfall {

class ChainPiece final : public Piece {
public:
    static constexpr float kRopeFallSeconds = 3.0f;

    engine::Ref<Rope2DSystem::Rope2D> Rope2D;
    engine::Ref<Nimbo::AudioSystem::AudioAsset> chainBreakSfx;
    int Anchor1NftId = 0;
    int Anchor2NftId = 0;
    engine::Vector3 Anchor1Pos;
    engine::Vector3 Anchor2Pos;
    engine::Ref<Piece> Anchor1Piece;
    engine::Ref<Piece> Anchor2Piece;

    // The rope also ignores the anchor pieces of every other Alive chain.
    void AfterAllChainInitialized();

protected:
    void Execute_LoadFromData(const PieceData& data) override;
    void Execute_AfterAllPieceSpawned() override;
    void Execute_Dead() override;
    void OnUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    // Whether the anchor `piece` (kept at `generation`) has left play: dead, gone or reused.
    static bool AnchorGone(const engine::Ref<Piece>& piece, uint64_t generation);
    void IgnoreAnchor(const Piece* anchor) const;

    uint64_t anchor1Generation_ = 0;
    uint64_t anchor2Generation_ = 0;
};

}  // namespace Pegfall
