/*
 * Gives each booster its readiness test and its action, and hands both to the booster's button as
 * callbacks. The hammer and the level-up run on a state graph: aiming stores a piece with its
 * spawn generation, and the use state starts a routine that animates, checks that the same piece
 * is still in play, and then acts on it. The biggest-ball booster has no aim and guards its single
 * routine with a flag, while the re-roll does all its work inside one call. Pausing time and
 * blocking input come in pairs, so each path that begins one must reach the matching end. Routines
 * and delayed callbacks hold Refs and look objects up again after each wait, since a scene object
 * can go away in between.
 */
#include "modes/pegfall/boosters/BoosterManager.h"

#include "engine/CloneMap.h"
#include "engine/Random.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenWait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "framework/fsm/ActionState.h"
#include "framework/fsm/FsmCenter.h"
#include "framework/fsm/Transition.h"
#include "framework/rx/NimboRx.h"
#include "modes/pegfall/boosters/ButtonUseBooster.h"
#include "modes/pegfall/catalog/Board.h"
#include "modes/pegfall/flow/PegfallModeManager.h"
#include "modes/pegfall/pieces/BallPiece.h"
#include "modes/pegfall/pieces/PegfallConst.h"
#include "modes/pegfall/pieces/PegfallUtility.h"
#include "modes/pegfall/pieces/PieceManager.h"
#include "modes/pegfall/scene/PegfallGamePlay.h"
#include "modes/pegfall/shooter/PieceShooter.h"
#include "services/analytics/AnalyticsLogEventLibrary.h"
#include "services/audio/AudioAsset.h"
#include "ui/panel/PanelUtilities.h"
#include "ui/panel/TimeScaleController.h"
#include "ui/popups/PopupOverlayAll.h"
#include "ui/window/Window.h"

