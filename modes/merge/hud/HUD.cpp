/*
 * Decides which panel or popup of the merge scene opens, under which conditions, and passes the
 * stack, the queue and the input block to a PopupRouter on the same object. OnAwake creates the
 * router and registers the run switches, and OnStart picks the first panel. Stacked popups go
 * through Stack or Push and queued ones through Queue, several of them only while a game is
 * playing. Full-screen panels are swapped here by closing the others and opening the wanted one.
 * GameManager's IsPlaying is the state most of these guards share.
 */
#include "modes/merge/hud/HUD.h"

#include <algorithm>

#include "shell/SceneLoader.h"
#include "shell/TimeManager.h"
#include "meta/common/GameAds.h"
#include "modes/merge/board/GameManager.h"
#include "modes/merge/boosters/UseBoosterUI.h"
#include "modes/merge/hud/GameUI.h"
#include "modes/merge/home/HomePanel.h"
#include "modes/merge/hud/ResultUI.h"
#include "modes/merge/hud/Toolbar.h"
#include "modes/merge/popups/NewBallPopup.h"
#include "modes/merge/popups/RecommendBallUI.h"
#include "modes/merge/popups/RewardInGameUI.h"
#include "modes/merge/visuals/BackgroundManager.h"
#include "modes/merge/visuals/TextShowupManager.h"
#include "data/prefs/PrefData.h"
#include "engine/App.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "framework/common/Seam.h"
#include "services/analytics/AnalyticsLogEventLibrary.h"
#include "services/audio/SoundManager.h"
#include "ui/rating/PopupRateManager.h"
#include "shell/run/RunState.h"
#include "ui/panel/UIBase.h"

namespace {

// Lets the full-screen methods close panels that may not be set.
void CloseIf(UIBase* panel) {
    if (panel != nullptr) panel->Close();
}

GameAds& Ads() {
    return Nimbo::Seam<GameAds>::Get();
}

}  // namespace

bool HUD::IsGamePlaying() {
    // Without a GameManager the answer is false, which also turns away the popups that need a
    // running game.
    return GameManager::Initialized() && GameManager::Instance()->IsPlaying;
}

void HUD::Missing(std::string_view name) {
    // An unset panel is logged as information and the request dropped, so a scene may leave panels
    // out.
    engine::Log::Info(engine::Concat({"HUD: no ", name, " panel"}));
}

PopupRouter& HUD::Router() const {
    // Dereferences without a test: OnAwake must have run before a method that reaches the router
    // is called.
    return *router;
}

bool HUD::IsCurrent(const UIBase* panel) const {
    return Router().IsCurrent(panel);
}

bool HUD::IsStacked(const UIBase* panel) const {
    return Router().IsStacked(panel);
}

bool HUD::IsQueued(const UIBase* panel) const {
    return Router().IsQueued(panel);
}

void HUD::OnAwake() {
    // A router that is already set and alive is kept, so a second one is not added.
    if (!router.IsAlive()) router = Owner().AddComponent<PopupRouter>();
    // The hooks hold a Ref instead of a bare `this` and test it, because the router can call them
    // after the HUD is gone.
    const engine::Ref<HUD> self(this);
    // With nothing open the back key quits, except while the in-game panel is open.
    router->backKeyQuits = [self] {
        // With no HUD or no in-game panel the back key may quit; an in-game panel that is open
        // prevents it.
        const UIBase* game = self.IsAlive() ? self->Game.Get() : nullptr;
        return game == nullptr || !game->Opening;
    };
    router->afterBack = [self] {
        // Home is refreshed after a back step only while it is open, so that it shows what the
        // closed popup may have changed.
        UIBase* home = self.IsAlive() ? self->Home.Get() : nullptr;
        if (home != nullptr && home->Opening) home->Refresh();
    };
    RunState& run = Nimbo::Seam<RunState>::Get();
    // These switches get an empty answer because nothing has to happen at the moment of change:
    // their state is read later through IsOn.
    for (const RunSwitch flag : {RunSwitch::BoostersUnlimited, RunSwitch::HideUI, RunSwitch::HideHeader})
        run.Answer(flag, *this, {});
    // The green screen does need an answer, since the backgrounds must change as soon as the
    // switch does.
    run.Answer(RunSwitch::GreenScreen, *this, [this](bool on) { TurnGreenScreen(on); });
}

