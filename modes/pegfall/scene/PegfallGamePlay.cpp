/*
 * Runs one puzzle level from its building to a win or a loss, through a state machine whose states
 * do the gameplay's own work and then call optional hooks. LoadLevel restarts the machine in its
 * entry state, which builds the level, and Play moves it on to playing. There a shooter callback
 * takes moves away while a per-frame test watches the goals and the remaining count. A revive adds
 * moves and passes straight back to playing. The level build skips a missing shooter, goal
 * manager, counter or camera, so those references have to be assigned before LoadLevel.
 */
#include "modes/pegfall/scene/PegfallGamePlay.h"

#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/camera/Camera.h"
#include "framework/common/RunScope.h"
#include "framework/fsm/ActionState.h"
#include "framework/fsm/FsmCenter.h"
#include "modes/pegfall/camera/CameraController.h"
#include "modes/pegfall/catalog/Board.h"
#include "modes/pegfall/catalog/Catalogues.h"
#include "modes/pegfall/flow/MovesDisplayer.h"
#include "modes/pegfall/goals/GoalManager.h"
#include "modes/pegfall/pieces/LevelLoader.h"
#include "modes/pegfall/pieces/PieceManager.h"
#include "modes/pegfall/shooter/PieceShooter.h"

namespace Pegfall {
namespace {

using Nimbo::FsmSystem::ActionState;

struct Building {
    engine::Ref<PegfallGamePlay> gamePlay;
};

Building& Run() {
    static Nimbo::PerRun<Building> building;
    return building.Get();
}

// Looks up the template the level names and falls back to the stock board when there is none. The
// result can still be null if the fallback is not in the table either, which is why BuildLevel
// tests it.
engine::Ref<Board> BoardFor(const Pegfall::LevelData& level) {
    engine::Ref<Board> board = BoardTable::GetTemplate(level.BoardId);
    if (board != nullptr) return board;
    engine::Log::Error(engine::Concat({"PuzzleScene: the level's board \"", level.BoardId, "\" is missing; ",
                                       BoardTable::kFallbackBoardId, " stands in"}));
    return BoardTable::GetTemplate(std::string(BoardTable::kFallbackBoardId));
}

}  // namespace

// The stored singleton wins; the reference kept by SetBuilding answers only while TryInstance
// gives nothing. Code that runs inside the scene's build, such as the level load, depends on that
// second path.
PegfallGamePlay* PegfallGamePlay::Current() {
    if (PegfallGamePlay* stored = TryInstance()) return stored;
    return Run().gamePlay.Get();
}

void PegfallGamePlay::SetBuilding(PegfallGamePlay& gamePlay) {
    Run().gamePlay = engine::Ref<PegfallGamePlay>(&gamePlay);
}

PieceManager* PegfallGamePlay::GetPieceManager() const {
    return pieceManager.Get();
}

PieceShooter* PegfallGamePlay::GetPieceShooter() const {
    return shooter.Get();
}

Board* PegfallGamePlay::GetBoard() const {
    return board.Get();
}

std::string PegfallGamePlay::StateName() const {
    return mainGraph.CurrentStateName().value_or("");
}

// A stopped machine gives an empty name, so this is false then as well.
bool PegfallGamePlay::IsInPlayingState() const {
    return StateName() == kPlaying;
}

void PegfallGamePlay::OnAwake() {
    BuildGraph();
}

void PegfallGamePlay::HandleDestroyed() {
    Nimbo::FsmSystem::FsmCenter::UnRegisterFsmGraph(*this);
    mainGraph.StopGraph();
    SingletonBind<PegfallGamePlay>::HandleDestroyed();
}

// Appends a listener and does not look for an earlier one: a second call on the same shooter would
// make one shot cost two moves. Without a shooter it does nothing, so the field has to be set
// first.
void PegfallGamePlay::ListenToShooter() {
    PieceShooter* piece = shooter.Get();
    if (piece == nullptr) return;
    // The callback is held by the shooter, which can sit on another object, so it captures a
    // checked reference instead of a bare pointer to the gameplay.
    const engine::Ref<PegfallGamePlay> self(this);
    piece->onShoot.push_back([self] {
        if (PegfallGamePlay* gamePlay = self.Get()) gamePlay->MinusMove(1);
    });
}

// The lambdas read the hook members when a state changes, not here, so a hook may be assigned or
// replaced after the graph is built.
void PegfallGamePlay::BuildGraph() {
    // Once, at creation or at the first load (a level loaded while the scene is built comes first).
    if (graphBuilt_) return;
    graphBuilt_ = true;
    Nimbo::FsmSystem::FsmCenter::RegisterFsmGraph(*this, mainGraph, true, true, true, true);
    mainGraph.AddNormalState<ActionState>(kLoadLevel, 0.0f, 0.0f)->RegisterOnStateEnter([this] { BuildLevel(); });
    mainGraph.AddNormalState<ActionState>(kPlaying, 200.0f, 0.0f)
        ->RegisterOnStateEnter([this] {
            // Set before the hook runs, so a hook that wants the shooter held can switch it off
            // again.
            if (PieceShooter* piece = shooter.Get()) piece->Interactable = true;
            Call(playing_OnStateEnter);
        })
        .RegisterOnStateUpdate([this] { PlayingUpdate(); })
        .RegisterOnStateExit([this] {
            if (PieceShooter* piece = shooter.Get()) piece->Interactable = false;
            Call(playing_OnStateExit);
        });
    mainGraph.AddNormalState<ActionState>(kLoseByOutOfMoves, 400.0f, 0.0f)
        ->RegisterOnStateEnter([this] { Call(loseByOutOfMoves_OnStateEnter); })
        .RegisterOnStateExit([this] { Call(loseByOutOfMoves_OnStateExit); });
    mainGraph.AddNormalState<ActionState>(kWin, 400.0f, 200.0f)
        ->RegisterOnStateEnter([this] { Call(win_OnStateEnter); })
        .RegisterOnStateExit([this] { Call(win_OnStateExit); });
    mainGraph.AddNormalState<ActionState>(kRevive, 600.0f, 0.0f)
        ->RegisterOnStateEnter([this] {
            // This state only passes through: it adds the stored moves and sets the trigger that
            // leads back to playing, whose enter step makes the shooter interactable again. The
            // moves come first so that playing does not resume with a count of zero.
            PlusMove(numberMovePlusFromReviveFromOutOfMoves);
            mainGraph.SetTrigger(Nimbo::FsmSystem::Transition::kFinishedName);
            Call(revive_OnStateEnter);
        })
        .RegisterOnStateExit([this] { Call(revive_OnStateExit); });
    mainGraph.AddTransition(kLoadLevel, "play", kPlaying);
    mainGraph.AddTransition(kPlaying, "out_of_moves", kLoseByOutOfMoves);
    mainGraph.AddTransition(kPlaying, "win", kWin);
    mainGraph.AddTransition(kLoseByOutOfMoves, "revive", kRevive);
    mainGraph.AddTransition(kRevive, Nimbo::FsmSystem::Transition::kFinishedName, kPlaying);
    mainGraph.SetEntryState(kLoadLevel);
}

void PegfallGamePlay::LoadLevel(std::shared_ptr<const Pegfall::LevelData> level) {
    // A level may be loaded before OnAwake has run, and the machine needs its states and entry
    // state before it can start.
    BuildGraph();
    mainGraph.StopGraph();
    // Has to be stored before the start, because the entry state reads it to build the level.
    levelData = std::move(level);
    mainGraph.StartGraph();
}

void PegfallGamePlay::Play() {
    mainGraph.SetTrigger("play");
}

void PegfallGamePlay::ReviveFromOutOfMoves(int numberMovePlus) {
    // Stored before the trigger, since the revive state reads it on entering.
    numberMovePlusFromReviveFromOutOfMoves = numberMovePlus;
    mainGraph.SetTrigger("revive");
}

void PegfallGamePlay::SetAllowMinusMove(bool allow) {
    allowMinusMove_ = allow;
    if (MovesDisplayer* moves = movesDisplayer.Get()) {
        if (allow) {
            moves->Show();
        } else {
            moves->Hide();
        }
    }
}

// Takes the moves whatever the allow flag says. With 2 left and a value of 3 the count goes to -1,
// is set back to 0 and the error is logged.
void PegfallGamePlay::MinusMove(int value) {
    RemainingMoves -= value;
    if (RemainingMoves < 0) {
        RemainingMoves = 0;
        engine::Log::Error("RemainingMoves < 0 -> check lại");
    }
    if (MovesDisplayer* moves = movesDisplayer.Get()) moves->SetMove(RemainingMoves);
}

void PegfallGamePlay::MinusMoveIfAllow(int value) {
    if (allowMinusMove_) MinusMove(value);
}

void PegfallGamePlay::PlusMove(int value) {
    RemainingMoves += value;
    if (MovesDisplayer* moves = movesDisplayer.Get()) moves->SetMove(RemainingMoves);
}

void PegfallGamePlay::RunMinusEffect() {
    if (MovesDisplayer* moves = movesDisplayer.Get()) moves->RunMinusEffect();
}

bool PegfallGamePlay::IsLoseByOutOfMoves() const {
    if (RemainingMoves > 0) return false;
    if (const GoalCollectEffect* effect = goalCollectEffect.Get(); effect != nullptr && effect->CollectEffectCount() > 0)
        return false;
    const PieceShooter* piece = shooter.Get();
    // Without a shooter the last shot counts as time 0, so the wait is measured from the start of
    // the clock.
    const float since = engine::Time::Now() - (piece != nullptr ? piece->LastTimeShoot : 0.0f);
    if (since < kLoseWaitSeconds) return false;
    // For a shot at 10 s: at 11.5 s the answer is no, at 13 s it depends on the balls having
    // settled, and from 15 s it is yes even if one still rolls.
    if (since >= kLoseLimitSeconds) return true;
    const PieceManager* manager = pieceManager.Get();
    return manager == nullptr || manager->IsAllBallVelocitySmallerThreshold(kSettledSpeed);
}

void PegfallGamePlay::PlayingUpdate() {
    const GoalManager* goals = goalManager.Get();
    if (goals == nullptr || goals->IsAllGoalCompleted()) mainGraph.SetTrigger("win");
    if (RemainingMoves > 0) return;
    // The shooter stops as soon as the count reaches zero, while the loss itself waits for the
    // last ball, which may still complete a goal.
    if (PieceShooter* piece = shooter.Get()) piece->Interactable = false;
    if (IsLoseByOutOfMoves()) mainGraph.SetTrigger("out_of_moves");
}

void PegfallGamePlay::BuildLevel() {
    if (Board* old = board.Get()) old->DestroySelf();
    // Cleared before the early returns below, so a failed build leaves no board;
    // PuzzleScene::Build reads exactly that as failure.
    board = nullptr;
    const Pegfall::LevelData* level = levelData.get();
    if (level == nullptr) {
        engine::Log::Error("PegfallGamePlay: no level to build");
        return;
    }
    const engine::Ref<Board> model = BoardFor(*level);
    if (model == nullptr) {
        engine::Log::Error("PuzzleScene: no board to play the level on");
        return;
    }
    // The level plays on a copy, so the template stays available for the next load.
    const engine::Ref<engine::SceneObject> boardObject = engine::SceneObject::Clone(model->Owner());
    boardObject->GetTransform().SetPosition(engine::Vector3::Zero());
    board = engine::Ref<Board>(boardObject->GetComponent<Board>());
    if (PieceShooter* piece = shooter.Get()) {
        piece->GetTransform().SetPosition(board->ShooterPos());
        // The shooter gets its data and the board's side limits before it is reset and given a
        // ball.
        piece->Data = level->ShooterData;
        piece->MinPosX = board->MinPosX();
        piece->MaxPosX = board->MaxPosX();
        piece->ResetShooter();
        piece->PrepareBall();
    }
    if (GoalManager* goals = goalManager.Get()) {
        goals->LoadFromData(level->ListGoalData);
        goals->StartTracking();
    }
    (void)LevelLoader::LoadLevel(*level);
    // Taken afresh from the level on each build, so moves left over from an earlier play do not
    // carry on.
    RemainingMoves = level->TotalMoves;
    if (MovesDisplayer* moves = movesDisplayer.Get()) moves->SetMove(RemainingMoves);
    if (CameraController* camera = cameraController.Get()) camera->DoMoveCamera_To_Board_Inside_BoardArea();
}

}  // namespace Pegfall
