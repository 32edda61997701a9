#pragma once
// GameOverDialog: the end of a game, on the template the board opens as "GameOverDialog"
// (ManagerDialog): the title ("NEW BEST" after a new best score, else "YOUR SCORE"), the final score
// counted up, and "again" (a new game) and "home" (the merge scene's mode tab).
//
// Its timeline runs in real time, its fades on the unscaled clock: its header, body and buttons start transparent; the
// best score is stored and the saved board deleted (GamePlayDialog::ClearBlocksData); an interstitial is
// asked for and waited on, at most kInterstitialWaitSeconds (an ad that never answers only delays the
// dialog; its late answer still counts the ad); then the header, the body, the count-up (the sound
// "numChange" on each step, the local store written), "again" and "home" fade in. A button takes
// touches once it shows; one press is accepted. Main thread only.
#include <functional>
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

class ButtonBase;

namespace BreakMode::UI {

class GameOverDialog final : public engine::Component {
public:
    static constexpr const char* kName = "GameOverDialog";
    static constexpr float kInterstitialWaitSeconds = 10.0f;  // real time
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kCountSeconds = 1.0f;

    engine::Ref<engine::Text> curScore;
    engine::Ref<engine::Text> newBestText;
    engine::Ref<engine::SceneObject> newBestTag;
    engine::Ref<ButtonBase> btnAgain;
    engine::Ref<ButtonBase> btnHome;
    engine::Ref<engine::CanvasGroup> headerGroup;
    engine::Ref<engine::CanvasGroup> mainGroup;

    // "again" or "home" (the buttons' actions); anything else only plays the click.
    void OnBtnClk(std::string_view btnType);
    // An interstitial with no placement and no tags; a Finished or Skipped one is counted
    // ("interCount") and reported ("af_inters_logicgame"). `answered` runs once it has answered.
    static void ShowInterAds(std::function<void()> answered);

    // The timeline has passed its wait for the interstitial.
    bool IsPastInterstitial() const { return pastInterstitial_; }

protected:
    void OnCloned(const engine::CloneMap& map) override;
    void OnStart() override;

private:
    engine::Routine TimeLine();
    void Again() { OnBtnClk("again"); }
    void Home() { OnBtnClk("home"); }

    bool acted_ = false;
    bool pastInterstitial_ = false;
};

}  // namespace BreakMode::UI
