/*
 * Builds the game-over popup from its layout and carries out what its buttons do. UpdateUI starts
 * the Timeline routine, which fills the texts and holds the home button back; from there the
 * player leaves through OpenLeaderboard or through a revive, where ContinueByCoin and ContinueByAd
 * both hand ContinueGame to the revive flow. Two pieces of outside state keep each way out from
 * running twice: the popup's place in the HUD's queue for the way on, and the manager's isEndGame
 * for the revives. HUD, manager, spawner and session counter are looked up at each use and skipped
 * when absent.
 */
#include "modes/merge/hud/ResultUI.h"

#include "shell/CountTimeOneSession.h"
#include "shell/TimeManager.h"
#include "meta/common/GameAds.h"
#include "modes/merge/board/BallItem.h"
#include "modes/merge/board/GameInput.h"
#include "modes/merge/board/GameManager.h"
#include "modes/merge/board/GameSpawner.h"
#include "modes/merge/data/MergeHudData.h"
#include "modes/merge/hud/GameUI.h"
#include "meta/common/RewardedAdButton.h"
#include "data/prefs/PrefData.h"
#include "engine/SceneObject.h"
#include "engine/Waits.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/common/Seam.h"
#include "shell/flows/ReviveFlow.h"
#include "framework/qv/EventCodes.h"
#include "framework/qv/EventDispatcher.h"
#include "services/analytics/AnalyticsLogEventLibrary.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"
#include "ui/panel/ButtonBase.h"

using Nimbo::UI::LayoutBuilder;

namespace {

GameAds& Ads() {
    return Nimbo::Seam<GameAds>::Get();
}

HUD* Hud() {
    return HUD::TryInstance();
}

GameManager* Manager() {
    return GameManager::TryInstance();
}

// Null when there is no manager or when its spawner is not set, so callers test the result before
// clearing or filling the board.
GameSpawner* Spawner() {
    GameManager* manager = Manager();
    return manager != nullptr ? manager->spawner.Get() : nullptr;
}

}  // namespace

engine::Ref<ResultUI> ResultUI::Build(engine::RectTransform& parent) {
    engine::Ref<Nimbo::UI::UiLayout> layout = Nimbo::UI::UiLayout::Load(kLayout);
    if (layout == nullptr) return {};
    engine::Ref<engine::RectTransform> root = LayoutBuilder::Build(*layout, parent);
    engine::SceneObject& o = root->Owner();
    const MergeHudData& data = MergeHudData::Current();
    // The button that Replace returns, not the one found in the layout, becomes btnContinue;
    // AddEvent then attaches the ad revive to that replacement.
    engine::Ref<RewardedAdButton> watch =
        RewardedAdButton::Replace(o.GetTransform().Find("Content/BtnContinue")->Owner(), data.revive);
    engine::Ref<ResultUI> popup = o.AddComponent<ResultUI>();
    popup->Group = o.GetComponent<engine::CanvasGroup>();
    popup->txtTitle = LayoutBuilder::Find<engine::Text>(o, "Content/Header/Title");
    popup->txtScore = LayoutBuilder::Find<engine::Text>(o, "Content/Score");
    popup->txtBestScore = LayoutBuilder::Find<engine::Text>(o, "Content/BestScore");
    popup->btnHome = LayoutBuilder::Find<ButtonBase>(o, "Content/BtnHome");
    popup->btnContinueByCoin = LayoutBuilder::Find<ButtonBase>(o, "Content/BtnContinueByCoin");
    popup->btnContinue = watch;
    popup->txtCoins = LayoutBuilder::Find<engine::Text>(o, "Content/Coins/Amount");
    // The charged price and the price label below are both taken from data.revivePrice, so they
    // agree. The field's default of 2000 holds only for a popup that did not go through Build.
    popup->revivePrice = data.revivePrice;
    if (engine::Text* price = LayoutBuilder::Find<engine::Text>(o, "Content/BtnContinueByCoin/Price"))
        price->SetText(std::to_string(data.revivePrice));
    // Must follow the assignments above: AddEvent silently skips a null button, so an earlier call
    // would leave the buttons without actions.
    popup->AddEvent();
    return popup;
}

