/*
 * Runs a level from the loading screen to the way out of the scene: it starts play, answers the
 * state changes of the gameplay object, opens the result and pause popups and carries out their
 * buttons. Wire connects popups and gameplay to this object before the load timeline calls Play.
 * Leaving for another level, a replay or home goes through Leave, which shows an interstitial and
 * then reloads the scene or goes home. The leaving_ flag is shared by these paths, so a second
 * button press can't start another exit. Waits are measured in real time because the game clock
 * may be paused.
 */
#include "modes/pegfall/flow/PegfallModeManager.h"

#include <optional>
#include <utility>

#include "ads/AdsManager.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/Waits.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "framework/common/Seam.h"
#include "meta/campaign/CampaignLevelTable.h"
#include "meta/campaign/CampaignModeDI.h"
#include "meta/common/GameAds.h"
#include "meta/league/TrophyLeagueDI.h"
#include "modes/pegfall/popups/ResultPopups.h"
#include "modes/pegfall/scene/PegfallGamePlay.h"
#include "modes/pegfall/scene/PuzzleScene.h"
#include "modes/pegfall/scene/SceneInstance.h"
#include "services/analytics/AnalyticsLogEventLibrary.h"
#include "services/audio/AudioAsset.h"
#include "shell/SceneLoader.h"
#include "shell/popups/PopupRouter.h"
#include "shell/scenes/GameScenes.h"
#include "ui/panel/ButtonBase.h"
#include "ui/panel/TimeScaleController.h"
#include "ui/popups/PopupOverlayAll.h"
#include "ui/transition/SceneTransitioner.h"
#include "ui/window/Window.h"

