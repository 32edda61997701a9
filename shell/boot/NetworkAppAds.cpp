/*
 * Forwards the boot's ad requests to the two network adapters and the collapsible-banner manager.
 * References are resolved at each call, so an adapter that is missing or already destroyed falls
 * back to the base class's answer, or to doing nothing.
 */
#include "shell/boot/NetworkAppAds.h"

#include <utility>

#include "ads/AdsManager.h"
#include "ads/managers/ViewAdsManager.h"
#include "ads/networks/admob/AdmobAdsService.h"
#include "ads/networks/applovin/AppLovinAdsService.h"
#include "framework/common/Seam.h"

NetworkAppAds::NetworkAppAds(engine::Ref<Admob> admob, engine::Ref<AppLovin> appLovin)
    : admob_(std::move(admob)), appLovin_(std::move(appLovin)) {}

void NetworkAppAds::Install(engine::Ref<Admob> admob, engine::Ref<AppLovin> appLovin) {
    // The first installation stays; when one exists, the adapters passed in are dropped unused.
    if (Nimbo::Seam<AppAds>::Installed() == nullptr)
        Nimbo::Seam<AppAds>::Install(std::make_shared<NetworkAppAds>(std::move(admob), std::move(appLovin)));
}

std::shared_ptr<WaitToken<bool>> NetworkAppAds::InitializeAdmob() {
    Admob* admob = admob_.Get();
    return admob != nullptr ? admob->Initialize() : AppAds::InitializeAdmob();
}

void NetworkAppAds::LoadAdmobAppOpenNotReady() {
    if (Admob* admob = admob_.Get()) admob->AppOpen().LoadAllPlacementNotReady();
}

std::shared_ptr<WaitToken<>> NetworkAppAds::InitializeAppLovinFromExternal() {
    AppLovin* appLovin = appLovin_.Get();
    if (appLovin == nullptr) return AppAds::InitializeAppLovinFromExternal();
    // The boot needs only the end of the start-up, not the SDK's configuration.
    auto started = std::make_shared<WaitToken<>>();
    (void)appLovin->InitializeFromExternal({})->OnFinish([started](const auto&) { started->SetResult(); });
    // Usually returned before the start-up ends. The callback holds its own share of the token,
    // which keeps it alive until then, and completes it whatever the outcome.
    return started;
}

void NetworkAppAds::HideAllCollapsibleBanners() {
    if (Nimbo::AdsSystem::CollapsibleBannerAdsManager* banners = Nimbo::AdsSystem::AdsManager::CollapsibleBanner())
        banners->HideAll();
}
