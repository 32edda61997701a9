#pragma once
// AdmobAdsService: the first ad network ("admob") over its SDK (sdk/adnet_a/). It serves interstitial,
// rewarded, app-open, banner and collapsible-banner ads through quick-start placement services whose
// cells are in AdmobCells.h; native and MRec stay not supported.
//
// Start (ExecuteInitialize, every call again, each with a new token): the saved test-mode choice (save
// node "admob", int "test_mode_state": 0 or missing keeps the scene's enableTestMode, 1 on, any other
// value off); in test mode every served format keeps one "default" placement on the network's published
// test unit; then the SDK's pause-on-background option, the request configuration with the child-directed
// tag, and the SDK's start, whose completion ends the token true. A start that throws is logged and ends
// it false at once. EnableTestModeAndSave / DisableTestModeAndSave write 1 / 2 (effective at the next
// start). Main thread.
#include <memory>
#include <string_view>

#include "ads/AdsService.h"
#include "ads/networks/admob/AdmobCells.h"
#include "ads/placements/FullScreenAdsService.h"
#include "ads/placements/ViewAdsService.h"

namespace Nimbo::AdsSystem::AdsServices::Admob {

template <class QuickStart, class CellType>
class AdmobFullScreenAdsService final : public QuickStart {
protected:
    std::shared_ptr<typename QuickStart::Cell> CreateAdsCell(const AdsPlacement& placement) override {
        return std::make_shared<CellType>(this->AdsService, placement);
    }
};

template <class QuickStart, class CellType>
class AdmobViewAdsService final : public QuickStart {
protected:
    typename QuickStart::CellPtr CreateAdsCell(const AdsPlacement& placement,
                                               typename QuickStart::Position position,
                                               const typename QuickStart::Size& size) override {
        return std::make_shared<CellType>(this->AdsService, placement, position, size);
    }
};

using AdmobInterstitialAdsService =
    AdmobFullScreenAdsService<InterstitialAdsServiceQuickStart, AdmobInterstitialAdsCell>;
using AdmobRewardedAdsService = AdmobFullScreenAdsService<RewardedAdsServiceQuickStart, AdmobRewardedAdsCell>;
using AdmobAppOpenAdsService = AdmobFullScreenAdsService<AppOpenAdsServiceQuickStart, AdmobAppOpenAdsCell>;
using AdmobBannerAdsService = AdmobViewAdsService<BannerAdsServiceQuickStart, AdmobBannerAdsCell>;
using AdmobCollapsibleBannerAdsService =
    AdmobViewAdsService<CollapsibleBannerAdsServiceQuickStart, AdmobCollapsibleBannerAdsCell>;

class AdmobAdsService final : public Nimbo::AdsSystem::AdsService {
public:
    static constexpr std::string_view serviceId = "admob";
    static constexpr std::string_view admob_key = "admob";
    static constexpr std::string_view test_mode_state_key = "test_mode_state";
    // The network's published test units.
    static constexpr std::string_view interstitialAdUnitTest = sdk::adnet_a::TestUnits::interstitial;
    static constexpr std::string_view rewardedAdUnitTest = sdk::adnet_a::TestUnits::rewarded;
    static constexpr std::string_view bannerAdUnitTest = sdk::adnet_a::TestUnits::banner;
    static constexpr std::string_view nativeAdUnitTest = sdk::adnet_a::TestUnits::native;
    static constexpr std::string_view appOpenAdUnitTest = sdk::adnet_a::TestUnits::appOpen;
    static constexpr std::string_view collapsibleBannerAdUnitTest =
        sdk::adnet_a::TestUnits::collapsibleBanner;

    AdmobAdsService();

    std::string ServiceId() const override { return std::string(serviceId); }
    bool EnableTestMode() const { return enableTestMode; }

    void LoadTestModeStateSaved();
    void ApplyTestModeIfEnable();
    void EnableTestModeAndSave();
    void DisableTestModeAndSave();

    InterstitialAdsService& Interstitial() override { return interstitial; }
    RewardedAdsService& Rewarded() override { return rewarded; }
    BannerAdsService& Banner() override { return banner; }
    AppOpenAdsService& AppOpen() override { return appOpen; }
    CollapsibleBannerAdsService& CollapsibleBanner() override { return collapsibleBanner; }

    // Settings.
    bool enableTestMode = false;
    sdk::adnet_a::ChildDirected tagForChildDirectedTreatment = sdk::adnet_a::ChildDirected::Unspecified;

    AdmobBannerAdsService banner;
    AdmobInterstitialAdsService interstitial;
    AdmobRewardedAdsService rewarded;
    AdmobAppOpenAdsService appOpen;
    AdmobCollapsibleBannerAdsService collapsibleBanner;

protected:
    std::shared_ptr<WaitToken<bool>> ExecuteInitialize() override;
    void ExecuteTerminate() override {}
};

}  // namespace Nimbo::AdsSystem::AdsServices::Admob
