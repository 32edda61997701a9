#pragma once
// The notice of a delayed interstitial: a countdown that tells the player an ad is about to show and, in
// its full form, counts down the return to the game afterwards.
//
// NotifyShowAdsDelayOverlayUI (the notice screen):
//   Open(duration)   shows it, counts down with textTimeFormat from `duration` and hides every collapsible
//                    banner;
//   CountdownTimeline(duration)  at once and then each frame: while time remains, writes the format with
//                    the remaining seconds ("{0:0.0}") and takes off the frame's scaled duration (so the
//                    count stands still while the time scale is 0); at the end writes it with 0;
//                    the format is read anew each step;
//   Close()          stops the countdown, hides the screen and, while a merge game is being played
//                    (MergeGamePlaying), shows the collapsible banner again;
//   OpenAndClose(duration)  Open(duration), then the textTimeClose count, then Close() after `duration` s
//                    of unscaled time (a notice that counts the return also closes while the game's time
//                    scale is 0).
// NotifyShowAdsDelayOverlay: the notice alone: a delay start opens it, a delay end runs OpenAndClose(3).
// NotifyShowAdsDelaySmallUI: a small notice of its own: a delay start shows `panel` and counts down with
// textTimeFormat on unscaled time; the delay end hides it. Main thread.
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace Nimbo::AdsSystem {

class NotifyShowAdsDelayOverlayUI final : public engine::Component {
public:
    static constexpr const char* templatePath = "Nimbo/AdsSystem/Overlays/Notify Show Ads Delay Overlay UI";

    void Open(float duration);
    void Close();
    void OpenAndClose(float duration);
    engine::Routine CountdownTimeline(float duration);
    bool IsOpen() const;

    engine::Ref<engine::Text> textTime;
    std::string textTimeFormat = "ad will show in {0:0.0} secs";
    std::string textTimeClose = "continue after {0:0.0} secs";
    std::string usingTextFormat;

protected:
    void OnCreate() override;

private:
    engine::Routine OpenAndCloseRoutine(float duration);
    void Write(float seconds);

    engine::RoutineHandle crCountdown_;
    engine::RoutineHandle crOpenAndClose_;
};

class NotifyShowAdsDelayOverlay final : public engine::Component {
public:
    NotifyShowAdsDelayOverlayUI* OverlayUI();

    std::string overlayUiTemplate = NotifyShowAdsDelayOverlayUI::templatePath;

protected:
    void OnCreate() override;

private:
    engine::Ref<NotifyShowAdsDelayOverlayUI> overlayUI_;
};

class NotifyShowAdsDelaySmallUI final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::Text> textTime;
    std::string textTimeFormat = "Ads after {0:0.0}";

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine Countdown(float duration);

    engine::RoutineHandle crCountdown_;
};

}  // namespace Nimbo::AdsSystem
