/*
 * Drives a merge game from start to result and decides when it is over. StartGame resets the
 * flags, then opens the board, the controls and the clock. CheckEndGame asks the spawner for a
 * ball above the line and starts ConfirmEndGame, whose wait leads to ForceCheckEndGame, and that
 * calls EndGame if the ball still qualifies. The flags isLockEndGame, isEndGame and
 * isCheckingEndGame are the shared state that keeps these steps from overlapping. OnAwake also
 * links score changes and ball style claims to this object, and HandleDestroyed takes both links
 * back.
 */
#include "modes/merge/board/GameManager.h"

#include <memory>

#include "ads/overlays/MergeGamePlaying.h"
#include "shell/SceneLoader.h"
#include "shell/TimeManager.h"
#include "modes/merge/board/BallItem.h"
#include "modes/merge/board/GameInput.h"
#include "modes/merge/board/GameSpawner.h"
#include "modes/merge/data/LevelDataSave.h"
#include "modes/merge/hud/GameUI.h"
#include "modes/merge/hud/HUD.h"
#include "modes/merge/hud/Toolbar.h"
#include "modes/merge/visuals/TextShowupManager.h"
#include "meta/claims/ItemClaimHooks.h"
#include "data/prefs/PrefData.h"
#include "engine/Preferences.h"
#include "engine/Waits.h"
#include "framework/common/Seam.h"

namespace {

constexpr int kPointsPerReward = 1000;

HUD* Hud() {
    return HUD::TryInstance();
}

}  // namespace

namespace {

// What the ads' notice asks when it closes: the collapsible banner comes back only over a game in play.
struct PlayingMergeGame final : Nimbo::AdsSystem::MergeGamePlaying {
    // The manager is looked up on every call, so the installed object holds no pointer to it and
    // answers false when no manager exists.
    bool IsPlaying() override {
        const GameManager* game = GameManager::TryInstance();
        return game != nullptr && game->IsPlaying;
    }
};

}  // namespace

void GameManager::OnAwake() {
    Nimbo::Seam<Nimbo::AdsSystem::MergeGamePlaying>::Install(std::make_shared<PlayingMergeGame>());
    gameStyle = PrefData::BallStyle();
    PrefData::InstallScoreView(PrefData::ScoreView(this, &GameManager::ShowPoint));
    // A claimed ball style redraws the board.
    ItemClaimHooks::InstallChangeBallStyle(ItemClaimHooks::ChangeBallStyle(this, &GameManager::ChangeBallStyle));
}

void GameManager::HandleDestroyed() {
    (void)PrefData::UninstallScoreView(PrefData::ScoreView(this, &GameManager::ShowPoint));
    (void)ItemClaimHooks::UninstallChangeBallStyle(ItemClaimHooks::ChangeBallStyle(this, &GameManager::ChangeBallStyle));
    SingletonBind<GameManager>::HandleDestroyed();
}

void GameManager::ShowPoint(int point, engine::Vector2 pos) {
    const int score = PrefData::CurrentPoint();
    HUD* hud = Hud();
    if (hud != nullptr && hud->Game.IsAlive()) hud->Game->UpdatePoint(score);
    if (point > 0 && TextShowupManager::Initialized())
        TextShowupManager::Instance()->ShowHitText(std::to_string(point), pos);
    // Integer division gives the number of full thousands: 999 opens nothing, while 2350 and 2400
    // both pass 2. The same number can therefore be passed on several calls in a row.
    if (score >= kPointsPerReward && hud != nullptr) hud->OpenRewardIngame(score / kPointsPerReward);
}

void GameManager::StartGame() {
    isEndGame = false;
    IsPlaying = true;
    isLockEndGame = false;
    GameSpawner* board = spawner.Get();
    if (board != nullptr) {
        if (LevelDataSave* snapshot = board->levelDataSave.Get()) snapshot->spawned = true;
        board->StartGame();
    }
    if (GameInput* controls = input.Get()) controls->StartGame();
    if (TimeManager* time = TimeManager::Instance()) time->IsPause = false;
    if (ToolbarManager* toolbar = ToolbarManager::TryInstance()) toolbar->Close();
    if (SceneLoader* instance = SceneLoader::TryInstance()) instance->backHomeType = BackHomeType::Normal;
}

void GameManager::EndGame() {
    // Set before anything else, this makes CheckEndGame and ForceCheckEndGame return early during
    // the sequence. IsPlaying is left unchanged here.
    isEndGame = true;
    if (TimeManager* time = TimeManager::Instance()) time->IsPause = true;
    if (GameInput* controls = input.Get()) controls->isDowning = false;
    StopRoutines("EndGame");
    (void)StartRoutine(EndGameSequence(), "EndGame");
}

engine::Routine GameManager::EndGameSequence() {
    if (GameSpawner* board = spawner.Get()) board->LockAndVibrationBall();
    if (HUD* hud = Hud()) hud->Ignore(true);
    co_await engine::WaitRealSeconds{kResultPopupDelaySeconds};
    // The HUD is looked up again after each wait, because it may have gone in the meantime. UI
    // input returns 2 + 0.5 = 2.5 s after the sequence blocked it.
    if (HUD* hud = Hud()) hud->OpenResultPopup();
    co_await engine::WaitRealSeconds{kInputBackDelaySeconds};
    if (HUD* hud = Hud()) hud->Ignore(false);
}

void GameManager::ExitGame() {
    GameSpawner* board = spawner.Get();
    // Without a spawner there is no board to save or hide, but the flush and the home panel still
    // follow.
    if (board != nullptr) {
        if (LevelDataSave* snapshot = board->levelDataSave.Get()) snapshot->SaveData();
    }
    (void)engine::Preferences::Flush();
    if (board != nullptr) board->HideAllBall();
    if (HUD* hud = Hud()) hud->OpenHomePanel();
}

void GameManager::ChangeBallStyle(BallStyle style) {
    gameStyle = style;
    if (GameSpawner* board = spawner.Get()) board->UpdateBallIcon();
}

void GameManager::CheckEndGame() {
    if (isLockEndGame || isEndGame || isCheckingEndGame) return;
    GameSpawner* board = spawner.Get();
    if (board == nullptr) return;
    engine::Ref<BallItem> ball = board->IsEndGame();
    if (ball == nullptr) return;
    isCheckingEndGame = true;
    (void)StartRoutine(ConfirmEndGame(ball), "ConfirmEndGame");
}

// The ref is taken by value so that the routine keeps its own copy across the wait; the caller's
// local is gone by then.
engine::Routine GameManager::ConfirmEndGame(engine::Ref<BallItem> ball) {
    co_await engine::WaitRealSeconds{kConfirmEndGameSeconds};
    ForceCheckEndGame(ball);
}

void GameManager::ForceCheckEndGame(const engine::Ref<BallItem>& b) {
    // Cleared before the early returns, otherwise a confirmation that ends without a game over
    // would block every later CheckEndGame.
    isCheckingEndGame = false;
    if (isLockEndGame || isEndGame) return;
    BallItem* ball = b.Get();
    if (ball == nullptr || !ball->Owner().ActiveInHierarchy() || !ball->IsOut()) return;
    ball->FadeIconRedColor();
    EndGame();
}

void GameManager::SetMaxPos(float value) {
    MaxPos = value;
    WarningPos = value * 0.5f;
}
