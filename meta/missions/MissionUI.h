#pragma once
// The missions' views. Main thread only.
//
// MissionUI: the mission list (a stacked popup of the merge HUD, from the home panel's mission bar): the
// cycle's countdown, the milestones of the target level from the first (bottom) up, the progress toward
// the next one and the rules panel. It is also what counts the balls: from its set-up it follows event 106
// (MissionData::OnSpawnBall), so the scene builds it at load, before the first game.
//
// MissionItemView: one milestone row: its number, reward and whether it is claimed.
#include <vector>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "meta/missions/MissionData.h"
#include "ui/panel/UIBase.h"

namespace engine {
class Image;
class RectTransform;
class ScrollRect;
class SceneObject;
class Text;
}  // namespace engine

class ButtonBase;
class UITimeReset;

class MissionItemView final : public engine::Component {
public:
    engine::Ref<engine::Text> txtMiles;
    engine::Ref<engine::Text> txtRewardAmount;
    engine::Ref<engine::Image> imgRewardIcon;
    engine::Ref<engine::SceneObject> lineDone;
    engine::Ref<engine::SceneObject> lockGroup;
    engine::Ref<engine::SceneObject> tickGroup;

    // The milestone's number, reward amount and icon; done line and tick once claimed, lock before.
    void UpdateUI(const MissionItemData& model);

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

class MissionUI final : public UIBase {
public:
    static constexpr const char* kLayout = "UI/Layouts/Merge/Mission Popup";
    static constexpr float kFillSeconds = 0.5f;

    std::vector<engine::Ref<MissionItemView>> items;
    engine::Ref<ButtonBase> btnClose;
    engine::Ref<UITimeReset> lifeTimeUI;
    engine::Ref<engine::Image> progressFill;
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::Image> targetIcon;
    engine::Ref<engine::Text> txtProgress;
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<ButtonBase> btnInfo;
    engine::Ref<engine::SceneObject> infoBoard;
    engine::Ref<engine::Text> txtInfo;
    engine::Ref<MissionData> model;

    static engine::Ref<MissionUI> Build(engine::RectTransform& parent, engine::Ref<MissionData> model);
    // "COLLECT {target} <color=#3AC821>{ball name}</color> WHILE PLAYING TO GET MORE PRECIOUS REWARD".
    static std::string CollectText(const MissionData& model);

    void AddEvent() override;
    void RemoveEvent() override;
    void UpdateUI() override;
    void Close() override;
    void OnSpawnBall(const std::any& param);
    void ButtonInfo_OnClick();

private:
    bool listening_ = false;
};
