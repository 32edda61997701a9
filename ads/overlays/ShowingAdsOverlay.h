#pragma once
// The blocking overlay around full-screen ads: a full-screen screen with a spinning loading icon that takes
// every touch from the moment an interstitial or rewarded show has passed its checks until it has ended.
//
// - ShowingAdsOverlayUI (the screen): Open() shows it, Close() hides it; the icon turns by rotateSpeed
//   degrees per second of unscaled time, so it keeps turning while the game's time scale is 0.
// - ShowingAdsOverlayManager (the full form): overlay and delay notice. When the facade exists it listens
//   to the interstitial's delay events and phase events and to the rewarded ad's phase events: a delay
//   start opens the notice and marks the delayed show; a validation Success opens the overlay unless a
//   delayed interstitial is under way (the notice stands in for it); the end of every show attempt closes
//   the overlay, and after a delayed show the notice counts down to the return (OpenAndClose(1.5)).
// - ShowingAdsOverlay (the overlay alone): Success opens it, the end of the show closes it; delays are
//   ignored.
// App-open shows have no overlay. Screens are made from their templates (resource paths below) under the
// component's object on first use; a missing template logs "Showing Ads Overlay UI is empty" (the notice:
// "Notify Show Ads Delay Overlay UI is empty") and the component does nothing with it. The listeners end
// with the component's object. Main thread.
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Nimbo::AdsSystem {

class NotifyShowAdsDelayOverlayUI;

class ShowingAdsOverlayUI final : public engine::Component {
public:
    static constexpr const char* templatePath = "Nimbo/AdsSystem/Overlays/Showing Ads Overlay UI";

    void Open();
    void Close();
    bool IsOpen() const;

    engine::Ref<engine::SceneObject> loadingIcon;  // its transform turns
    float rotateSpeed = 180.0f;                    // degrees per second of unscaled time

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

class ShowingAdsOverlayManager final : public engine::Component {
public:
    ShowingAdsOverlayUI* OverlayUI();
    NotifyShowAdsDelayOverlayUI* DelayOverlayUI();

    std::string overlayUiTemplate = ShowingAdsOverlayUI::templatePath;
    std::string delayOverlayUiTemplate;  // set to NotifyShowAdsDelayOverlayUI::templatePath when made
    bool isShowingDelay = false;

protected:
    void OnCreate() override;

private:
    void Listen();

    engine::Ref<ShowingAdsOverlayUI> overlayUI_;
    engine::Ref<NotifyShowAdsDelayOverlayUI> delayOverlayUI_;
};

class ShowingAdsOverlay final : public engine::Component {
public:
    ShowingAdsOverlayUI* OverlayUI();

    std::string overlayUiTemplate = ShowingAdsOverlayUI::templatePath;

protected:
    void OnStart() override;

private:
    engine::Ref<ShowingAdsOverlayUI> overlayUI_;
};

}  // namespace Nimbo::AdsSystem