void HUD::OnStart() {
    // A return from the puzzle takes precedence, but needs the toolbar to open it; without a
    // toolbar the home branch is tried instead.
    if (SceneLoader::Initialized() && SceneLoader::Instance()->backHomeType == BackHomeType::Puzzle &&
        ToolbarManager::Initialized()) {
        ToolbarManager::Instance()->OpenPuzzleMode();
    } else if (UIBase* home = Home.Get(); home != nullptr && !IsGamePlaying()) {
        // (A game started before the HUD's first frame keeps its in-game panel.)
        home->Open();
    }
    if (PrefData::Music()) {
        if (SoundManager* sound = SoundManager::Instance()) sound->ChangeMusicStatus();
    }
    // Ads left over from before are hidden at the start, as OpenHomePanel does on the way home.
    Ads().HideAllCollapsibleBanner();
    Ads().HideAllMRec();
    ConvertData();
}

void HUD::HandleDestroyed() {
    // (The router undoes an input block, a logical pause and a time scale of 0 as it goes with the scene.)
    SingletonBind<HUD>::HandleDestroyed();
}

// --- stacked popups -------------------------------------------------------------------------------

void HUD::Stack(UIBase* panel, std::string_view name, const std::function<void(UIBase&)>& before) {
    // Tested here once, so the short open methods below can pass an unset panel and have it logged
    // under its name.
    if (panel == nullptr) {
        Missing(name);
        return;
    }
    (void)Router().Stack(*panel, before);
}

// These popups have no condition of their own: they open with or without a running game, as far as
// the router allows.
void HUD::OpenNewGamePopup() { Stack(NewGame.Get(), "new game"); }
void HUD::OpenMoreCoinPopup() { Stack(MoreCoin.Get(), "more coins"); }
void HUD::OpenSettingPopup() { Stack(Setting.Get(), "settings"); }
void HUD::OpenDailyPopup() { Stack(Daily.Get(), "daily reward"); }
void HUD::OpenLeaderboard() { Stack(Leaderboard.Get(), "leaderboard"); }
void HUD::OpenMissionUI() { Stack(Mission.Get(), "mission"); }
void HUD::OpenLuckyWheelPopup() { Stack(Wheel.Get(), "lucky wheel"); }

void HUD::OpenMissionRewardPopup(const std::function<void(UIBase&)>& setReward) {
    Stack(MissionReward.Get(), "mission reward", setReward);
}

void HUD::OpenRewardPopup(const std::function<void(UIBase&)>& setData) {
    UIBase* popup = Reward.Get();
    if (popup == nullptr) {
        Missing("reward");
        return;
    }
    // Only the stack is looked at: a reward list that is current but no longer stacked opens again.
    if (IsStacked(popup)) return;
    // `setData` travels with the popup. A call that returned above drops it, so a reward list
    // already on the stack keeps the rewards it has.
    Router().Push(*popup, setData);
}

void HUD::OpenSkinPanel() {
    if (Skin == nullptr) {
        Missing("skins");
        return;
    }
    // Tested before the other popups are hidden; otherwise asking for the open panel would close
    // it and open it again.
    if (IsCurrent(Skin.Get()) || IsStacked(Skin.Get())) return;
    // Must come before Stack, or the skin panel would be hidden along with the rest.
    HideAllPopup();
    Stack(Skin.Get(), "skins");
}

