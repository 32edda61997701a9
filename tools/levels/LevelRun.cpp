/*
 * Plays one level by stepping the real engine and feeding it touches. Start resets the engine,
 * builds the puzzle scene, waits for the camera and enters play; it must succeed before Drop,
 * which relies on the reach Start works out. Drop presses, releases and then steps frames until
 * the board is calm or the state leaves playing. The queries look the gameplay up afresh on each
 * call and fall back to zero, false or an empty view when it is not there.
 */
#include "tools/levels/LevelRun.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/RectTransform.h"
#include "modes/pegfall/catalog/Board.h"
#include "modes/pegfall/goals/GoalManager.h"
#include "modes/pegfall/pieces/BallEaterPiece.h"
#include "modes/pegfall/pieces/BallPiece.h"
#include "modes/pegfall/pieces/LeveledPieces.h"
#include "modes/pegfall/pieces/PegfallConst.h"
#include "modes/pegfall/pieces/PegfallUtility.h"
#include "modes/pegfall/pieces/PieceManager.h"
#include "modes/pegfall/scene/PegfallGamePlay.h"
#include "modes/pegfall/scene/PuzzleScene.h"
#include "modes/pegfall/shooter/PieceShooter.h"

namespace PegfallLevels {
namespace {

using Pegfall::PegfallGamePlay;

// The camera glides to the board in 0.5 s after the build.
constexpr double kCameraSeconds = 0.6;

// Looked up on each call and not stored, so no pointer is carried over from one Start to the next.
PegfallGamePlay* GamePlay() {
    return PegfallGamePlay::Current();
}

}  // namespace

engine::EngineConfig LevelRun::Config() {
    engine::EngineConfig config;
    // The same length that Frame passes to Step.
    config.fixedDeltaSeconds = kFrame;
    config.dataPath = DataFolder();
    return config;
}

std::filesystem::path LevelRun::DataFolder() {
    // Worked out once per process. The process id in the name keeps tools running side by side out
    // of each other's data.
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("nimbo-levels-" + std::to_string(::getpid()));
    return folder;
}

LevelRun::~LevelRun() {
    // The log callback holds `this`, so it must be gone before the object is. An id of 0 means
    // Start never subscribed.
    if (logSubscription_ != 0) engine::Log::Unsubscribe(logSubscription_);
}

// May be called again on the same object: the counters and errors of the last run are cleared
// first.
bool LevelRun::Start(std::shared_ptr<const Pegfall::LevelData> level, uint32_t seed) {
    level_ = std::move(level);
    errors_.clear();
    drops_ = 0;
    broken_ = false;
    quiet_ = 0.0;
    // Subscribed once, before the reset, so errors logged while the scene is built are caught too.
    // Later Starts keep the same subscription and rely on it outlasting Engine::Reset.
    if (logSubscription_ == 0) {
        logSubscription_ = engine::Log::Subscribe([this](const engine::LogEntry& entry) {
            if (entry.kind == engine::LogKind::Error || entry.kind == engine::LogKind::Exception ||
                entry.kind == engine::LogKind::Assert)
                errors_.push_back(entry.text);
        });
    }
    engine::Engine::Reset(Config());
    // The screen size and the seed come after the reset and before the scene loads, so the build
    // already runs with both.
    engine::Screen::SetSize(1080, 1920);
    engine::Random::InitState(seed);
    // A null level still leaves a fresh engine behind. Level() dereferences the pointer, so it
    // must not be called after this.
    if (level_ == nullptr) {
        broken_ = true;
        return false;
    }
    // The scene's build callback is given only a scene, so the level reaches it through
    // PuzzleScene and has to be set before Load.
    Pegfall::PuzzleScene::SetLevelToPlay(level_);
    engine::Scenes::Register({std::string(Pegfall::PuzzleScene::kSceneName), -1, [](engine::Scene) {
                                  // The goal cells count; they sit under a rectangle nothing draws.
                                  const engine::Ref<engine::RectTransform> row = engine::RectTransform::Create("Goals");
                                  const engine::Ref<Pegfall::GoalManager> goals = row->Owner().AddComponent<Pegfall::GoalManager>();
                                  goals->GoalUiContainer = row;
                                  Pegfall::PuzzleScene::Screen screen;
                                  screen.goals = goals;
                                  (void)Pegfall::PuzzleScene::Build(Pegfall::PuzzleScene::LevelToPlay(), screen);
                              }});
    if (!engine::Scenes::Load(Pegfall::PuzzleScene::kSceneName)) {
        broken_ = true;
        return false;
    }
    Frame();
    PegfallGamePlay* gamePlay = GamePlay();
    if (gamePlay == nullptr || gamePlay->board == nullptr || gamePlay->shooter == nullptr) {
        broken_ = true;
        return false;
    }
    const Pegfall::PieceShooter& shooter = *gamePlay->shooter.Get();
    // The padding comes off both ends: limits of -3 and 3 with a padding of 0.5 give -2.5 to 2.5.
    // The max keeps high_ from falling below low_, which std::clamp in Drop requires.
    low_ = shooter.MinPosX + shooter.Padding;
    high_ = std::max(low_, shooter.MaxPosX - shooter.Padding);
    (void)RunUntil([] { return false; }, kCameraSeconds);
    // Play is entered after the wait above, whose condition never holds, so it simply lets the
    // camera time pass.
    gamePlay->Play();
    Frame();
    return true;
}

// All game time in a run passes through here, in equal steps.
void LevelRun::Frame() {
    engine::Engine::Instance().Step(kFrame);
}

// Any gameplay state other than the three named below reads as Broken, including one that comes
// before Play. Once Start has set broken_, it stays set until the next Start.
RunState LevelRun::State() const {
    if (broken_) return RunState::Broken;
    const PegfallGamePlay* gamePlay = GamePlay();
    if (gamePlay == nullptr) return RunState::Broken;
    const std::string state = gamePlay->StateName();
    if (state == PegfallGamePlay::kWin) return RunState::Won;
    if (state == PegfallGamePlay::kLoseByOutOfMoves) return RunState::Lost;
    if (state == PegfallGamePlay::kPlaying) return RunState::Playing;
    return RunState::Broken;
}

int LevelRun::MovesLeft() const {
    const PegfallGamePlay* gamePlay = GamePlay();
    return gamePlay != nullptr ? gamePlay->RemainingMoves : 0;
}

// 0 stands for no ball as well as for no shooter, so callers test for a level above 0.
int LevelRun::WaitingBall() const {
    const PegfallGamePlay* gamePlay = GamePlay();
    const Pegfall::PieceShooter* shooter = gamePlay != nullptr ? gamePlay->shooter.Get() : nullptr;
    const Pegfall::BallPiece* ball = shooter != nullptr ? shooter->CurrentBall() : nullptr;
    return ball != nullptr ? ball->Level : 0;
}

// Not a plain query: each call adds one frame to the quiet time or clears it, so it must be called
// once per Frame. A single frame with a fast ball starts the count again.
bool LevelRun::Settled() {
    const PegfallGamePlay* gamePlay = GamePlay();
    const Pegfall::PieceManager* manager = gamePlay != nullptr ? gamePlay->pieceManager.Get() : nullptr;
    if (manager == nullptr || manager->IsAllBallVelocitySmallerThreshold(kQuietSpeed)) {
        quiet_ += kFrame;
    } else {
        quiet_ = 0.0;
    }
    // Ten quiet frames of 0.02 s make up the 0.2 s; the small tolerance covers a sum that rounds
    // to just under it. A ball must be waiting too, so that the next Drop need not wait for one.
    return quiet_ >= kQuietSeconds - 1e-9 && WaitingBall() > 0;
}

// Success is judged by the move counter and not by the touch being sent, so false means no move
// was spent.
bool LevelRun::Drop(float x) {
    if (State() != RunState::Playing) return false;
    // A ball moves into the shooter for 0.35 s after each drop.
    if (!RunUntil([this] { return WaitingBall() > 0 || State() != RunState::Playing; }, 2.0)) return false;
    if (State() != RunState::Playing || MovesLeft() <= 0) return false;
    PegfallGamePlay* gamePlay = GamePlay();
    const engine::Camera* camera = engine::Camera::Main();
    if (gamePlay == nullptr || camera == nullptr) return false;
    const float at = std::clamp(x, low_, high_);
    // Input goes in as a touch on the screen, so the board x is projected at the shooter's height.
    const engine::Vector3 screen = camera->WorldToScreenPoint({at, gamePlay->shooter->GetTransform().Position().y, 0.0f});
    // Read right before the press, so a lower count after the release can only come from this
    // touch.
    const int before = MovesLeft();
    engine::InputInjector::TouchDown(0, {screen.x, screen.y});
    Frame();
    Frame();
    engine::InputInjector::TouchUp(0);
    Frame();
    if (MovesLeft() >= before) return false;
    ++drops_;
    // With no moves left there is no next drop to settle for; what matters is the game's verdict,
    // which End waits for.
    if (MovesLeft() <= 0) {
        End();
        return true;
    }
    double elapsed = 0.0;
    // Calm from before the drop must not count towards settling after it.
    quiet_ = 0.0;
    while (State() == RunState::Playing && elapsed < kSettleLimit) {
        Frame();
        elapsed += kFrame;
        // Settled comes first so that quiet time builds up during the minimum wait as well. A
        // board calm from 0.5 s on stops at about 1.0 s; with the tests swapped, counting would
        // begin only then and end near 1.2 s.
        if (Settled() && elapsed >= kMinSettle) break;
    }
    return true;
}

// The state can stay at playing for a while after the last ball. If the limit runs out it is still
// playing, and Drop returns true all the same.
void LevelRun::End() {
    (void)RunUntil([this] { return State() != RunState::Playing; }, kEndLimit);
}

// False both for a piece no longer found and for one that is found but not alive.
bool LevelRun::IsPieceAlive(int nftId) const {
    const PegfallGamePlay* gamePlay = GamePlay();
    const Pegfall::PieceManager* manager = gamePlay != nullptr ? gamePlay->pieceManager.Get() : nullptr;
    const Pegfall::Piece* piece = manager != nullptr ? manager->FindPieceByNftId(nftId) : nullptr;
    return piece != nullptr && piece->IsPieceAlive();
}

bool LevelRun::IsBallAlive(int level) const {
    const PegfallGamePlay* gamePlay = GamePlay();
    const Pegfall::PieceManager* manager = gamePlay != nullptr ? gamePlay->pieceManager.Get() : nullptr;
    if (manager == nullptr) return false;
    for (const engine::Ref<Pegfall::BallPiece>& ball : manager->GetAllBallPieceAlive())
        if (ball != nullptr && ball->Level == level) return true;
    return false;
}

size_t LevelRun::PlacedPieces() const {
    const PegfallGamePlay* gamePlay = GamePlay();
    const Pegfall::PieceManager* manager = gamePlay != nullptr ? gamePlay->pieceManager.Get() : nullptr;
    if (manager == nullptr) return 0;
    size_t placed = 0;
    // Adds 1 for each piece that has a number. Unlike IsPieceAlive, this does not ask whether the
    // piece is alive.
    for (const engine::Ref<Pegfall::Piece>& piece : manager->ListPiece()) placed += piece != nullptr && piece->NftId != Pegfall::kNoNftId;
    return placed;
}

// Takes a snapshot in two passes: first the living pieces, then, for each ball, the indices of the
// pieces near it. The indices hold only within the view returned.
BoardView LevelRun::View() const {
    BoardView view;
    const PegfallGamePlay* gamePlay = GamePlay();
    if (gamePlay == nullptr) return view;
    if (const Pegfall::GoalManager* goals = gamePlay->goalManager.Get()) {
        // A missing cell still adds a 0, so the positions keep matching the goals.
        for (const engine::Ref<Pegfall::GoalUI>& cell : goals->listGoalUI) view.progress.push_back(cell != nullptr ? cell->Progress : 0);
    }
    const Pegfall::PieceManager* manager = gamePlay->pieceManager.Get();
    if (manager == nullptr) return view;
    // Runs in step with view.pieces: both grow together, after the null test, so one index fits
    // both.
    std::vector<const Pegfall::Piece*> seenPieces;
    for (const engine::Ref<Pegfall::Piece>& ref : manager->GetAllPieceAlive()) {
        const Pegfall::Piece* piece = ref.Get();
        if (piece == nullptr) continue;
        PieceView seen;
        seen.kind = piece->Kind;
        seen.health = piece->Health;
        // At least 1, because 0 in the view means no overlay.
        if (const Pegfall::PieceOverlay* overlay = piece->Overlay.Get()) seen.overlayHealth = std::max(1, overlay->Health);
        if (const auto* ball = dynamic_cast<const Pegfall::BallPiece*>(piece)) seen.level = ball->Level;
        if (const auto* leveled = dynamic_cast<const Pegfall::LeveledPiece*>(piece)) seen.level = leveled->Level;
        if (const auto* eater = dynamic_cast<const Pegfall::BallEaterPiece*>(piece)) seen.level = eater->BallLevelToEat;
        seen.position = piece->GetTransform().Position();
        view.pieces.push_back(seen);
        seenPieces.push_back(piece);
    }
    // Needs the finished list, since a ball can be near a piece that was added after it.
    for (size_t i = 0; i < view.pieces.size(); ++i) {
        if (view.pieces[i].kind != Pegfall::PieceId::ball) continue;
        for (const engine::Ref<Pegfall::Piece>& hit :
             Pegfall::PegfallUtility::FindPiecesAround(view.pieces[i].position, Pegfall::PegfallConst::ExplosionRadius_1_Unit)) {
            // The search can return pieces that are not in the living list; those are dropped. A
            // hit found at place 4 of seenPieces is stored as 4, its index in view.pieces.
            const auto at = std::find(seenPieces.begin(), seenPieces.end(), hit.Get());
            if (at != seenPieces.end() && (*at)->Kind != Pegfall::PieceId::ball)
                view.pieces[i].inBurst.push_back(static_cast<size_t>(at - seenPieces.begin()));
        }
    }
    if (const Pegfall::PieceShooter* shooter = gamePlay->shooter.Get()) {
        if (const Pegfall::BallPiece* ball = shooter->CurrentBall()) view.waitingBall = ball->Level;
        if (const Pegfall::BallPiece* ball = shooter->NextBall()) view.nextBall = ball->Level;
    }
    return view;
}

}  // namespace PegfallLevels