namespace Pegfall {
namespace {

using Nimbo::FsmSystem::ActionState;
using Nimbo::FsmSystem::FsmCenter;
using Nimbo::FsmSystem::Transition;

// Looked up at each use and tested for null by the callers, so no pointer to the manager is kept
// between frames.
PieceManager* Pieces() {
    return PieceManager::Current();
}

// The piece `target` was taken as, still in play (pieces are pooled: a recycled object is another piece).
template <class T>
T* StillThere(const engine::Ref<T>& target, uint64_t generation) {
    T* piece = target.Get();
    return piece != nullptr && piece->IsPieceAlive() && piece->SpawnGeneration() == generation ? piece : nullptr;
}

// The boosters stop game time before they animate. A tween on scaled time would stand still then,
// and the routine waiting for it would not go on.
engine::Tween Unscaled(engine::Tween tween, engine::Ease ease) {
    return tween.SetEase(ease).SetUpdate(engine::TweenClock::Unscaled);
}

void PlayBreak(const engine::Ref<engine::ParticleSystem>& vfx, const engine::Ref<Nimbo::AudioSystem::AudioAsset>& sfx,
               engine::Vector3 position, float seconds) {
    PegfallUtility::PlayVfx(vfx, position, seconds);
    (void)Nimbo::AudioSystem::AudioAssetExtension::PlayIfNotNull(sfx.Get());
}

// The board's centre, or the origin without a board.
engine::Vector3 BoardCenter() {
    const PegfallGamePlay* gamePlay = PegfallGamePlay::Current();
    const Board* board = gamePlay != nullptr ? gamePlay->board.Get() : nullptr;
    return board != nullptr ? board->Center() : engine::Vector3::Zero();
}

// The visual grown from nothing at `from` to `scale`, then flown to `to` while it shrinks to `flyScale`.
engine::Routine GrowAndFly(engine::Ref<engine::SceneObject> visual, engine::Vector3 from, engine::Vector3 to,
                           float growSeconds, float scale, float flySeconds, float flyScale) {
    // The parameters are values, not references: the coroutine goes on after the caller's
    // arguments could be gone. The level-up passes 0.35 s, scale 3, 0.5 s and scale 0.5, so its
    // picture grows from 0 to 3, then shrinks to 0.5 in flight, 0.85 s of real time in all.
    engine::SceneObject* object = visual.Get();
    if (object == nullptr) co_return;
    object->SetActive(true);
    engine::Transform& transform = object->GetTransform();
    // Only x and y follow the given points. The picture keeps its own z, and with it its depth in
    // the scene.
    transform.SetPosition({from.x, from.y, transform.Position().z});
    transform.SetLocalScale(engine::Vector3::Zero());
    const engine::Tween grow = Unscaled(engine::Tweens::Scale(transform, scale, growSeconds), engine::Ease::OutBack);
    co_await grow.WaitForCompletion();
    // `transform` is a reference into the object, so it may be used again only if the object
    // outlived the wait.
    if (visual == nullptr) co_return;
    // Move and shrink start together and last the same `flySeconds`, so waiting for the move alone
    // covers both.
    const engine::Tween fly =
        Unscaled(engine::Tweens::Move(transform, {to.x, to.y, transform.Position().z}, flySeconds), engine::Ease::InQuint);
    (void)Unscaled(engine::Tweens::Scale(transform, flyScale, flySeconds), engine::Ease::InQuint);
    co_await fly.WaitForCompletion();
    if (engine::SceneObject* still = visual.Get()) still->SetActive(false);
}

}  // namespace

// ---- BoosterManager ----

void BoosterManager::OnCreate() {
    if (ButtonUseBooster* button = buttonUseBooster.Get()) {
        // The callbacks hold a Ref instead of `this`: a button that outlives its booster then
        // reads "not ready", and its use does nothing.
        const engine::Ref<BoosterManager> self(this);
        button->isReadyToUse = [self] {
            BoosterManager* booster = self.Get();
            return booster != nullptr && booster->IsReadyToUse();
        };
        button->use = [self] {
            if (BoosterManager* booster = self.Get()) booster->Use();
        };
    }
    // Runs with or without a button, and after the button has its callbacks, so the derived set-up
    // can count on them.
    OnAwake();
}

void BoosterManager::OnCloned(const engine::CloneMap& map) {
    // Taken through the clone map so that a cloned booster points at the button cloned with it.
    // The overrides in derived boosters call this one first, then map their own references.
    buttonUseBooster = map.Map(buttonUseBooster);
}

// ---- BoosterManagerUseFsmGraph ----

void BoosterManagerUseFsmGraph::OnAwake() {
    InitMainGraph();
}

// The graph is built at creation but starts only here. Until then the state name is empty, so
// IsIdle() is false and the aiming boosters report that they are not ready.
void BoosterManagerUseFsmGraph::OnStart() {
    mainGraph.StartGraph();
}

void BoosterManagerUseFsmGraph::OnDestroy() {
    // The scene is going: no exit hook runs (time and input come back with the scene's controllers).
    if (engine::Button* cancel = listenedCancel_.Get())
        cancel->OnClick().RemoveListener(engine::ButtonClickedEvent::Listener(this, &BoosterManagerUseFsmGraph::CancelButton_OnClick));
    listenedCancel_ = nullptr;
    // FsmCenter ticks the graph and its hooks capture `this`, so the registration must not outlast
    // the booster.
    FsmCenter::UnRegisterFsmGraph(*this);
}

void BoosterManagerUseFsmGraph::OnCloned(const engine::CloneMap& map) {
    BoosterManager::OnCloned(map);
    listenedCancel_ = nullptr;  // the copy listens to its own button
}

void BoosterManagerUseFsmGraph::ListenToCancelButton(const engine::Ref<engine::Button>& cancel) {
    engine::Button* button = cancel.Get();
    // One listener at most: a second call changes nothing. A call without a button leaves the slot
    // empty, so a later call can still attach once the button is set.
    if (listenedCancel_ != nullptr || button == nullptr) return;
    button->OnClick().AddListener(engine::ButtonClickedEvent::Listener(this, &BoosterManagerUseFsmGraph::CancelButton_OnClick));
    listenedCancel_ = cancel;
}

void BoosterManagerUseFsmGraph::CancelButton_OnClick() {
    CancelPrepareUse();
}

void BoosterManagerUseFsmGraph::InitMainGraph() {
    // A second pass would clear the graph, running state included, and register it again.
    if (graphBuilt_) return;
    graphBuilt_ = true;
    mainGraph.ClearGraph();
    FsmCenter::RegisterFsmGraph(*this, mainGraph, true, true, true, true);
    // The lambdas call virtual hooks through `this`, so the overrides of the concrete booster run
    // although the graph is put together in the base class.
    mainGraph.AddNormalState<ActionState>(kIdle, -183.0f, -124.0f)
        ->RegisterOnStateEnter([this] { Idle_OnStateEnter(); })
        .RegisterOnStateExit([this] { Idle_OnStateExit(); })
        .RegisterOnStateUpdate([this] { Idle_OnStateUpdate(); });
    mainGraph.AddNormalState<ActionState>(kPrepare, 24.0f, 1.0f)
        ->RegisterOnStateEnter([this] { Prepare_OnStateEnter(); })
        .RegisterOnStateExit([this] { Prepare_OnStateExit(); })
        .RegisterOnStateUpdate([this] { Prepare_OnStateUpdate(); });
    mainGraph.AddNormalState<ActionState>(kUse, 182.0f, 113.0f)
        ->RegisterOnStateEnter([this] { Use_OnStateEnter(); })
        .RegisterOnStateExit([this] { Use_OnStateExit(); })
        .RegisterOnStateUpdate([this] { Use_OnStateUpdate(); });
    mainGraph.AddNormalState<ActionState>(kCancelPrepareUse, 340.0f, 195.0f)
        ->RegisterOnStateEnter([this] { CancelPrepareUse_OnStateEnter(); })
        .RegisterOnStateExit([this] { CancelPrepareUse_OnStateExit(); })
        .RegisterOnStateUpdate([this] { CancelPrepareUse_OnStateUpdate(); });
    // Arguments are source state, trigger, target state. `kUse` and `kUseTrigger` hold the same
    // text, as do the two cancel constants, so only the position tells a trigger from a state.
    mainGraph.AddTransition(kIdle, kUseTrigger, kPrepare);
    mainGraph.AddTransition(kPrepare, Transition::kFinishedName, kUse);
    mainGraph.AddTransition(kPrepare, kCancelTrigger, kCancelPrepareUse);
    // The use state has no cancel transition: once a target is taken, the use runs to its end.
    mainGraph.AddTransition(kUse, Transition::kFinishedName, kIdle);
    mainGraph.AddTransition(kCancelPrepareUse, Transition::kFinishedName, kIdle);
    mainGraph.SetEntryState(kIdle);
}

// Sets the trigger without testing readiness; that test is the button's other callback,
// `isReadyToUse`. The work itself is done by the hooks of the states that follow.
void BoosterManagerUseFsmGraph::Use() {
    mainGraph.SetTrigger(kUseTrigger);
}

std::string BoosterManagerUseFsmGraph::StateName() const {
    return mainGraph.CurrentStateName().value_or("");
}

bool BoosterManagerUseFsmGraph::IsIdle() const {
    // Compares the text, not the pointers. A stopped graph yields "", which is not "idle".
    return StateName() == kIdle;
}

// Finishes whichever state is current: from "prepare" it leads to "use", from "use" back to
// "idle". Call it only from the state whose work is done.
void BoosterManagerUseFsmGraph::FinishCurrentState() {
    mainGraph.SetTriggerFinished();
}

void BoosterManagerUseFsmGraph::CancelPrepareUse() {
    mainGraph.SetTrigger(kCancelTrigger);
}

void BoosterManagerUseFsmGraph::CancelPrepareUse_OnStateEnter() {
    if (ButtonUseBooster* button = buttonUseBooster.Get()) button->CancelUse();
    // Reached even without a button. Otherwise the graph would stay in this state and the booster
    // could not become idle again.
    FinishCurrentState();
}

// Switches the button's whole object, not just the button component.
void BoosterManagerUseFsmGraph::SetActiveButton(const engine::Ref<engine::Button>& button, bool active) {
    if (engine::Button* b = button.Get()) b->Owner().SetActive(active);
}

// Called on entering "prepare" and undone by EndAim on leaving it. Each missing part is skipped on
// its own, so an aim without a guide window still pauses time and turns the shooter off.
void BoosterManagerUseFsmGraph::BeginAim(const engine::Ref<PegfallModeManager>& mode,
                                         const engine::Ref<Nimbo::WindowSystem::Window>& guide,
                                         const engine::Ref<engine::Button>& cancel) {
    TimeScaleController::Instance().PauseTime();
    if (Nimbo::WindowSystem::Window* window = guide.Get()) window->Open();
    SetActiveButton(cancel, true);
    if (PegfallModeManager* manager = mode.Get()) manager->BlockUI();
    if (PegfallGamePlay* gamePlay = PegfallGamePlay::Current())
        if (PieceShooter* shooter = gamePlay->shooter.Get()) shooter->Interactable = false;
}

// Runs from the exit hook of "prepare", so a chosen target and a cancel both release the pause and
// the canvas. After a chosen target, BeginAnimation takes both again for the use.
void BoosterManagerUseFsmGraph::EndAim(const engine::Ref<PegfallModeManager>& mode,
                                       const engine::Ref<Nimbo::WindowSystem::Window>& guide) {
    TimeScaleController::Instance().CancelPauseTime();
    if (Nimbo::WindowSystem::Window* window = guide.Get()) window->Close();
    if (PegfallModeManager* manager = mode.Get()) manager->UnBlockUI();
    const engine::Ref<PegfallGamePlay> gamePlay(PegfallGamePlay::Current());
    // Counted in real time because the use may have stopped game time again. With the hammer the
    // 0.25 s pass while its 0.35 s grow and 0.4 s swing are still playing.
    Nimbo::RxSystem::NimboRx::RunActionDelayUnscaledTime(
        [gamePlay] {
            // Back only to a level still played with a move to spend: the level's own rules hold the
            // shooter off otherwise.
            const PegfallGamePlay* play = gamePlay.Get();
            PieceShooter* shooter = play != nullptr ? play->shooter.Get() : nullptr;
            // A non-null shooter implies a non-null `play`, so `play` needs no test of its own.
            // The conditions are read when the delay ends, not when the aim did: a level that
            // ended meanwhile keeps the shooter off.
            if (shooter != nullptr) shooter->Interactable = play->IsInPlayingState() && play->RemainingMoves > 0;
        },
        kShooterReturnSeconds);
}

bool BoosterManagerUseFsmGraph::PressedWorldPoint(engine::Vector3& point) {
    // On false, `point` is left as it was, so callers must not read it then.
    if (!engine::Input::GetMouseButtonDown(0) || PointerOverUIChecker::IsOverUI()) return false;
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return false;
    const engine::Vector2 screen = engine::Input::MousePosition();
    // The third component is the distance from the camera to the plane z = 0: a camera at z = -10
    // gives 10, which puts the point on that plane.
    point = camera->ScreenToWorldPoint({screen.x, screen.y, -camera->GetTransform().Position().z});
    return true;
}

// Must be matched by EndAnimation, or the canvas stays blocked and time stays stopped after the
// use.
void BoosterManagerUseFsmGraph::BeginAnimation(const engine::Ref<PegfallModeManager>& mode) {
    if (PegfallModeManager* manager = mode.Get()) manager->BlockUI();
    TimeScaleController::Instance().PauseTime();
}

void BoosterManagerUseFsmGraph::EndAnimation(const engine::Ref<PegfallModeManager>& mode) {
    TimeScaleController::Instance().CancelPauseTime();
    if (PegfallModeManager* manager = mode.Get()) manager->UnBlockUI();
}

// ---- hammer ----

Piece* BoosterHammerManager::TargetPiece() const {
    return targetPiece_.Get();
}

bool BoosterHammerManager::IsReadyToUse() {
    const PieceManager* pieces = Pieces();
    // Any live piece will do, unlike for the other boosters, which need a ball. The idle test
    // keeps a second use out while one is aiming or playing.
    return IsIdle() && pieces != nullptr && pieces->HasAnyPieceAlive();
}

void BoosterHammerManager::OnAwake() {
    BoosterManagerUseFsmGraph::OnAwake();
    // Does nothing while `buttonCancelUse` is still unset; whoever sets it later has to call
    // ListenToCancel() then.
    ListenToCancel();
}

void BoosterHammerManager::OnCloned(const engine::CloneMap& map) {
    BoosterManagerUseFsmGraph::OnCloned(map);
    // `breakVfxTemplate` and `breakSfx` are left out of the mapping: they are a template to play
    // from and a sound asset, not parts of the cloned object.
    pegfallModeManager = map.Map(pegfallModeManager);
    windowGuide = map.Map(windowGuide);
    buttonCancelUse = map.Map(buttonCancelUse);
    useVisual = map.Map(useVisual);
    hammerPivot = map.Map(hammerPivot);
}

void BoosterHammerManager::SetActiveButtonCancelUse(bool active) {
    SetActiveButton(buttonCancelUse, active);
}

void BoosterHammerManager::ButtonCancelUse_OnClick() {
    CancelPrepareUse();
}

Piece* BoosterHammerManager::GetPieceOnTouch() const {
    engine::Vector3 point;
    if (!PressedWorldPoint(point)) return nullptr;
    // When several pieces lie under the press, the order of the search result decides and the
    // first live one wins.
    for (const engine::Ref<Piece>& found : PegfallUtility::FindPiecesAround(point, kTouchRadius)) {
        Piece* piece = found.Get();
        if (piece != nullptr && piece->IsPieceAlive()) return piece;
    }
    return nullptr;
}

void BoosterHammerManager::PlayBreakFX(engine::Vector3 position) const {
    PlayBreak(breakVfxTemplate, breakSfx, position, kBreakVfxSeconds);
}

void BoosterHammerManager::Prepare_OnStateEnter() {
    // Cleared at each aim, so TargetPiece() does not report the piece of an earlier use while a
    // new aim runs.
    targetPiece_ = nullptr;
    BeginAim(pegfallModeManager, windowGuide, buttonCancelUse);
}

void BoosterHammerManager::Prepare_OnStateExit() {
    EndAim(pegfallModeManager, windowGuide);
}

void BoosterHammerManager::Prepare_OnStateUpdate() {
    // Without a CheckTargetPiece every touched piece is accepted. A refused one is ignored and the
    // aim goes on.
    if (Piece* candidate = GetPieceOnTouch(); candidate != nullptr && (!CheckTargetPiece || CheckTargetPiece(*candidate))) {
        targetPiece_ = engine::Ref<Piece>(candidate);
        // Stored with the reference because the piece can die and its object be spawned again
        // before the hammer lands; the number then no longer matches.
        targetGeneration_ = candidate->SpawnGeneration();
        FinishCurrentState();
        // Leaves before the check below, so one update cannot both finish and cancel the aim.
        return;
    }
    const PieceManager* pieces = Pieces();
    // With nothing left to hit the aim could not finish by itself. Cancelling also gives the
    // booster back through the cancel state.
    if (pieces == nullptr || !pieces->HasAnyPieceAlive()) CancelPrepareUse();
}

// The routine gets its own copies of target and generation, so it does not depend on the members,
// which the next aim resets.
void BoosterHammerManager::Use_OnStateEnter() {
    (void)StartRoutine(UseRoutine(targetPiece_, targetGeneration_), "Use");
}

engine::Routine BoosterHammerManager::UseRoutine(engine::Ref<Piece> target, uint64_t generation) {
    BeginAnimation(pegfallModeManager);
    const Piece* aimed = StillThere(target, generation);
    // Read once for placing the picture. If the piece is already gone the hammer plays at the
    // origin and hits nothing.
    const engine::Vector3 at = aimed != nullptr ? aimed->GetTransform().Position() : engine::Vector3::Zero();
    // The pictures are optional: without a visual the grow is skipped, without a pivot the swing,
    // and the hit below still happens.
    if (engine::SceneObject* visual = useVisual.Get()) {
        visual->SetActive(true);
        engine::Transform& transform = visual->GetTransform();
        transform.SetPosition({at.x, at.y, transform.Position().z});
        transform.SetLocalScale(engine::Vector3::Zero());
        if (engine::SceneObject* pivot = hammerPivot.Get())
            pivot->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, kSwingFromDegrees});
        const engine::Tween grow = Unscaled(engine::Tweens::Scale(transform, 1.0f, kGrowSeconds), engine::Ease::OutBack);
        co_await grow.WaitForCompletion();
    }
    // Fetched again after the wait, as the pivot may have gone with its scene. The swing turns
    // from -30 to 90 degrees, 120 degrees in 0.4 s.
    if (engine::SceneObject* pivot = hammerPivot.Get()) {
        const engine::Tween swing =
            Unscaled(engine::Tweens::LocalRotate(pivot->GetTransform(), {0.0f, 0.0f, kSwingToDegrees}, kSwingSeconds),
                     engine::Ease::InQuint);
        co_await swing.WaitForCompletion();
    }
    if (engine::SceneObject* visual = useVisual.Get()) visual->SetActive(false);
    // Checked again because up to 0.75 s have passed. A piece that is gone or was respawned takes
    // no hit, and no break effect plays.
    if (Piece* piece = StillThere(target, generation)) {
        // Saved before the hit: afterwards the piece may be dead and its object back in the pool.
        const engine::Vector3 hit = piece->GetTransform().Position();
        // Only a bare ball is removed outright. A ball under an overlay goes the other way and
        // takes a single trigger damage, like any piece that is not a ball.
        if (piece->Overlay == nullptr && dynamic_cast<BallPiece*>(piece) != nullptr) {
            piece->DestroySelf_And_FireEvent_OnDead();
        } else {
            piece->TakeDamage(DamageMessage::CreateTrigger());
        }
        PlayBreakFX(hit);
    }
    // Outside the target check on purpose: time and canvas must be released, and the state
    // finished, even when the target vanished.
    EndAnimation(pegfallModeManager);
    FinishCurrentState();
    // Logged once the use has run through; a cancelled aim does not get here.
    AnalyticsLogEventLibrary::DropModeUseBooster("hammer");
}

