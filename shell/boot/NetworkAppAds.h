#pragma once
// NetworkAppAds: the shipped AppAds, over the boot scene's two ad network adapters (as the ads data lists
// them) and the ads facade's collapsible-banner manager. A network the data leaves out (a null adapter)
// is one the game does not have: AdMob cannot start (false) and MAX reports ready at once. The
// collapsible banners are hidden through the facade (nothing to hide before the ads manager exists).
// Installed by the boot scene (Install()) unless the run already has an AppAds (a test's double). Main
// thread only; tokens finish on the main thread.
#include <memory>

#include "shell/boot/AppAds.h"
#include "engine/Ref.h"

namespace Nimbo::AdsSystem::AdsServices::Admob {
class AdmobAdsService;
}
namespace Nimbo::AdsSystem::AdsServices::AppLovin {
class AppLovinAdsService;
}

class NetworkAppAds final : public AppAds {
public:
    using Admob = Nimbo::AdsSystem::AdsServices::Admob::AdmobAdsService;
    using AppLovin = Nimbo::AdsSystem::AdsServices::AppLovin::AppLovinAdsService;

    NetworkAppAds(engine::Ref<Admob> admob, engine::Ref<AppLovin> appLovin);

    // Installs a NetworkAppAds over these adapters for the current run when none is installed.
    static void Install(engine::Ref<Admob> admob, engine::Ref<AppLovin> appLovin);

    std::shared_ptr<WaitToken<bool>> InitializeAdmob() override;
    void LoadAdmobAppOpenNotReady() override;
    std::shared_ptr<WaitToken<>> InitializeAppLovinFromExternal() override;
    void HideAllCollapsibleBanners() override;

private:
    engine::Ref<Admob> admob_;
    engine::Ref<AppLovin> appLovin_;
};
