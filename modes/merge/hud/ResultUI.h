#pragma once
// ResultUI: the game-over popup of the merge scene, a queued popup of the HUD. Each opening runs its
// timeline: banner hidden and the medium-rectangle ad shown, the score and the best score ("NEW BEST !!"
// when they are equal, else "YOUR SCORE !!"), the way on hidden and shown again after 2 s of real time
// (so also while the time scale is 0). The two revives are there from the start: a rewarded ad (revive
// only on Finished) or `revivePrice` coins (fewer opens the more-coins popup on top and changes
// nothing). The way on closes the popup, opens the weekly leaderboard's end-of-game sequence, clears the
// board and sends "level_fail"; the leaderboard's continue then resets the score and goes home (without
// a leaderboard panel in the scene that happens at once). The back key does nothing here: a revive or
// the way on are the only ways out. Built from "UI/Layouts/Merge/Result Popup". Main thread only.
#include "modes/merge/hud/HUD.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/panel/UIBase.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class ButtonBase;
class RewardedAdButton;

class CountTimeOneSession;

class ResultUI final : public UIBase, public BackKeyHandler {
public:
    static constexpr const char* kLayout = "UI/Layouts/Merge/Result Popup";
    static constexpr float kHomeButtonDelaySeconds = 2.0f;

    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtScore;
    engine::Ref<engine::Text> txtBestScore;
    engine::Ref<ButtonBase> btnHome;
    engine::Ref<ButtonBase> btnContinueByCoin;
    engine::Ref<RewardedAdButton> btnContinue;
    engine::Ref<engine::Text> txtCoins;
    int revivePrice = 2000;

    static engine::Ref<ResultUI> Build(engine::RectTransform& parent);

    void AddEvent() override;
    void RemoveEvent() override;
    void UpdateUI() override;
    void OnBackKey() override {}

    // The way on: to the leaderboard (see the class comment).
    void OpenLeaderboard();
    // The revive: the popup closes, the dropped balls above 2.0 go and the game-over check rests for a
    // second, the balls move again, the game goes on (a held ball comes when there is none), the logical
    // pause clears, the banner comes back.
    void ContinueGame();
    // The two ways to pay for it (the shell's revive flow, shell/flows/ReviveFlow.h): `revivePrice` coins
    // (fewer open the more-coins popup), or the rewarded ad the continue button watched to its end.
    void ContinueByCoin();
    void ContinueByAd();
    // The way home without the leaderboard: "level_fail", the score back to 0, the board cleared, home.
    void GotoHome();

private:
    // Runs `step` on the in-game panel's session counter, when there is one.
    static void SessionCount(void (CountTimeOneSession::*step)());
    engine::Routine Timeline();
    void UpdateCoins();
};