// ---- upgrade ----

BallPiece* BoosterLevelUpManager::TargetBallPiece() const {
    return targetBallPiece_.Get();
}

bool BoosterLevelUpManager::IsReadyToUse() {
    const PieceManager* pieces = Pieces();
    return IsIdle() && pieces != nullptr && pieces->HasAnyBallPieceAlive();
}

void BoosterLevelUpManager::OnAwake() {
    BoosterManagerUseFsmGraph::OnAwake();
    ListenToCancel();
}

void BoosterLevelUpManager::OnCloned(const engine::CloneMap& map) {
    BoosterManagerUseFsmGraph::OnCloned(map);
    pegfallModeManager = map.Map(pegfallModeManager);
    windowGuide = map.Map(windowGuide);
    buttonCancelUse = map.Map(buttonCancelUse);
    visual = map.Map(visual);
}

void BoosterLevelUpManager::SetActiveButtonCancelUse(bool active) {
    SetActiveButton(buttonCancelUse, active);
}

void BoosterLevelUpManager::ButtonCancelUse_OnClick() {
    CancelPrepareUse();
}

BallPiece* BoosterLevelUpManager::GetBallPieceOnTouch() const {
    engine::Vector3 point;
    if (!PressedWorldPoint(point)) return nullptr;
    for (const engine::Ref<Piece>& found : PegfallUtility::FindPiecesAround(point, kTouchRadius)) {
        Piece* piece = found.Get();
        // Skips instead of giving up, so a suitable ball can still be found when another piece or
        // an overlaid ball lies under the same press.
        if (piece == nullptr || piece->Kind != PieceId::ball || !piece->IsPieceAlive() || piece->Overlay != nullptr) continue;
        if (auto* ball = dynamic_cast<BallPiece*>(piece)) return ball;
    }
    return nullptr;
}

