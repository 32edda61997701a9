#pragma once
// NewBallPopup: shown when a merge makes the first ball of level 7, 8 or 9 in a game, a queued popup of
// the HUD. From its opening to its close the time scale is 0 and the board's input is paused; the close
// button appears after 2 s of real time (the get button from the start). Get, after a finished rewarded
// ad, makes the held ball a ball of the offered level (PopupParts::GiveBall); close asks for an
// interstitial. Closing, whichever way, gives time scale 1 and input back. The back key is the close
// button once it is shown. Built from "UI/Layouts/Merge/New Ball Popup". Main thread only.
#include "modes/merge/hud/HUD.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/panel/UIBase.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

class ButtonBase;
class RewardedAdButton;

class NewBallPopup final : public UIBase, public BackKeyHandler {
public:
    static constexpr const char* kLayout = "UI/Layouts/Merge/New Ball Popup";
    static constexpr float kCloseButtonDelaySeconds = 2.0f;

    engine::Ref<RewardedAdButton> btnGet;
    engine::Ref<engine::Image> ballIcon;
    engine::Ref<ButtonBase> btnClose;
    engine::Ref<engine::Text> txtTitle;
    int level = 1;

    static engine::Ref<NewBallPopup> Build(engine::RectTransform& parent);

    void AddEvent() override;
    void UpdateUI() override;
    void Close() override;
    void OnBackKey() override;

    void UpdateBallIcon(int ballLevel);
    void Cancel();
    void InvokeAds();
    void GetBall();

private:
    engine::Routine OpeningTimeline();
};
