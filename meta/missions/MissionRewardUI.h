#pragma once
// MissionRewardUI: the claim popup of a reached milestone (a stacked popup of the merge HUD, opened by the
// mission bar). Opening reveals it in game time with input blocked: 1 s, the title fades in over 0.2 s,
// 0.5 s, the reward plays its effect with the glow, 0.5 s, the ×2 claim (after a finished rewarded ad),
// 1 s, the plain claim, 0.5 s, input back. A claim pays the milestone (with its coin notice) and closes
// the popup; the close fades it out, flies coins once more to the home counter for a coin reward, and
// 0.5 s later resets the popup and runs the home mission bar again (which opens the next claim when that
// milestone is reached too). Built from "UI/Layouts/Merge/Mission Reward Popup". Main thread only.
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "meta/missions/MissionData.h"
#include "ui/panel/UIBase.h"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
}  // namespace engine

class ButtonBase;
class MissionSliderUI;
class RewardItemView;
class RewardedAdButton;

class MissionRewardUI final : public UIBase {
public:
    static constexpr const char* kLayout = "UI/Layouts/Merge/Mission Reward Popup";

    engine::Ref<engine::Image> title;
    engine::Ref<engine::SceneObject> glow;
    engine::Ref<RewardItemView> reward;
    engine::Ref<RewardedAdButton> btnClaimX2;
    engine::Ref<ButtonBase> btnClaim;
    MissionItemData model;
    engine::Ref<MissionData> mission;
    // The home panel's mission bar, run again after the close (set by the scene's builder).
    engine::Ref<MissionSliderUI> slider;

    static engine::Ref<MissionRewardUI> Build(engine::RectTransform& parent, engine::Ref<MissionData> mission);

    void AddEvent() override;
    void SetReward(const MissionItemData& milestone);
    void UpdateUI() override;
    void Close() override;
    void ClaimReward();
    void ClaimX2Reward();

private:
    void Claim(int multi);
    engine::Routine RevealTimeline();
    engine::Routine CloseTimeline(bool coins);

    engine::RoutineHandle revealing_;
};