void BoosterLevelUpManager::Prepare_OnStateEnter() {
    targetBallPiece_ = nullptr;
    BeginAim(pegfallModeManager, windowGuide, buttonCancelUse);
}

void BoosterLevelUpManager::Prepare_OnStateExit() {
    EndAim(pegfallModeManager, windowGuide);
}

void BoosterLevelUpManager::Prepare_OnStateUpdate() {
    // Same rules as the hammer's aim: no CheckTargetBallPiece accepts any ball found, and a
    // refused ball leaves the aim running.
    if (BallPiece* candidate = GetBallPieceOnTouch();
        candidate != nullptr && (!CheckTargetBallPiece || CheckTargetBallPiece(*candidate))) {
        targetBallPiece_ = engine::Ref<BallPiece>(candidate);
        targetGeneration_ = candidate->SpawnGeneration();
        FinishCurrentState();
        return;
    }
    const PieceManager* pieces = Pieces();
    // Tests balls, not pieces: other pieces may remain on the board, but none of them could end
    // this aim.
    if (pieces == nullptr || !pieces->HasAnyBallPieceAlive()) CancelPrepareUse();
}

void BoosterLevelUpManager::Use_OnStateEnter() {
    (void)StartRoutine(UseRoutine(targetBallPiece_, targetGeneration_), "Use");
}

