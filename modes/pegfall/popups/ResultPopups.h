#pragma once
// The popups of a drop-ball level, each a panel of the play screen built from its layout under
// "UI/Layouts/Pegfall/" and opened through the scene's popup router (the game's popups are queued, the
// pause popup is stacked, as the player opened it):
//
//   PopupIntroGoalManager                         "Popup Intro Goal": the level's goals before play
//   PopupWinCampaignModeManager                   "Popup Win Campaign Mode": the coins of a win count up
//                                                 and are paid (where "win_campaign_mode", reason
//                                                 "win_reward"); 1 s later the multiplier needle swings
//                                                 and its button offers ceil((m - 1) x reward) more for a
//                                                 rewarded ad; 1.5 s later "No thanks" and home show
//   PopupWinCampaignModeWithTrophyLeagueManager   "... With Trophy League": the league's ranking; claim
//                                                 pays the coins and the trophies, then goes home
//   UI::PopupLoseByOutOfMoves                     "Popup Lose By Out Of Moves": first a revive for 2000
//                                                 coins or a rewarded ad (and, after 1 s, "No thanks");
//                                                 then home, replay and skip for a rewarded ad
//   PopupPauseManager                             "Popup Pause": home, resume, replay
//
// The popups pay and take the coins themselves (through the coin account and the shell's revive flow)
// and call their actions only once the payment or the ad has succeeded. Once a popup has accepted an
// action that leaves it (home, next, replay, skip, revive, claim) it ignores every further press until it
// opens again. Their waits run in real time, since the out-of-moves and pause popups stand over a paused
// game; the win popup's count-up runs in scaled time. Main thread only.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "modes/pegfall/level/LevelData.h"
#include "ui/panel/UIBase.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace MoneyDisplayerSystem {
class MoneyDisplayer;
}
namespace Nimbo::UI::MultiplierClockSystem {
class MultiplierClock;
}
namespace TrophyLeagueSystem {
class TrophyLeagueLeaderboard;
}

class ButtonBase;
class PopupRouter;

namespace Pegfall {

class GoalUI;

// What every popup of the level shares: its router, the way it opens and the one accepted action.
class PegfallPopup : public UIBase {
public:
    using Action = std::function<void()>;

    engine::Ref<PopupRouter> router;

    // Opens through the router's queue (the game asks for it), or at once without a router.
    void OpenQueued();
    // Opens through the router's stack (the player asked for it), or at once without a router.
    void OpenStacked();
    // The close request through the router.
    void SimpleClose();
    // Whether an action that leaves the popup was accepted since it opened.
    bool IsActing() const { return acting_; }

protected:
    PegfallPopup() = default;
    // Runs `action` once per opening: true the first time, false (nothing run) after.
    bool Accept(const Action& action);
    void UpdateUI() override;
    virtual void OnOpened() {}
    static void Invoke(const Action& action) {
        if (action) action();
    }
    static void Show(const engine::Ref<ButtonBase>& button, bool shown);

    bool acting_ = false;
};

class PopupIntroGoalManager final : public PegfallPopup {
public:
    using UIBase::Open;
    static constexpr std::string_view kLayout = "UI/Layouts/Pegfall/Popup Intro Goal";
    static constexpr float kCellScale = 1.5f;
    static constexpr float kCellSpacing = 110.0f;

    engine::Ref<engine::RectTransform> GoalUiContainer;
    std::vector<GoalData> ListGoalData;
    std::vector<engine::Ref<GoalUI>> listGoalUI;

    static engine::Ref<PopupIntroGoalManager> Build(engine::RectTransform& parent);
    void Open(const std::vector<GoalData>& listGoalData);

protected:
    void OnOpened() override;
};

class PopupWinCampaignModeManager final : public PegfallPopup {
public:
    using UIBase::Open;
    static constexpr std::string_view kLayout = "UI/Layouts/Pegfall/Popup Win Campaign Mode";
    static constexpr float kCountSeconds = 0.5f;
    static constexpr float kClockDelaySeconds = 1.0f;
    static constexpr float kButtonsDelaySeconds = 1.5f;
    static constexpr float kMultiRewardSeconds = 1.5f;

