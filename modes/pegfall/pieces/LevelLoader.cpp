/*
 * Spawns a level's records as pieces on the board and then runs the steps that need the whole set.
 * LoadLevel finds the current board and LoadListPiece does the work; without a board or a piece
 * manager the result is an empty list and a logged error. Each pass finishes before the next
 * begins, because chains look up other pieces in the second and read each other's anchors in the
 * third.
 */
#include "modes/pegfall/pieces/LevelLoader.h"

#include <map>
#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "modes/pegfall/catalog/Board.h"
#include "modes/pegfall/pieces/ChainPiece.h"
#include "modes/pegfall/pieces/Piece.h"
#include "modes/pegfall/pieces/PieceManager.h"
#include "modes/pegfall/scene/PegfallGamePlay.h"

namespace Pegfall {

std::vector<engine::Ref<Piece>> LevelLoader::LoadLevel(const LevelData& level) {
    PegfallGamePlay* gamePlay = PegfallGamePlay::Current();
    Board* board = gamePlay != nullptr ? gamePlay->board.Get() : nullptr;
    if (board == nullptr) {
        engine::Log::Error("LevelLoader: no board to load the level on");
        return {};
    }
    return LoadListPiece(*board, level);
}

std::vector<engine::Ref<Piece>> LevelLoader::LoadListPiece(Board& board, const LevelData& level) {
    std::vector<engine::Ref<Piece>> pieces;
    PieceManager* manager = PieceManager::Current();
    if (manager == nullptr) {
        engine::Log::Error("LevelLoader: no piece manager to spawn the level's pieces");
        return pieces;
    }
    engine::Transform& container = board.PieceContainer();
    for (const std::shared_ptr<const PieceData>& data : level.ListPieceData) {
        if (data == nullptr) continue;
        // Records hold places in the container's space while spawning takes a world point: with an
        // unturned, unscaled container at (1, 0), a record at (2, 3) spawns at (3, 3).
        const engine::Vector3 at = container.TransformPoint(data->Position);
        const engine::Ref<Piece> spawned = manager->SpawnPiece(data, at, data->EulerAngles);
        Piece* piece = spawned.Get();
        // A record that yields no piece is skipped, so the result can be shorter than the level's
        // list and its indexes need not match.
        if (piece == nullptr) continue;
        pieces.push_back(spawned);
        // Passing true keeps the world place just given. The common parent also makes the pieces'
        // local positions comparable, which the chains' ropes rely on.
        piece->GetTransform().SetParent(&container, true);
        piece->Alive();
    }
    for (const engine::Ref<Piece>& piece : pieces) {
        if (piece != nullptr) piece->AfterAllPieceSpawned();
    }
    for (const engine::Ref<Piece>& piece : pieces) {
        // The cast gives null for other kinds and for an empty ref, so neither needs a test of its
        // own.
        if (auto* chain = dynamic_cast<ChainPiece*>(piece.Get())) chain->AfterAllChainInitialized();
    }
    return pieces;
}

void LevelLoader::Editor_CountPiece(const std::vector<engine::Ref<Piece>>& pieces) {
    std::map<std::string, int> counts;
    for (const engine::Ref<Piece>& piece : pieces) {
        if (piece != nullptr) ++counts[Nimbo::DataTableSystem::EnumName(piece->Kind)];
    }
    // The total is the list's size and includes empty refs, which the counts by kind leave out.
    std::string text = "LevelLoader: " + std::to_string(pieces.size()) + " pieces";
    for (const auto& [kind, count] : counts) text += ", " + kind + " " + std::to_string(count);
    engine::Log::Info(text);
}

}  // namespace Pegfall