engine::Routine BoosterLevelUpManager::UseRoutine(engine::Ref<BallPiece> target, uint64_t generation) {
    BeginAnimation(pegfallModeManager);
    const BallPiece* aimed = StillThere(target, generation);
    // If the ball is gone by now, the picture grows and shrinks at the board's centre instead of
    // flying.
    const engine::Vector3 to = aimed != nullptr ? aimed->GetTransform().Position() : BoardCenter();
    co_await GrowAndFly(visual, BoardCenter(), to, kGrowSeconds, kGrowScale, kFlySeconds, kFlyScale);
    if (engine::SceneObject* shown = visual.Get()) shown->SetActive(false);
    // The ball is levelled up only when the picture has arrived, and only if it is still the one
    // that was aimed at.
    if (BallPiece* ball = StillThere(target, generation)) ball->LevelUp();
    EndAnimation(pegfallModeManager);
    FinishCurrentState();
    AnalyticsLogEventLibrary::DropModeUseBooster("upgrade");
}

// ---- biggest ball ----

bool BoosterBiggestManager::IsReadyToUse() {
    const PieceManager* pieces = Pieces();
    // `acting_` stands in for the idle state of the aiming boosters: it is set from the start of
    // the routine to its end and keeps a second use out.
    return !acting_ && pieces != nullptr && pieces->HasAnyBallPieceAlive();
}

