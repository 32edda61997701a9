#pragma once
// PegfallGamePlay: the level owner of a puzzle scene. It holds the scene's piece manager, the board, the
// shooter and the level being played; pieces reach the manager and the board through it. One per
// puzzle scene (placed there by PuzzleScene::Build). Main thread only.
#include <memory>

#include "engine/Ref.h"
#include "framework/qv/SingletonBind.h"
#include "modes/pegfall/level/LevelData.h"

namespace Pegfall {

class Board;
class PieceManager;
class PieceShooter;

class PegfallGamePlay final : public Qv::SingletonBind<PegfallGamePlay> {
public:
    // The scene's gameplay object, also while the scene is still being built (before the singleton has
    // stored itself); null outside a puzzle scene. For immediate use.
    static PegfallGamePlay* Current();
    // Made known by the scene's build step as soon as it exists.
    static void SetBuilding(PegfallGamePlay& gamePlay);

    engine::Ref<PieceManager> pieceManager;
    engine::Ref<Board> board;
    engine::Ref<PieceShooter> shooter;
    std::shared_ptr<const LevelData> levelData;
};

}  // namespace Pegfall