void HUD::OpenRecommendBallPopup(int level) {
    RecommendBallUI* popup = Recommend.Get();
    if (popup == nullptr) {
        Missing("recommended ball");
        return;
    }
    // Needs a running game. Only the stack is checked, so a popup that is current but no longer
    // stacked can open again.
    if (!IsGamePlaying() || IsStacked(popup)) return;
    // The level is captured by value, and the cast holds because the panel handed back is the
    // popup pushed here.
    Router().Push(*popup,
                  [level](UIBase& panel) { static_cast<RecommendBallUI&>(panel).UpdateBallIcon(level); });
}

// --- queued popups --------------------------------------------------------------------------------

void HUD::AddToAvailableWaitToShow(UIBase& item) {
    Router().Queue(item);
}

void HUD::OpenResultPopup() {
    ResultUI* result = Result.Get();
    if (result == nullptr) {
        Missing("result");
        return;
    }
    // A result belongs to a running game, so the request is dropped once IsPlaying is off or while
    // the result is already current.
    if (IsCurrent(result) || !IsGamePlaying()) return;
    AddToAvailableWaitToShow(*result);
}

UseBoosterUI* HUD::OpenBoosterPopup() {
    UseBoosterUI* booster = Booster.Get();
    if (booster == nullptr) {
        Missing("booster");
        return nullptr;
    }
    // The popup is returned whether or not it was queued here, so null means that it is missing,
    // not that it was refused.
    if (IsGamePlaying() && !IsCurrent(booster)) AddToAvailableWaitToShow(*booster);
    return booster;
}

void HUD::OpenRewardIngame(int index) {
    RewardInGameUI* reward = RewardIngame.Get();
    // The preference holds the highest index shown: with 2 stored, 1 and 2 are ignored and 3 goes
    // on. While the popup is current the index is not stored, so it can be asked for again.
    if (IsCurrent(reward) || PrefData::RewardIngameShowed() >= index) return;
    // Stored before the panel is tested, so the index counts as shown even in a scene without the
    // popup.
    PrefData::SetRewardIngameShowed(index);
    if (reward == nullptr) {
        Missing("in-game reward");
        return;
    }
    AddToAvailableWaitToShow(*reward);
}

// Shows the new-ball popup at once, or after a delay while a combo text is up. Requests during
// that delay only change the level the delayed call will show.
void HUD::OpenNewBallPopup(int level) {
    if (!IsGamePlaying()) return;
    const bool newBallCurrent = IsCurrent(NewBall.Get());
    // While the popup is current the mark only rises: from 4, a request for 6 makes it 6 and a
    // following 5 leaves it there.
    if (newBallCurrent && maxLevelNewBall < level) maxLevelNewBall = level;
    if (newBallCurrent || IsCurrent(Result.Get()) || IsCurrent(Leaderboard.Get())) return;
    // Outside that case the newest level replaces the mark even when lower: 5 and then 4 during
    // the delay shows 4.
    maxLevelNewBall = level;
    if (newBallDelayPending_) return;  // the pending delayed call shows the latest level
    if (TextShowupManager::Initialized() && TextShowupManager::Instance()->HasComboUI()) {
        // Input and game time are held while the combo text plays. The delayed call must release
        // both, so these steps belong in pairs.
        Ignore(true);
        if (TimeManager* time = TimeManager::Instance()) time->IsPause = true;
        newBallDelayPending_ = true;
        const engine::Ref<HUD> self(this);
        (void)engine::Tweens::DelayedCall(
            kNewBallComboDelaySeconds,
            [self] {
                HUD* hud = self.Get();
                // With the HUD gone the hold is not released here; the router does it as it leaves
                // with the scene.
                if (hud == nullptr) return;
                // The flag and both holds are cleared before the popup is requested, so the popup
                // does not start under the block meant for the delay.
                hud->newBallDelayPending_ = false;
                hud->Ignore(false);
                if (TimeManager* time = TimeManager::Instance()) time->IsPause = false;
                hud->ForceShowNewBall(hud->maxLevelNewBall);
                // Cleared after use, so an old level does not carry over to the next popup.
                hud->maxLevelNewBall = 0;
            },
            true);
        return;
    }
    ForceShowNewBall(maxLevelNewBall);
    maxLevelNewBall = 0;
}