void BoosterBiggestManager::OnCloned(const engine::CloneMap& map) {
    BoosterManager::OnCloned(map);
    visual = map.Map(visual);
    // The copy has no routine running; a flag copied as true would keep it from ever being ready.
    acting_ = false;
}

void BoosterBiggestManager::OnDisable() {
    // A routine cut short with its object: the input overlay (which outlives scenes) comes down.
    if (!acting_) return;
    // The cut-off routine cannot clear the flag any more. Left true, it would keep the booster
    // unready after the object is enabled again.
    acting_ = false;
    ::UI::PopupOverlayAll::Hide();
}

BallPiece* BoosterBiggestManager::FindTargetBallPiece() const {
    const PieceManager* pieces = Pieces();
    if (pieces == nullptr) return nullptr;
    BallPiece* best = nullptr;
    for (const engine::Ref<BallPiece>& ref : pieces->GetAllBallPieceAlive()) {
        BallPiece* ball = ref.Get();
        // The strict comparison keeps the earlier ball on a tie: with levels 3, 5, 5 the second
        // ball is taken and the third does not replace it.
        if (ball != nullptr && (best == nullptr || ball->Level > best->Level)) best = ball;
    }
    return best;
}

void BoosterBiggestManager::PlayBreakFX(engine::Vector3 position) const {
    PlayBreak(breakVfxTemplate, breakSfx, position, kBreakVfxSeconds);
}

