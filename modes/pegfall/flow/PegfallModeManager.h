#pragma once
// PegfallModeManager: the puzzle scene's controller. It plays one campaign level per scene load: the
// load timeline (the level number, the goal intro for 1.5 s of real time once the loading window is
// gone, then play), and it answers the level's states and the popups' actions:
//
//   win     input blocked 0.5 s (real time), the level completed (saved), "modedrop_level<N>_complete",
//           the win popup with 20 coins (the league's popup with 20 coins and 10 trophies when the league
//           is unlocked, more than 1000 levels are completed and a league runs)
//   loss    time paused, the out-of-moves popup, "modedrop_level<N>_complete"
//   revive  20 moves, "af_modedrop_reward_addmoves"; time runs again and the popup closes as the state is
//           left
//   next    interstitial "pegfall_mode"/"next_level", the selected level + 1, the scene again (only when
//           the campaign has that level and the one after the highest completed one; else home)
//   replay  interstitial "pegfall_mode"/"replay_level", the scene again
//   skip    the level completed, interstitial "pegfall_mode"/"back_to_home", home
//   home    interstitial "pegfall_mode"/"back_to_home", home: the merge scene on its mode tab
//   pause   the pause popup over paused time; home and replay from it send the give-up event
//
// One way out per scene: once next, replay, skip or home has begun, the others are ignored. Every wait on
// an interstitial ends (the game's ads answer every show; a show still unanswered after 30 s of real
// time is given up, logged). The collapsible banner shows once the ads are up and is hidden when the
// scene goes. A level played from a file (PuzzleScene::SetLevelToPlay) records no campaign progress, and
// its next level is the way home. One per scene; a second one removes its own object. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "modes/pegfall/level/LevelData.h"

namespace engine {
class Canvas;
class ParticleSystem;
class Text;
}  // namespace engine
namespace Nimbo::AudioSystem {
class AudioAsset;
}

class ButtonBase;
class PopupRouter;

namespace Pegfall {

class PegfallGamePlay;
class PopupIntroGoalManager;
class PopupPauseManager;
class PopupWinCampaignModeManager;
class PopupWinCampaignModeWithTrophyLeagueManager;
namespace UI {
class PopupLoseByOutOfMoves;
}

class PegfallModeManager final : public engine::Component {
public:
    static constexpr int kCoinReward = 20;
    static constexpr int kTrophyReward = 10;
    static constexpr int kReviveMoves = 20;
    static constexpr float kIntroSeconds = 1.5f;
    static constexpr float kWinDelaySeconds = 0.5f;
    static constexpr float kLoadingWindowLimitSeconds = 10.0f;
    static constexpr float kAdLimitSeconds = 30.0f;
    static constexpr int kTrophyLevelsCompleted = 1000;
    static constexpr const char* kAdWhere = "pegfall_mode";

    static PegfallModeManager* Instance();

    engine::Ref<PegfallGamePlay> gameplay;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<PopupRouter> router;
    engine::Ref<engine::SceneObject> playingUI;
    engine::Ref<engine::Text> textLevel;
    engine::Ref<ButtonBase> buttonPause;
    engine::Ref<PopupIntroGoalManager> popupIntroGoal;
    engine::Ref<PopupWinCampaignModeManager> popupWin;
    engine::Ref<PopupWinCampaignModeWithTrophyLeagueManager> popupWinWithTrophyLeague;
    engine::Ref<UI::PopupLoseByOutOfMoves> popupLoseByOutOfMoves;
    engine::Ref<PopupPauseManager> popupPause;
    std::vector<engine::Ref<engine::ParticleSystem>> listWinVfx;
    engine::Ref<Nimbo::AudioSystem::AudioAsset> winSfx;
    engine::Ref<Nimbo::AudioSystem::AudioAsset> loseSfx;

    // Wires the buttons, the popups' actions and the gameplay's hooks (the scene's build step calls it once
    // everything is placed).
    void Wire();
    void LoadLevel();
    static int CalculateCoinReward() { return kCoinReward; }
    static int CalculateTrophyReward() { return kTrophyReward; }
    void BlockUI();
    void UnBlockUI();
    void PauseGame();
    void ResumeGame();
    void PlayWinVFX();
    void StopWinVFX();
    void ReloadScene();
    void BackToHome();
    void ReplayLevel();
    void NextLevel();
    void SkipLevel();
    // Whether a way out of the scene has begun.
    bool IsLeaving() const { return leaving_; }

    // The handlers, as the buttons and popups call them.
    void ButtonPause_OnClick();
    void PopupWin_BackToHome();
    void PopupWin_ReplayLevel();
    void PopupWin_NextLevel();
    void PopupLoseByOutOfMoves_BackToHome();
    void PopupLoseByOutOfMoves_ReplayLevel();
    void PopupLoseByOutOfMoves_SkipLevel();
    void PopupLoseByOutOfMoves_Revive();
    void PopupPause_OnClick_Home();
    void PopupPause_OnClick_Resume();
    void PopupPause_OnClick_Replay();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Routine LoadLevelTimeline(bool reload);
    engine::Routine WinTimeline();
    engine::Routine LeaveTimeline(std::string reason, std::function<void()> before, std::function<void()> after);
    void Playing_OnStateEnter();
    void Playing_OnStateExit();
    void Win_OnStateEnter();
    void Win_OnStateExit();
    void LoseByOutOfMoves_OnStateEnter();
    void LoseByOutOfMoves_OnStateExit();
    // Starts the one way out of the scene; false when one has begun.
    bool Leave(const std::string& reason, std::function<void()> before, std::function<void()> after);
    static void GoHome();
    static int Level();

    bool leaving_ = false;
    bool wired_ = false;
};

}  // namespace Pegfall