void HUD::ForceShowNewBall(int level) {
    NewBallPopup* popup = NewBall.Get();
    if (popup == nullptr) {
        Missing("new ball");
        return;
    }
    // Checked again because the delayed call arrives later: the game may have ended or a result
    // come up in the meantime.
    if (!IsGamePlaying() || IsCurrent(popup) || IsCurrent(Result.Get()) || IsCurrent(Leaderboard.Get())) return;
    // The icon is set before queueing, so it is right whenever the popup's turn comes.
    popup->UpdateBallIcon(level);
    AddToAvailableWaitToShow(*popup);
}

// --- full-screen panels ---------------------------------------------------------------------------

void HUD::OpenHomePanel() {
    // Popups go first, then the full-screen panels, so that nothing stays open over home.
    HideAllPopup();
    CloseIf(Shop.Get());
    CloseIf(Game.Get());
    CloseIf(ModePuzzle.Get());
    if (UIBase* home = Home.Get()) {
        home->Open();
    } else {
        Missing("home");
    }
    if (ToolbarManager::Initialized()) ToolbarManager::Instance()->Open();
    // From here on IsGamePlaying is false and the popups that need a game are refused. It is
    // cleared even when the home panel is missing.
    if (GameManager::Initialized()) GameManager::Instance()->IsPlaying = false;
    Ads().HideAllCollapsibleBanner();
    Ads().HideAllMRec();
}

// Closes home and the puzzle panel but not the in-game panel, and leaves IsPlaying and the ads as
// they are.
void HUD::OpenShopPanel() {
    HideAllPopup();
    CloseIf(Home.Get());
    CloseIf(ModePuzzle.Get());
    if (UIBase* shop = Shop.Get()) {
        shop->Open();
    } else {
        Missing("shop");
    }
    if (ToolbarManager::Initialized()) ToolbarManager::Instance()->Open();
}

void HUD::OpenModePuzzlePanel() {
    HideAllPopup();
    CloseIf(Home.Get());
    CloseIf(Shop.Get());
    // The skin panel is closed by name as well as through HideAllPopup, which the home and shop
    // methods rely on alone.
    CloseIf(Skin.Get());
    if (UIBase* mode = ModePuzzle.Get()) {
        mode->Open();
    } else {
        Missing("game mode");
    }
    if (ToolbarManager::Initialized()) ToolbarManager::Instance()->Open();
}

// Closes only the puzzle panel and does not hide popups; home, the shop and the toolbar are left
// to the caller. IsPlaying is not set here either.
void HUD::OpenGamePopup() {
    CloseIf(ModePuzzle.Get());
    if (UIBase* game = Game.Get()) {
        game->Open();
    } else {
        Missing("game");
    }
    // Requested even when the in-game panel is missing.
    Ads().ShowCollapsibleBanner();
}

// --- stack and queue (the router's) ----------------------------------------------------------------

void HUD::HideAllPopup() {
    // From here to SetLockBack and IsInputBlocked the HUD keeps no state of its own: it passes
    // calls to the router, which owns the stack, the queue and the locks.
    Router().HideAll();
}

UIBase* HUD::GetFrameTop() const {
    return Router().Top();
}

void HUD::PhysicBack(UIBase& target) {
    Router().PhysicBack(target);
}

void HUD::ShowToast() {
    // Passes a quit request to the router; no toast is made here.
    Router().QuitRequest();
}

void HUD::HandleBackKey() {
    Router().HandleBackKey();
}

UIBase* HUD::Current() const {
    return Router().Current();
}

bool HUD::IsLockBack() const {
    return Router().IsLockBack();
}

