#pragma once
// RecommendBallUI: the recommended-ball popup, a stacked popup of the HUD opened by a tap on the
// bubble's balloon. From its opening to its close the time scale is 0 and the board's input is paused.
// Get, after a finished rewarded ad, makes the held ball the offered one (PopupParts::GiveBall); skip
// and close ask for an interstitial. Closing gives time and input back and starts the bubble's next
// wait with a level drawn from 0 to 6. Built from "UI/Layouts/Merge/Recommend Ball Popup". Main thread
// only.
#include "engine/Ref.h"
#include "ui/panel/UIBase.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

class ButtonBase;
class RewardedAdButton;

class RecommendBallUI final : public UIBase {
public:
    static constexpr const char* kLayout = "UI/Layouts/Merge/Recommend Ball Popup";

    engine::Ref<RewardedAdButton> btnGet;
    engine::Ref<engine::Image> ballIcon;
    engine::Ref<ButtonBase> btnSkip;
    engine::Ref<ButtonBase> btnClose;
    engine::Ref<engine::Text> txtTitle;
    int level = 1;

    static engine::Ref<RecommendBallUI> Build(engine::RectTransform& parent);

    void AddEvent() override;
    void UpdateUI() override;
    void Close() override;

    void UpdateBallIcon(int ballLevel);
    void Cancel();
    void GetBall();
};
