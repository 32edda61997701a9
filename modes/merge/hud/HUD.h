#pragma once
// HUD: the panel hub of the merge scene, a singleton placed in the scene (it lives and dies with it).
//
// Its popups go through the scene's popup router (shell/popups/PopupRouter.h, `router`, on the HUD's
// object): the stack, the queue, close requests, the back key, the double-close quit and the input block
// are the router's. The HUD decides where each of its panels (every one a UIBase) goes:
//   full-screen  Home, Shop, ModePuzzle, Game: switched by the Open...Panel operations, never stacked;
//   stacked      opened by the player (settings, new game, skins, more coins, daily, leaderboard,
//                missions, mission reward, wheel, reward list, recommended ball): a popup already current
//                or stacked is never opened twice;
//   queued       opened by the game (result, in-game reward, new ball, booster).
// The back key with nothing open is the double close that quits, except while the in-game panel is open;
// after each close request the home panel, when open, is refreshed.
//
// Panels built elsewhere plug in at scene build: the builder sets the panel's field (a UIBase); an
// Open... of a panel that is not there logs "HUD: no <name> panel" and does nothing. Panel-specific
// steps of those panels (the leaderboard's end-of-game sequence, the mission reward's model, the reward
// list's rewards) are the `hooks` below, set by the same builder.
//
// While it lives the HUD answers the run's switches of the in-game UI and the boosters
// (shell/run/RunState.h): the cheat panel's switches. Main thread only.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "framework/qv/SingletonBind.h"
#include "shell/popups/PopupRouter.h"

class GameUI;
class HomePanel;
class NewBallPopup;
class RecommendBallUI;
class ResultUI;
class RewardInGameUI;
class UIBase;
class UseBoosterUI;

class HUD final : public Qv::SingletonBind<HUD> {
public:
    static constexpr float kNewBallComboDelaySeconds = 1.2f;
    static constexpr float kQuitWindowSeconds = PopupRouter::kQuitWindowSeconds;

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
    // The scene's popup router, on this object (the scene builder adds it beside the HUD).
    engine::Ref<PopupRouter> router;

    int maxLevelNewBall = 0;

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

    // The router's operations under the HUD's names.
    void AddToAvailableWaitToShow(UIBase& item);
    // Pops and closes every stacked popup; current none; the queue stays.
    void HideAllPopup();
    void PhysicBack(UIBase& target);
    // The top of the stack, or null when it is empty.
    UIBase* GetFrameTop() const;
    // The double-close quit: quits when armed, else arms for 0.5 s of unscaled time.
    void ShowToast();
    // The back key (see the class comment).
    void HandleBackKey();
    void Ignore(bool status);
    // The popup last brought to the front, or null.
    UIBase* Current() const;
    bool IsLockBack() const;
    void SetLockBack(bool status);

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

    bool IsInputBlocked() const;
    bool IsStacked(const UIBase* panel) const;
    bool IsQueued(const UIBase* panel) const;

protected:
    void OnAwake() override;
    void OnStart() override;
    void HandleDestroyed() override;

private:
    // Pushes `panel`, makes it current and opens it (the extra step between the push and the open).
    void Stack(UIBase* panel, std::string_view name, const std::function<void(UIBase&)>& before = {});
    bool IsCurrent(const UIBase* panel) const;
    static void Missing(std::string_view name);
    PopupRouter& Router() const;

    bool newBallDelayPending_ = false;
};