void HUD::SetLockBack(bool status) {
    // The in-game panel sets this when it opens and clears it when it closes, so another user of
    // the lock has to reckon with that.
    Router().SetLockBack(status);
}

bool HUD::IsInputBlocked() const {
    return Router().IsInputBlocked();
}

// --- input and display ----------------------------------------------------------------------------

void HUD::Ignore(bool status) {
    Router().Ignore(status);
}

// Sets the switch and redraws nothing: an in-game panel that is already open takes it up at its
// next UpdateUI.
void HUD::HideAllUI(bool status) {
    (void)Nimbo::Seam<RunState>::Get().Set(RunSwitch::HideUI, status);
}

void HUD::HeaderGameUI(bool status) {
    (void)Nimbo::Seam<RunState>::Get().Set(RunSwitch::HideHeader, status);
}

void HUD::TurnBoosterUnlimited(bool status) {
    (void)Nimbo::Seam<RunState>::Get().Set(RunSwitch::BoostersUnlimited, status);
}

// Like the other switch readers, it goes to the run state and needs no HUD object.
bool HUD::IsHideUI() {
    return Nimbo::Seam<RunState>::Get().IsOn(RunSwitch::HideUI);
}

bool HUD::IsHideHeaderGameUI() {
    return Nimbo::Seam<RunState>::Get().IsOn(RunSwitch::HideHeader);
}

bool HUD::IsUnlimited() {
    return Nimbo::Seam<RunState>::Get().IsOn(RunSwitch::BoostersUnlimited);
}

bool HUD::IsGreenScreen() {
    return Nimbo::Seam<RunState>::Get().IsOn(RunSwitch::GreenScreen);
}

// Answers the GreenScreen switch. Calling it directly changes the backgrounds but not the switch,
// so IsGreenScreen would keep its old answer.
void HUD::TurnGreenScreen(bool status) {
    // Inverted on purpose: the scrolling background must be off for the green one to show.
    if (engine::SceneObject* background = scrollBg.Get()) background->SetActive(!status);
    if (BackgroundManager::Initialized()) BackgroundManager::Instance()->SetGreenBackground(status);
}

void HUD::TurnBlackFrame(bool status) {
    if (engine::SceneObject* frame = blackFrame.Get()) frame->SetActive(status);
}

// --- ads and data ---------------------------------------------------------------------------------

void HUD::ShowInterAds() {
    // The plain form passes a duration of 0 to the same path, so the rating check and the counting
    // apply to both.
    ShowInterAdsWithCount(0.0f);
}

void HUD::ShowInterAdsWithCount(float duration) {
    // No interstitial over the rating popup.
    if (RateSystem::PopupRateManager::IsOpeningOrOpened()) return;
    // The interstitial's count lives in the preferences, so an answer after the scene went still counts.
    Ads().ShowInterstitial(duration, [](GameAds::Result result) {
        // A skipped interstitial counts like a finished one; with another result neither the count
        // nor the two analytics events change.
        const bool counted = result == GameAds::Result::Finished || result == GameAds::Result::Skipped;
        if (!counted) return;
        PrefData::SetCurrentInter(PrefData::CurrentInter() + 1);
        AnalyticsLogEventLibrary::AppsFlyer_Inter_LogicGame();
        AnalyticsLogEventLibrary::Firebase_Inter_LogicGame();
    });
}

void HUD::ConvertData() {
    // A negative count marks a booster that was never set and becomes 1. A count of 0 is kept, so
    // used-up boosters are not refilled although this runs at each start.
    if (PrefData::BoosterDestruct() < 0) PrefData::SetBoosterDestruct(1);
    if (PrefData::BoosterBiggest() < 0) PrefData::SetBoosterBiggest(1);
    if (PrefData::BoosterLevelup() < 0) PrefData::SetBoosterLevelup(1);
    if (PrefData::BoosterReroll() < 0) PrefData::SetBoosterReroll(1);
}
