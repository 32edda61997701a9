#pragma once
// AdmobCollapsibleBanner: a collapsible banner of its own, outside the ads manager, on the first network:
// the standard 320 x 50 banner at the bottom of the screen for `adUnitId` (a setting; nothing is made or
// shown while it is blank). Show() (bound to a control; nothing in the game calls it) waits 2 s of real
// time, loads with "collapsible": "bottom", waits 2 s more and shows the view; a load report also shows
// it. The view is released with the component. Main thread.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "sdk/adnet_a/Network.h"

namespace Nimbo::AdsSystem::AdsServices::Admob {

class AdmobCollapsibleBanner final : public engine::Component {
public:
    void Show();

    std::string adUnitId;
    std::shared_ptr<sdk::adnet_a::BannerView> view;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // The view, made when the object is created or, with an id set later, at the first Show().
    void EnsureView();
    engine::Routine ShowBanner();
    void HandleAdLoaded();
};

}  // namespace Nimbo::AdsSystem::AdsServices::Admob
