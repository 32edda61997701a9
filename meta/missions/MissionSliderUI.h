#pragma once
// MissionSliderUI: the mission bar of the home panel: the target ball, the progress toward the next
// milestone with its reward, and the cycle's countdown. It stays hidden until the first game over
// (PrefData::MissionUnlocked) and while the missions are locked. Each home opening runs its timeline:
//
//   1. the countdown, icons, reward and the tutorial's text are set, the progress text emptied;
//   2. when balls were counted since the bar last showed: input blocked, 0.5 s later five target balls
//      fly to the bar's ball icon, 0.6 s later the fill moves to the new progress over 0.5 s, 0.7 s
//      later input comes back (a fill that was full, a claim since, starts from empty);
//   3. a frame later the fill moves to the progress over 0.5 s (then the text shows it), the tutorial
//      opens the first time (over the HUD's black frame, the bar on a canvas of its own above it) and
//      the claim popup opens when a milestone is reached.
//
// A tap opens the mission list (and closes the tutorial). All waits are game time. Main thread only.
#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "meta/missions/MissionData.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

class ButtonBase;
class UITimeReset;

class MissionSliderUI final : public engine::Component {
public:
    static constexpr float kFillSeconds = 0.5f;
    static constexpr float kBeforeFlightSeconds = 0.5f;
    static constexpr float kFlightSeconds = 0.6f;
    static constexpr float kAfterFillSeconds = 0.7f;
    static constexpr int kTutorialSortingOrder = 2;

    engine::Ref<engine::Image> progressFill;
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::Image> targetIcon;
    engine::Ref<engine::Text> txtProgress;
    engine::Ref<engine::Text> txtRewardAmount;
    engine::Ref<UITimeReset> lifeTimeUI;
    engine::Ref<ButtonBase> btnSelect;
    engine::Ref<ButtonBase> btnCloseTutorial;
    engine::Ref<engine::SceneObject> tutorialGroup;
    engine::Ref<engine::Text> txtTutorial;
    engine::Ref<MissionData> model;
    int oldProgress = -1;
    float oldFillAmount = 0.0f;

    // The bar on `node` ("Fill", "RewardIcon", "TargetIcon", "Progress", "RewardAmount", "LifeTime",
    // "Tutorial" with "Text" and "BtnClose"), its own button the tap; set up at once.
    static engine::Ref<MissionSliderUI> Attach(engine::SceneObject& node, engine::Ref<MissionData> model);

    void Setup();
    // Shows or hides the bar; when shown, runs its timeline.
    void UpdateUI();
    // The countdown stops (the home panel closes).
    void Close();
    void ButtonSelect_OnClick();
    void CheckOpenTutorial();
    void ButtonCloseTutorial_OnClick();
    void CheckRewardClaimable();
    bool HasOwnCanvas() const { return ownCanvas_; }

protected:
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine Timeline();
    void FillTo(float value, bool last);

    bool ownCanvas_ = false;
};
