#pragma once
// PegfallGamePlay: the level owner of a puzzle scene. It holds the scene's piece manager, the board, the
// shooter, the goals, the camera and the level being played, counts the moves and runs the level's state
// machine; pieces reach the manager and the board through it. One per puzzle scene (placed there by
// PuzzleScene::Build); a second one removes its own object. Main thread only.
//
// States (each hook named below runs after the gameplay's own work of that state):
//   "load_level"               enter: builds the level (the board, the shooter on it, the goals, the
//                              pieces, the moves, the camera's glide to the board)
//   "playing"                  the shooter interactive; each frame the playing test: every goal complete
//                              fires "win"; with no moves left the shooter stops and, once the
//                              out-of-moves test holds, "out_of_moves" fires
//   "lose_by_out_of_moves"     waits for "revive"
//   "revive_from_out_of_moves" enter: the revive's moves added, then "finished" back to "playing"
//   "win"                      the end of the level
// The out-of-moves test: no moves left, no goal icon in flight, and since the last shot (scaled time) at
// least 5 s, or at least 2 s with nothing on the board faster than 0.5 units a second.
#include <functional>
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "framework/fsm/FsmGraph.h"
#include "framework/qv/SingletonBind.h"
#include "modes/pegfall/level/LevelData.h"

namespace Pegfall {

class Board;
class CameraController;
class GoalCollectEffect;
class GoalManager;
class MovesDisplayer;
class PieceManager;
class PieceShooter;

class PegfallGamePlay final : public Qv::SingletonBind<PegfallGamePlay> {
public:
    static constexpr const char* kLoadLevel = "load_level";
    static constexpr const char* kPlaying = "playing";
    static constexpr const char* kLoseByOutOfMoves = "lose_by_out_of_moves";
    static constexpr const char* kWin = "win";
    static constexpr const char* kRevive = "revive_from_out_of_moves";
    static constexpr float kLoseWaitSeconds = 2.0f;
    static constexpr float kLoseLimitSeconds = 5.0f;
    static constexpr float kSettledSpeed = 0.5f;

    // The scene's gameplay object, also while the scene is still being built (before the singleton has
    // stored itself); null outside a puzzle scene. For immediate use.
    static PegfallGamePlay* Current();
    // Made known by the scene's build step as soon as it exists.
    static void SetBuilding(PegfallGamePlay& gamePlay);

    Nimbo::FsmSystem::FsmGraph mainGraph;
    engine::Ref<PieceManager> pieceManager;
    engine::Ref<Board> board;
    engine::Ref<PieceShooter> shooter;
    engine::Ref<GoalManager> goalManager;              // none: no goals counted (a board without a screen)
    engine::Ref<GoalCollectEffect> goalCollectEffect;  // none: the out-of-moves test skips the icons
    engine::Ref<CameraController> cameraController;
    engine::Ref<MovesDisplayer> movesDisplayer;
    std::shared_ptr<const LevelData> levelData;

    std::function<void()> playing_OnStateEnter, playing_OnStateExit, win_OnStateEnter, win_OnStateExit,
        loseByOutOfMoves_OnStateEnter, loseByOutOfMoves_OnStateExit, revive_OnStateEnter, revive_OnStateExit;

    int RemainingMoves = 0;
    int numberMovePlusFromReviveFromOutOfMoves = 0;

    PieceManager* GetPieceManager() const;
    PieceShooter* GetPieceShooter() const;
    Board* GetBoard() const;
    bool AllowMinusMove() const { return allowMinusMove_; }
    bool IsInPlayingState() const;
    // The current state's name ("" while stopped).
    std::string StateName() const;

    // Stops the state machine, keeps `level` and starts again in "load_level", which builds it.
    void LoadLevel(std::shared_ptr<const Pegfall::LevelData> level);
    void Play();
    void ReviveFromOutOfMoves(int numberMovePlus);
    void SetAllowMinusMove(bool allow);
    // Never below 0 ("RemainingMoves < 0 -> check lại" logged); the counter shows the new value.
    void MinusMove(int value);
    void MinusMoveIfAllow(int value);
    void PlusMove(int value);
    void RunMinusEffect();
    bool IsLoseByOutOfMoves() const;

    // The shooter's shot costs a move: called once the shooter exists.
    void ListenToShooter();

protected:
    void OnAwake() override;
    void HandleDestroyed() override;

private:
    void BuildGraph();
    void BuildLevel();
    void PlayingUpdate();
    static void Call(const std::function<void()>& hook) {
        if (hook) hook();
    }

    bool allowMinusMove_ = false;
    bool graphBuilt_ = false;
};

}  // namespace Pegfall
