#pragma once
// LevelLoader: puts a level's pieces on its board in three passes: (1) each record in file order is
// spawned at its place in the board's piece container, made a child of the container and made Alive;
// (2) every spawned piece runs its after-spawn step (chains find their anchors); (3) every chain runs its
// after-chains step. So a piece is Alive and registered before any kind looks another up by number.
// Main thread only.
#include <vector>

#include "engine/Ref.h"
#include "modes/pegfall/level/LevelData.h"

namespace Pegfall {

class Board;
class Piece;

class LevelLoader final {
public:
    LevelLoader() = delete;
    // LoadListPiece on the gameplay object's current board.
    static std::vector<engine::Ref<Piece>> LoadLevel(const LevelData& level);
    static std::vector<engine::Ref<Piece>> LoadListPiece(Board& board, const LevelData& level);
    // A designer aid: logs how many pieces of each kind the list holds.
    static void Editor_CountPiece(const std::vector<engine::Ref<Piece>>& pieces);
};

}  // namespace Pegfall