void BoosterBiggestManager::Use() {
    (void)StartRoutine(UseRoutine(), "Use");
}

engine::Routine BoosterBiggestManager::UseRoutine() {
    BallPiece* found = FindTargetBallPiece();
    // Leaves before the flag, the overlay and the pause are set, so there is nothing to undo.
    if (found == nullptr) co_return;
    // `found` is a raw pointer and is not used after the wait; from then on the Ref and the
    // generation identify the ball.
    const engine::Ref<BallPiece> target(found);
    const uint64_t generation = found->SpawnGeneration();
    acting_ = true;
    ::UI::PopupOverlayAll::Show();
    TimeScaleController::Instance().PauseTime();
    // Borrows the level-up's timings and scales, so both pictures move alike. The target point is
    // read at the start: the picture does not follow a ball that moves.
    co_await GrowAndFly(visual, BoardCenter(), found->GetTransform().Position(), BoosterLevelUpManager::kGrowSeconds,
                        BoosterLevelUpManager::kGrowScale, BoosterLevelUpManager::kFlySeconds,
                        BoosterLevelUpManager::kFlyScale);
    if (engine::SceneObject* shown = visual.Get()) shown->SetActive(false);
    if (BallPiece* ball = StillThere(target, generation)) {
        // Read before the ball is destroyed, as the break effect needs the place afterwards.
        const engine::Vector3 at = ball->GetTransform().Position();
        ball->DestroySelf_And_FireEvent_OnDead();
        PlayBreakFX(at);
    }
    // Done whether or not the ball was still there; otherwise time would stay stopped and the
    // overlay up.
    TimeScaleController::Instance().CancelPauseTime();
    acting_ = false;
    ::UI::PopupOverlayAll::Hide();
}

