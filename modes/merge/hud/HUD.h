#pragma once
// HUD: the panel hub of the merge scene, a singleton placed in the scene (it lives and dies with it).
//
// It routes three kinds of panel (every one a UIBase):
//   full-screen  Home, Shop, ModePuzzle, Game: switched by the Open...Panel operations, never stacked;
//   stacked      opened by the player (settings, new game, skins, more coins, daily, leaderboard,
//                missions, mission reward, wheel, reward list, recommended ball): pushed on `ui`, a close
//                request pops the top; a popup already current or stacked is never opened twice;
//   queued       opened by the game (result, in-game reward, new ball, booster): appended to
//                `ready2Show`; only the first entry is open, the next opens in the same call that closes
//                it.
// Close requests (UIBase::OnClose) reach PhysicBack through the panel kit's hub (ui/panel/PanelHub.h),
// which the HUD installs while it lives; so does the buttons' 0.2 s click lock (Ignore).
//
// Panels built elsewhere plug in at scene build: the builder sets the panel's field (a UIBase); an
// Open... of a panel that is not there logs "HUD: no <name> panel" and does nothing. Panel-specific
// steps of those panels (the leaderboard's end-of-game sequence, the mission reward's model, the reward
// list's rewards) are the `hooks` below, set by the same builder.
//
// The back key (a phone's back button, the desktop's Escape) is a close request for the top popup (the
// top of the stack, else the first queued popup); a popup that is a BackKeyHandler answers it itself
// (the result popup, whose only ways on are its buttons, ignores it). With nothing stacked or queued
// it is the double close that quits, except while the in-game panel is open. Nothing while UI input is
// blocked.
//
// When the scene goes (the HUD is destroyed) a block of UI input, a logical pause and a time scale of 0
// that its popups left are undone, so the next scene starts with input free and time running.
// Main thread only.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "framework/qv/SingletonBind.h"
#include "ui/panel/PanelHub.h"

class GameUI;
class HomePanel;
class NewBallPopup;
class RecommendBallUI;
class ResultUI;
class RewardInGameUI;
class UIBase;
class UseBoosterUI;

// A popup that answers the back key itself instead of a close request.
class BackKeyHandler {
public:
    virtual ~BackKeyHandler() = default;
    virtual void OnBackKey() = 0;
};

class HUD final : public Qv::SingletonBind<HUD>, public IPanelHub {
public:
    static constexpr float kNewBallComboDelaySeconds = 1.2f;
    static constexpr float kQuitWindowSeconds = 0.5f;

    // Panel-specific steps of panels that plug in from elsewhere; unset hooks do nothing.
    struct Hooks {
        std::function<void()> leaderboardEndOfGame;  // the leaderboard's end-of-game sequence
        std::function<void()> leaderboardBrowse;     // the leaderboard shown without animation
    };

    engine::Ref<engine::SceneObject> scrollBg;
    engine::Ref<engine::SceneObject> blackFrame;
    engine::Ref<HomePanel> Home;
    engine::Ref<UIBase> Shop;
    engine::Ref<UIBase> Skin;
    engine::Ref<UIBase> ModePuzzle;
    engine::Ref<GameUI> Game;
    engine::Ref<UIBase> Reward;
    engine::Ref<ResultUI> Result;
    engine::Ref<UIBase> NewGame;
    engine::Ref<UIBase> Setting;
    engine::Ref<UseBoosterUI> Booster;
    engine::Ref<NewBallPopup> NewBall;
    engine::Ref<UIBase> Daily;
    engine::Ref<UIBase> Leaderboard;
    engine::Ref<RewardInGameUI> RewardIngame;
    engine::Ref<UIBase> Mission;
    engine::Ref<UIBase> MissionReward;
    engine::Ref<UIBase> Wheel;
    engine::Ref<UIBase> MoreCoin;
    engine::Ref<RecommendBallUI> Recommend;
    Hooks hooks;

    bool IsLockBack = false;
    // The popup last brought to the front, or none.
    engine::Ref<UIBase> current;
    // The popup stack (back = top) and the wait queue (front = the open one).
    std::vector<engine::Ref<UIBase>> ui;
    std::vector<engine::Ref<UIBase>> ready2Show;
    int maxLevelNewBall = 0;
    bool toasted = false;

    // Stacked opens: nothing when the popup is current or already stacked.
    void OpenNewGamePopup();
    void OpenMoreCoinPopup();
    void OpenSettingPopup();
    void OpenDailyPopup();
    void OpenLeaderboard();
    void OpenMissionUI();
    void OpenLuckyWheelPopup();
    void OpenMissionRewardPopup(const std::function<void(UIBase&)>& setReward);
    // The reward list: nothing while it is on the stack (whether it is current is not looked at); else
    // pushed, made current, handed its rewards by `setData` and opened.
    void OpenRewardPopup(const std::function<void(UIBase&)>& setData);
    // Every stacked popup closes first.
    void OpenSkinPanel();
    // While a game is played and the popup is not stacked: its ball is `level`.
    void OpenRecommendBallPopup(int level);

    // Queued opens.
    void OpenResultPopup();
    // Returns the booster popup in every case (null when it is not there) so that the caller fills it.
    UseBoosterUI* OpenBoosterPopup();
    void OpenRewardIngame(int index);
    void OpenNewBallPopup(int level);
    void ForceShowNewBall(int level);

    // Full-screen switches.
    void OpenHomePanel();
    void OpenShopPanel();
    void OpenModePuzzlePanel();
    void OpenGamePopup();

    void AddToAvailableWaitToShow(UIBase& item);
    // Pops and closes every stacked popup; current none; the queue stays.
    void HideAllPopup();
    void PhysicBack(UIBase& target) override;
    // The top of the stack, or null when it is empty.
    UIBase* GetFrameTop() const;
    // The double-close quit: quits when armed, else arms for 0.5 s of unscaled time.
    void ShowToast();
    // The back key (see the class comment).
    void HandleBackKey();

    void Ignore(bool status) override;
    // The green screen on or off (the scrolling background hidden, the board background green): what the
    // run's GreenScreen switch does while this HUD answers it.
    void TurnGreenScreen(bool status);
    void TurnBlackFrame(bool status);
    // The run's switches this HUD answers while it lives (shell/run/RunState.h): the whole in-game UI
    // hidden, only its header hidden, the boosters without popup or cost.
    void HideAllUI(bool status);
    void HeaderGameUI(bool status);
    void TurnBoosterUnlimited(bool status);
    static bool IsHideUI();
    static bool IsHideHeaderGameUI();
    static bool IsUnlimited();
    static bool IsGreenScreen();

    // An interstitial; on Finished or Skipped "interCount" + 1 and "af_inters_logicgame" is sent.
    void ShowInterAds();
    void ShowInterAdsWithCount(float duration);

    // Negative counts of the four merge boosters become 1.
    static void ConvertData();
    // Whether a merge game is being played.
    static bool IsGamePlaying();

    bool IsInputBlocked() const { return blocking_; }
    bool IsStacked(const UIBase* panel) const;
    bool IsQueued(const UIBase* panel) const;

protected:
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    void HandleDestroyed() override;

private:
    // Pushes `panel`, makes it current and opens it (the extra step between the push and the open).
    void Stack(UIBase* panel, std::string_view name, const std::function<void(UIBase&)>& before = {});
    bool IsCurrent(const UIBase* panel) const;
    static void Missing(std::string_view name);

    bool blocking_ = false;
    bool newBallDelayPending_ = false;
};