void ResultUI::AddEvent() {
    if (ButtonBase* b = btnHome.Get()) b->AddListener(ButtonBase::Action(this, &ResultUI::OpenLeaderboard));
    if (RewardedAdButton* b = btnContinue.Get())
        b->AddRewardedAction(ButtonBase::Action(this, &ResultUI::ContinueByAd));
    if (ButtonBase* b = btnContinueByCoin.Get()) b->AddListener(ButtonBase::Action(this, &ResultUI::ContinueByCoin));
    // Keeps the coin amount right while the popup is open, for instance after coins are gained in
    // the more-coins popup on top of it.
    Qv::EventDispatcher::Instance().AddListener(Qv::EventCodes::OnCashChanged,
                                                Qv::EventDispatcher::SimpleCallback(this, &ResultUI::UpdateCoins));
}

// Takes back only the dispatcher registration, naming the same event, object and method as
// AddEvent did. The button listeners are left as they are.
void ResultUI::RemoveEvent() {
    Qv::EventDispatcher::Instance().RemoveListener(
        Qv::EventCodes::OnCashChanged, Qv::EventDispatcher::SimpleCallback(this, &ResultUI::UpdateCoins));
}

void ResultUI::UpdateCoins() {
    if (engine::Text* coins = txtCoins.Get()) coins->SetText(std::to_string(PrefData::Cash()));
}

void ResultUI::UpdateUI() {
    // A timeline of an earlier opening may still be in its wait. Left running, it would show the
    // home button too soon: reopened after 1.5 s, the button would come back 0.5 s later instead
    // of 2 s.
    StopRoutines("Result");
    (void)StartRoutine(Timeline(), "Result");
}

engine::Routine ResultUI::Timeline() {
    Ads().HideAllCollapsibleBanner();
    Ads().ShowMRec();
    const int score = PrefData::CurrentPoint();
    const int best = PrefData::BestScore();
    if (engine::Text* text = txtScore.Get()) text->SetText(std::to_string(score));
    // The best score is only compared here, not raised, so it has to be up to date before the
    // popup opens. With a best of 340, a score of 340 reads "New Best: 340" and a score of 300
    // reads "Best: 340".
    const bool newBest = best == score;
    if (engine::Text* text = txtBestScore.Get())
        text->SetText((newBest ? "New Best: " : "Best: ") + std::to_string(best));
    if (engine::Text* text = txtTitle.Get()) text->SetText(newBest ? "NEW BEST !!" : "YOUR SCORE !!");
    UpdateCoins();
    if (ButtonBase* home = btnHome.Get()) home->Owner().SetActive(false);
    if (HUD* hud = Hud()) hud->SetLockBack(true);
    SessionCount(&CountTimeOneSession::PauseCount);
    co_await engine::WaitRealSeconds{kHomeButtonDelaySeconds};
    // Looked up again through the ref, because the button may have been destroyed while the
    // routine was waiting.
    if (ButtonBase* home = btnHome.Get()) home->Owner().SetActive(true);
}