// ---- re-roll ----

bool BoosterReRollManager::IsReadyToUse() {
    const PieceManager* pieces = Pieces();
    // No busy flag is needed: the re-roll has no routine and is over when Use() returns.
    return pieces != nullptr && pieces->HasAnyBallPieceAlive();
}

void BoosterReRollManager::Use() {
    PieceManager* pieces = Pieces();
    if (pieces == nullptr) return;
    for (const engine::Ref<BallPiece>& ref : pieces->GetAllBallPieceAlive()) {
        BallPiece* ball = ref.Get();
        // Tested for each ball because the loop itself destroys and spawns balls as it goes.
        if (ball == nullptr || !ball->IsPieceAlive()) continue;
        // The upper bound is exclusive, hence the + 1: with a top level of 11 the call is Range(1,
        // 12) and yields 1 to 11. The new level may equal the old one.
        const int level = engine::Random::Range(1, PegfallConst::MaxBallLevel + 1);
        // Position and rotation are saved first, since the old ball's object may be reused once it
        // is destroyed.
        const engine::Vector3 position = ball->GetTransform().Position();
        const engine::Quaternion rotation = ball->GetTransform().Rotation();
        // The plain removal, not the one with the death event that the hammer and the biggest-ball
        // booster use: the ball is being replaced.
        ball->DestroySelf();
        // The spawn takes only level and position, so the old rotation is applied afterwards, and
        // only if a ball was made.
        if (BallPiece* made = pieces->SpawnBallPiece_Alive_And_DoScaleUp(level, position).Get())
            made->GetTransform().SetRotation(rotation);
    }
}

}  // namespace Pegfall