namespace Pegfall {
namespace {

using CampaignModeSystem::CampaignLevelTable;
using CampaignModeSystem::CampaignModeDI;
using TrophyLeagueSystem::TrophyLeagueDI;

GameAds& Ads() {
    return Nimbo::Seam<GameAds>::Get();
}

template <class T>
T* Alive(const engine::Ref<T>& ref) {
    return ref.Get();
}

}  // namespace

PegfallModeManager* PegfallModeManager::Instance() {
    return SceneInstance<PegfallModeManager>::Get();
}

int PegfallModeManager::Level() {
    return CampaignModeDI::LevelSelected();
}

void PegfallModeManager::OnCreate() {
    (void)SceneInstance<PegfallModeManager>::Claim(*this);
}

void PegfallModeManager::OnDestroy() {
    SceneInstance<PegfallModeManager>::Release(*this);
    // Asked first because the scene can close before the ads are initialized, in which case there
    // is no banner call to make.
    if (Nimbo::AdsSystem::AdsManager::IsInitialized()) Ads().HideAllCollapsibleBanner();
}

void PegfallModeManager::Wire() {
    // Wiring twice would add a second pause listener, and one tap would then run the handler
    // twice.
    if (wired_) return;
    wired_ = true;
    if (PopupWinCampaignModeManager* win = popupWin.Get()) {
        win->backToHome = [this] { PopupWin_BackToHome(); };
        win->replayLevel = [this] { PopupWin_ReplayLevel(); };
        win->nextLevel = [this] { PopupWin_NextLevel(); };
    }
    if (PopupWinCampaignModeWithTrophyLeagueManager* win = popupWinWithTrophyLeague.Get()) {
        win->nextLevel = [this] { PopupWin_NextLevel(); };
        win->backToHome = [this] { PopupWin_BackToHome(); };
    }
    if (UI::PopupLoseByOutOfMoves* lose = popupLoseByOutOfMoves.Get()) {
        lose->backToHome = [this] { PopupLoseByOutOfMoves_BackToHome(); };
        lose->replayLevel = [this] { PopupLoseByOutOfMoves_ReplayLevel(); };
        lose->skipLevel = [this] { PopupLoseByOutOfMoves_SkipLevel(); };
        lose->revive = [this] { PopupLoseByOutOfMoves_Revive(); };
        // Coins are taken only while the level is lost: not during a revive already under way.
        lose->canRevive = [this] {
            const PegfallGamePlay* play = gameplay.Get();
            return !leaving_ && play != nullptr && play->StateName() == PegfallGamePlay::kLoseByOutOfMoves;
        };
    }
    if (ButtonBase* pause = buttonPause.Get()) pause->AddListener(ButtonBase::Action(this, &PegfallModeManager::ButtonPause_OnClick));
    if (PopupPauseManager* pause = popupPause.Get()) {
        pause->onClickHome = [this] { PopupPause_OnClick_Home(); };
        pause->onClickResume = [this] { PopupPause_OnClick_Resume(); };
        pause->onClickReplay = [this] { PopupPause_OnClick_Replay(); };
    }
    if (PegfallGamePlay* play = gameplay.Get()) {
        play->playing_OnStateEnter = [this] { Playing_OnStateEnter(); };
        play->playing_OnStateExit = [this] { Playing_OnStateExit(); };
        play->win_OnStateEnter = [this] { Win_OnStateEnter(); };
        play->win_OnStateExit = [this] { Win_OnStateExit(); };
        play->loseByOutOfMoves_OnStateEnter = [this] { LoseByOutOfMoves_OnStateEnter(); };
        play->loseByOutOfMoves_OnStateExit = [this] { LoseByOutOfMoves_OnStateExit(); };
    }
}

void PegfallModeManager::OnStart() {
    // Wiring comes before the timeline, which ends in Play: the gameplay callbacks must be in
    // place when the playing state is entered, or the playing UI would not be switched on.
    Wire();
    (void)StartRoutine(LoadLevelTimeline(false), "Load Level");
    // Ads may finish initializing after this scene is gone, so the callback checks a reference
    // instead of relying on this.
    const engine::Ref<PegfallModeManager> self(this);
    (void)Nimbo::AdsSystem::AdsManager::WaitInitialized()->OnFinish([self](const auto&) {
        if (self.IsAlive()) Ads().ShowCollapsibleBanner();
    });
}

void PegfallModeManager::LoadLevel() {
    // Stops a load still waiting on the loading window or the intro, so that two timelines don't
    // both call Play.
    StopRoutines("Load Level");
    (void)StartRoutine(LoadLevelTimeline(true), "Load Level");
}

// Waits for the loading window to close, shows the goals for a moment, then starts play. Without a
// gameplay object it ends at once and nothing starts. Objects are fetched again after a wait
// because they may have been destroyed while the routine was suspended.
engine::Routine PegfallModeManager::LoadLevelTimeline(bool reload) {
    PegfallGamePlay* play = gameplay.Get();
    if (play == nullptr) co_return;
    // The scene's build step read the level and built it; a reload builds it again.
    if (reload) play->LoadLevel(play->levelData);
    play->SetAllowMinusMove(true);
    if (engine::Text* text = textLevel.Get()) text->SetText("Level " + std::to_string(Level()));
    if (Nimbo::SceneTransitionerSystem::SceneTransitioner::HasDefault()) {
        // Real time keeps this limit running with the game clock stopped; when it passes, the
        // level starts even if the window has not reported itself closed.
        const float until = engine::Time::RealSinceStart() + kLoadingWindowLimitSeconds;
        // (A named wait: a closure in the co_await operand is not kept alive reliably by g++ 12.)
        engine::WaitUntil closed([until] {
            Nimbo::SceneTransitionerSystem::SceneTransitioner* transitioner = Nimbo::SceneTransitionerSystem::SceneTransitioner::Default();
            const Nimbo::WindowSystem::Window* window = transitioner != nullptr ? transitioner->Window() : nullptr;
            // A missing transitioner or window counts as closed, so the level doesn't wait for
            // something that isn't there.
            return window == nullptr || window->IsClosed() || engine::Time::RealSinceStart() >= until;
        });
        co_await closed;
    }
    if (PopupIntroGoalManager* intro = popupIntroGoal.Get(); intro != nullptr && play->levelData != nullptr) {
        intro->Open(play->levelData->ListGoalData);
        co_await engine::WaitRealSeconds{kIntroSeconds};
        if (PopupIntroGoalManager* still = popupIntroGoal.Get()) still->SimpleClose();
    }
    if (PegfallGamePlay* again = gameplay.Get()) again->Play();
    // Clears a pause left from before, so the level starts with time running.
    TimeScaleController::Instance().CancelPauseTime();
    AnalyticsLogEventLibrary::DropMode_StartGame(Level());
}

// ---- the level's states ----

void PegfallModeManager::Playing_OnStateEnter() {
    engine::Log::Info("Playing_OnStateEnter");
    if (engine::SceneObject* ui = playingUI.Get()) ui->SetActive(true);
}

void PegfallModeManager::Playing_OnStateExit() {
    if (engine::SceneObject* ui = playingUI.Get()) ui->SetActive(false);
}

void PegfallModeManager::Win_OnStateEnter() {
    (void)StartRoutine(WinTimeline(), "Win");
}

void PegfallModeManager::Win_OnStateExit() {
    // Effects and both win popups are shut here, since this exit does not know which popup
    // WinTimeline opened.
    StopWinVFX();
    if (PopupWinCampaignModeManager* win = popupWin.Get()) win->SimpleClose();
    if (PopupWinCampaignModeWithTrophyLeagueManager* win = popupWinWithTrophyLeague.Get()) win->SimpleClose();
}

// Keeps the overlay up while the effects play, then records the win and opens one result popup.
// The order matters: completion is stored before MaxLevelCompleted is read, and a new league is
// started before IsRacing is asked, so this win counts in the choice of popup.
engine::Routine PegfallModeManager::WinTimeline() {
    ::UI::PopupOverlayAll::Show();
    PlayWinVFX();
    co_await engine::WaitRealSeconds{kWinDelaySeconds};
    ::UI::PopupOverlayAll::Hide();
    const int level = Level();
    // A level played from a file is not part of campaign progress, so winning it records nothing.
    if (!PuzzleScene::IsPlayingFileLevel()) (void)CampaignModeDI::SetLevelCompleted(level);
    AnalyticsLogEventLibrary::DropMode_Win(level);
    const int coins = CalculateCoinReward();
    TrophyLeagueDI::StartNewLeague_IfEnough_Condition();
    PopupWinCampaignModeWithTrophyLeagueManager* trophy = popupWinWithTrophyLeague.Get();
    // The trophy popup needs an unlocked feature, enough completed levels and a running race. If
    // one of these fails, or the popup is absent, the plain win popup opens with the same coins.
    if (trophy != nullptr && TrophyLeagueDI::IsFeatureUnlocked() &&
        CampaignModeDI::MaxLevelCompleted() > kTrophyLevelsCompleted && TrophyLeagueDI::IsRacing()) {
        trophy->Open(coins, CalculateTrophyReward());
    } else if (PopupWinCampaignModeManager* win = popupWin.Get()) {
        win->Open(coins);
    }
    (void)Nimbo::AudioSystem::AudioAssetExtension::PlayIfNotNull(winSfx.Get());
}

void PegfallModeManager::LoseByOutOfMoves_OnStateEnter() {
    // Time stays stopped while the popup is open; the state's exit lets it run again, whether that
    // comes from a revive or another change of state.
    TimeScaleController::Instance().PauseTime();
    if (UI::PopupLoseByOutOfMoves* lose = popupLoseByOutOfMoves.Get()) lose->Open(true);
    (void)Nimbo::AudioSystem::AudioAssetExtension::PlayIfNotNull(loseSfx.Get());
    AnalyticsLogEventLibrary::DropMode_Lose(Level());
}

void PegfallModeManager::LoseByOutOfMoves_OnStateExit() {
    TimeScaleController::Instance().CancelPauseTime();
    if (UI::PopupLoseByOutOfMoves* lose = popupLoseByOutOfMoves.Get()) lose->SimpleClose();
}

// ---- the popups' actions ----

void PegfallModeManager::PopupWin_BackToHome() { BackToHome(); }
void PegfallModeManager::PopupWin_ReplayLevel() { ReplayLevel(); }
void PegfallModeManager::PopupLoseByOutOfMoves_BackToHome() { BackToHome(); }
void PegfallModeManager::PopupLoseByOutOfMoves_ReplayLevel() { ReplayLevel(); }

void PegfallModeManager::PopupWin_NextLevel() {
    // Only to a level the campaign has: the one after the highest completed, and the selected one + 1.
    if (!PuzzleScene::IsPlayingFileLevel() && CampaignModeDI::DoesMaxLevelCanPlayRawExistInData() &&
        CampaignLevelTable::HasLevel(Level() + 1)) {
        NextLevel();
    } else {
        BackToHome();
    }
}

void PegfallModeManager::PopupLoseByOutOfMoves_SkipLevel() {
    SkipLevel();
    AnalyticsLogEventLibrary::DropModeSkipLevel();
}

void PegfallModeManager::PopupLoseByOutOfMoves_Revive() {
    // The popup asks canRevive, set in Wire, before taking coins; this step then grants the moves
    // without checking again.
    if (PegfallGamePlay* play = gameplay.Get()) play->ReviveFromOutOfMoves(kReviveMoves);
    AnalyticsLogEventLibrary::DropModeAddMoves();
}

void PegfallModeManager::ButtonPause_OnClick() {
    const PegfallGamePlay* play = gameplay.Get();
    // Pausing is refused outside the playing state and once an exit has begun, so the pause popup
    // can't cover a result or a departure.
    if (leaving_ || play == nullptr || !play->IsInPlayingState()) return;
    PopupPauseManager* pause = popupPause.Get();
    // A popup already open is left alone, so a second tap neither stacks it again nor pauses time
    // twice.
    if (pause == nullptr || pause->Opening) return;
    pause->OpenStacked();
    PauseGame();
}

void PegfallModeManager::PopupPause_OnClick_Resume() {
    if (PopupPauseManager* pause = popupPause.Get()) pause->SimpleClose();
    ResumeGame();
}

void PegfallModeManager::PopupPause_OnClick_Home() {
    // Leave would refuse a second exit by itself, but this early return also keeps the give-up
    // event from being logged again.
    if (leaving_) return;
    BackToHome();
    AnalyticsLogEventLibrary::DropMode_GiveUp(Level());
}

void PegfallModeManager::PopupPause_OnClick_Replay() {
    if (leaving_) return;
    // Closes the popup without resuming: time stays paused through the interstitial, and
    // ReloadScene lets it run.
    if (PopupPauseManager* pause = popupPause.Get()) pause->SimpleClose();
    ReplayLevel();
    AnalyticsLogEventLibrary::DropMode_GiveUp(Level());
}

// ---- the scene ----

void PegfallModeManager::BlockUI() {
    // While the router ignores input the popups don't react; UnBlockUI has to follow to give
    // control back.
    if (PopupRouter* hub = router.Get()) hub->Ignore(true);
}

void PegfallModeManager::UnBlockUI() {
    if (PopupRouter* hub = router.Get()) hub->Ignore(false);
}

void PegfallModeManager::PauseGame() {
    TimeScaleController::Instance().PauseTime();
}

void PegfallModeManager::ResumeGame() {
    TimeScaleController::Instance().CancelPauseTime();
}

void PegfallModeManager::PlayWinVFX() {
    for (const engine::Ref<engine::ParticleSystem>& vfx : listWinVfx)
        if (engine::ParticleSystem* effect = vfx.Get()) effect->Play();
}

void PegfallModeManager::StopWinVFX() {
    for (const engine::Ref<engine::ParticleSystem>& vfx : listWinVfx)
        if (engine::ParticleSystem* effect = vfx.Get()) effect->Stop();
}

void PegfallModeManager::ReloadScene() {
    // The loading window's bar fills in game time: a level left from a paused popup lets time run again.
    TimeScaleController& time = TimeScaleController::Instance();
    if (time.IsPausing()) time.CancelPauseTime();
    // The active scene is loaded again under its own name, so a replay and a next level take the
    // same road and differ in the selected level alone.
    const std::string name = engine::Scenes::Active().Name();
    if (Nimbo::SceneTransitionerSystem::SceneTransitioner* transitioner = Nimbo::SceneTransitionerSystem::SceneTransitioner::Default()) {
        // The transitioner is preferred because it brings the loading window that
        // LoadLevelTimeline waits for; the direct load below goes without one.
        transitioner->LoadSceneAsync(name);
        return;
    }
    (void)engine::Scenes::Load(name);
}

// Uses no state of this object, which lets it be passed to Leave as a plain function.
void PegfallModeManager::GoHome() {
    // A level played from a file is played once: the mode tab plays the campaign again.
    PuzzleScene::SetLevelToPlay(nullptr);
    // The scene loader knows which tab to return to; without it the merge scene is loaded directly
    // and the missing tab is logged.
    if (SceneLoader* loader = SceneLoader::TryInstance()) {
        loader->LoadEndless(BackHomeType::Puzzle);
        return;
    }
    engine::Log::Error("PegfallModeManager: no scene switcher; the merge scene loads without its mode tab");
    (void)engine::Scenes::Load(GameScenes::kMergeScene);
}

// The one gate for leaving the scene. The first request wins and a later one returns false without
// running its steps. The flag is not cleared here, since a successful exit replaces the scene and
// this object with it.
bool PegfallModeManager::Leave(const std::string& reason, std::function<void()> before, std::function<void()> after) {
    if (leaving_) {
        engine::Log::Info(engine::Concat({"PegfallModeManager: already leaving the scene; \"", reason, "\" is ignored"}));
        return false;
    }
    leaving_ = true;
    (void)StartRoutine(LeaveTimeline(reason, std::move(before), std::move(after)), "Leave");
    return true;
}

// The arguments are taken by value because the routine outlives the call that started it. Before
// runs ahead of the interstitial, after runs once it has answered or the limit has passed, so a
// silent ad can't hold the player in the level.
engine::Routine PegfallModeManager::LeaveTimeline(std::string reason, std::function<void()> before,
                                                  std::function<void()> after) {
    if (before) before();
    // Shared with the ad callback, which may still answer after the limit has passed and this
    // routine has ended; a local flag would be gone by then.
    auto answered = std::make_shared<bool>(false);
    Ads().ShowTaggedInterstitial(kAdWhere, reason, [answered](GameAds::Result) { *answered = true; });
    // Measured in real time, as a level left from the pause or lose popup still has its game clock
    // stopped.
    const float until = engine::Time::RealSinceStart() + kAdLimitSeconds;
    // Kept in a named local for the same reason as the wait in LoadLevelTimeline.
    engine::WaitUntil shown([answered, until] { return *answered || engine::Time::RealSinceStart() >= until; });
    co_await shown;
    if (!*answered)
        engine::Log::Warning(engine::Concat({"PegfallModeManager: the interstitial \"", reason,
                                             "\" did not answer within 30 s; the level goes on without it"}));
    if (after) after();
}

void PegfallModeManager::NextLevel() {
    (void)Leave("next_level", {}, [this] {
        // The selection moves on after the ad, right before the reload reads it: from level 7 the
        // scene comes back with 8. Until then Level() still names the level being left, which the
        // analytics calls rely on.
        CampaignModeDI::SetLevelSelected(Level() + 1);
        ReloadScene();
    });
}

void PegfallModeManager::ReplayLevel() {
    (void)Leave("replay_level", {}, [this] { ReloadScene(); });
}

// Completion is stored in the before step, so the skip counts even if the game is closed during
// the interstitial. A file level is skipped without touching campaign progress.
void PegfallModeManager::SkipLevel() {
    (void)Leave(
        "back_to_home",
        [] {
            if (!PuzzleScene::IsPlayingFileLevel()) (void)CampaignModeDI::SetLevelCompleted(Level());
        },
        &GoHome);
}

void PegfallModeManager::BackToHome() {
    (void)Leave("back_to_home", {}, &GoHome);
}

}  // namespace Pegfall