    engine::Ref<MoneyDisplayerSystem::MoneyDisplayer> coinDisplayer;
    engine::Ref<engine::Text> textCoinReward;
    engine::Ref<Nimbo::UI::MultiplierClockSystem::MultiplierClock> rewardMultiplier;
    engine::Ref<engine::RectTransform> needle;
    engine::Ref<ButtonBase> buttonMultiReward;
    engine::Ref<engine::Text> textCoinRewardAddition;
    engine::Ref<ButtonBase> buttonNoMultiReward;
    engine::Ref<ButtonBase> buttonHome;
    Action backToHome, replayLevel, nextLevel;
    int originalCoinReward = 0;

    static engine::Ref<PopupWinCampaignModeManager> Build(engine::RectTransform& parent);
    void Open(int coinReward);
    // ceil((the needle's multiplier - 1) x the reward).
    int CalculateAdditionReward() const;
    void ButtonReplay_OnClick();

protected:
    void OnOpened() override;
    void OnUpdate() override;

private:
    engine::Routine OpenTimeline();
    engine::Routine MultiRewardTimeline();
    void MultiReward_OnClick();
};

class PopupWinCampaignModeWithTrophyLeagueManager final : public PegfallPopup {
public:
    using UIBase::Open;
    static constexpr std::string_view kLayout = "UI/Layouts/Pegfall/Popup Win Campaign Mode With Trophy League";
    static constexpr float kHomeDelaySeconds = 0.5f;

    engine::Ref<MoneyDisplayerSystem::MoneyDisplayer> coinDisplayer;
    engine::Ref<TrophyLeagueSystem::TrophyLeagueLeaderboard> trophyLeagueLeaderboard;
    engine::Ref<ButtonBase> buttonClaim;
    engine::Ref<ButtonBase> buttonHome;
    engine::Ref<ButtonBase> buttonNextLevel;
    engine::Ref<engine::Text> textCoinRewardAmount;
    engine::Ref<engine::Text> textTrophyRewardAmount;
    Action backToHome, nextLevel;
    int coinAmount = 0;
    int trophyAmount = 0;

    static engine::Ref<PopupWinCampaignModeWithTrophyLeagueManager> Build(engine::RectTransform& parent);
    void Open(int coinReward, int trophyReward);
    void Preload();

protected:
    void OnOpened() override;

private:
    engine::Routine ClaimTimeline();
};

namespace UI {

class PopupLoseByOutOfMoves final : public PegfallPopup {
public:
    using UIBase::Open;
    static constexpr std::string_view kLayout = "UI/Layouts/Pegfall/Popup Lose By Out Of Moves";
    static constexpr int REVIVE_PRICE_COIN = 2000;
    static constexpr float kNoReviveDelaySeconds = 1.0f;
    static constexpr float kScaleInSeconds = 0.35f;

    engine::Ref<ButtonBase> buttonHome;
    engine::Ref<ButtonBase> buttonReplay;
    engine::Ref<ButtonBase> buttonSkipLevel;
    engine::Ref<ButtonBase> buttonReviveByCoin;
    engine::Ref<engine::Text> textRevivePriceCoin;
    engine::Ref<ButtonBase> buttonReviveByAds;
    engine::Ref<ButtonBase> buttonNoRevive;
    engine::Ref<engine::Text> textTitle;
    Action backToHome, replayLevel, skipLevel, revive;
    // Whether a coin revive may be paid now (the level still lost); unset: always.
    std::function<bool()> canRevive;
    bool allowSkipLevel = true;

    static engine::Ref<PopupLoseByOutOfMoves> Build(engine::RectTransform& parent);
    void Open(bool allowSkip);
    // The second phase: home, replay and skip instead of the revives.
    void NoRevive();
    void ReviveByCoin();
    void ReviveByAds();
    void SkipLevel();
    bool IsSecondPhase() const { return secondPhase_; }

protected:
    void OnOpened() override;

private:
    engine::Routine OpenTimeline();

    bool secondPhase_ = false;
    bool adOnItsWay_ = false;
};

}  // namespace UI

class PopupPauseManager final : public PegfallPopup {
public:
    static constexpr std::string_view kLayout = "UI/Layouts/Pegfall/Popup Pause";

    engine::Ref<ButtonBase> buttonHome;
    engine::Ref<ButtonBase> buttonResume;
    engine::Ref<ButtonBase> buttonReplay;
    Action onClickHome, onClickResume, onClickReplay;

    static engine::Ref<PopupPauseManager> Build(engine::RectTransform& parent);
};

}  // namespace Pegfall