void ResultUI::OpenLeaderboard() {
    // A second press while the popup fades out (its touches last until the fade ends) finds it gone
    // from the queue: the way on runs once.
    HUD* hud = Hud();
    if (hud != nullptr && !hud->IsQueued(this)) return;
    // Closing comes before the leaderboard opens and takes the popup out of the queue, which is
    // what the test above relies on at a second press.
    OnClose();
    // Read once for two decisions: with a leaderboard its end-of-game hook runs and the reset is
    // left to its continue; without one the last block of this method resets the score and leaves
    // the game.
    const bool leaderboard = hud != nullptr && hud->Leaderboard.IsAlive();
    if (hud != nullptr) {
        hud->OpenLeaderboard();
        if (leaderboard && hud->hooks.leaderboardEndOfGame) hud->hooks.leaderboardEndOfGame();
    }
    SessionCount(&CountTimeOneSession::StopCount);
    if (GameSpawner* spawner = Spawner()) spawner->DespawnAllBall();
    Ads().HideAllCollapsibleBanner();
    PrefData::SetRewardIngameShowed(0);
    PrefData::SetMissionUnlocked(true);
    AnalyticsLogEventLibrary::LoseGame();
    if (!leaderboard) {
        // What the leaderboard's continue does, for a scene without one: the player is not left on an
        // empty board.
        Ads().HideAllMRec();
        PrefData::ResetPoint();
        if (GameManager* manager = Manager()) manager->ExitGame();
    }
}

void ResultUI::ContinueGame() {
    // Only an ended game revives: a second press during the fade-out, or an ad that finishes after a
    // coin revive, neither pays nor revives again.
    GameManager* manager = Manager();
    if (manager == nullptr || !manager->isEndGame) return;
    OnClose();
    GameSpawner* spawner = Spawner();
    if (spawner != nullptr) {
        spawner->DespawnHalfBall();
        spawner->UnLockFreeze();
    }
    if (manager != nullptr) {
        // From here on the test at the top turns away any further revive, whichever button or late
        // ad it comes from.
        manager->isEndGame = false;
        const BallItem* held = manager->input.IsAlive() ? manager->input->CurrentBall() : nullptr;
        // A new ball is asked for only when none is held or the held one is inactive. A ball still
        // active in the player's hand is kept, so the revive does not add a second one beside it.
        if ((held == nullptr || !held->Owner().ActiveInHierarchy()) && spawner != nullptr) spawner->SpawnBallDelay();
    }
    if (TimeManager* time = TimeManager::Instance()) time->IsPause = false;
    Ads().HideAllMRec();
    Ads().ShowCollapsibleBanner();
}

void ResultUI::ContinueByCoin() {
    // Tested before the revive flow is entered, so a press after the game has resumed never gets
    // as far as the payment.
    if (GameManager* manager = Manager(); manager == nullptr || !manager->isEndGame) return;
    if (ReviveFlow::Revive(ReviveFlow::Way::Coins, revivePrice, [this] { ContinueGame(); }) ==
        ReviveFlow::Result::NotEnoughCoins) {
        if (HUD* hud = Hud()) hud->OpenMoreCoinPopup();
    }
}

// Costs no coins, hence the price of 0. Whether the game can still be revived is decided by
// ContinueGame when the flow calls it.
void ResultUI::ContinueByAd() {
    (void)ReviveFlow::Revive(ReviveFlow::Way::WatchedAd, 0, [this] { ContinueGame(); });
}

void ResultUI::GotoHome() {
    Ads().HideAllMRec();
    OnClose();
    AnalyticsLogEventLibrary::LoseGame();
    PrefData::SetRewardIngameShowed(0);
    const engine::Vector3 at = GetTransform().Position();
    // The score is zeroed by adding its negative: at 340 points this adds -340, with the popup's
    // own x and y as the place of the change.
    PrefData::AddPoint(-PrefData::CurrentPoint(), at.XY());
    if (GameSpawner* spawner = Spawner()) spawner->DespawnAllBall();
    if (GameManager* manager = Manager()) manager->ExitGame();
    SessionCount(&CountTimeOneSession::StopCount);
}

// Takes the counter's method as a pointer so that pause and stop share one walk from HUD to game
// panel to counter. A gap anywhere on that walk makes the call do nothing.
void ResultUI::SessionCount(void (CountTimeOneSession::*step)()) {
    HUD* hud = Hud();
    GameUI* game = hud != nullptr ? hud->Game.Get() : nullptr;
    if (CountTimeOneSession* count = game != nullptr ? game->countTimeOneSession.Get() : nullptr) (count->*step)();
}
