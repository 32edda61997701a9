#pragma once
// AppLovinAdsService: the second ad network ("applovin") over its SDK (sdk/adnet_b/). It serves
// interstitial, rewarded, app-open, banner and MRec ads; native and collapsible banner stay not supported.
// The SDK reports ad events on process-wide lists per format, so every cell listens to its format's lists
// from its creation until it is destroyed and ignores the events of other ad units; revenue is reported
// once per service for every format.
//
// Start: InitializeFromExternal(callback) starts the SDK once (a second call logs "Đã hoặc đang init rồi"
// and returns the first token; its callback is dropped): it listens for the SDK's ready event and to the
// seven revenue lists, sets the SDK key and starts the SDK. When the SDK is ready, a dispatcher routine
// logs "AppLovin GDPR State: <state>", waits one frame unless the consent rules do not apply, calls the
// callback (its exception is logged) and ends the configuration token, then the ready token with true.
// ExecuteInitialize returns the ready token, starting the SDK first when nothing started it; it never
// ends false (an SDK that never reports ready keeps it open). ExecuteTerminate stops listening to revenue.
// Main thread; the SDK's events are handled on the main thread (posted there from another thread).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdsService.h"
#include "ads/core/OnAdsPaidData.h"
#include "ads/networks/applovin/AppLovinCells.h"
#include "ads/placements/FullScreenAdsService.h"
#include "ads/placements/ViewAdsService.h"
#include "framework/rx/WaitToken.h"
#include "sdk/adnet_b/Sdk.h"

namespace Nimbo::AdsSystem::AdsServices::AppLovin {

class AppLovin_OnAdsPaidData_Generator final {
public:
    AppLovin_OnAdsPaidData_Generator() = delete;

    // Service "applovin", platform "AppLovin", the revenue as given, currency "USD", the ad info's format,
    // ad unit and network name; the placement fields stay empty.
    static OnAdsPaidData Generator(const sdk::adnet_b::AdInfo& adInfo);
};

template <class QuickStart, class CellType>
class AppLovinFullScreenAdsService final : public QuickStart {
protected:
    std::shared_ptr<typename QuickStart::Cell> CreateAdsCell(const AdsPlacement& placement) override {
        auto cell = std::make_shared<CellType>(this->AdsService, placement);
        cell->Subscribe();
        return cell;
    }
};

template <class QuickStart, class CellType>
class AppLovinViewAdsService final : public QuickStart {
protected:
    typename QuickStart::CellPtr CreateAdsCell(const AdsPlacement& placement,
                                               typename QuickStart::Position position,
                                               const typename QuickStart::Size& size) override {
        auto cell = std::make_shared<CellType>(this->AdsService, placement, position, size);
        cell->Subscribe();
        return cell;
    }
};

using AppLovinInterstitialAdsService =
    AppLovinFullScreenAdsService<InterstitialAdsServiceQuickStart, AppLovinInterstitialAdsCell>;
using AppLovinRewardedAdsService =
    AppLovinFullScreenAdsService<RewardedAdsServiceQuickStart, AppLovinRewardedAdsCell>;
using AppLovinAppOpenAdsService =
    AppLovinFullScreenAdsService<AppOpenAdsServiceQuickStart, AppLovinAppOpenAdsCell>;
using AppLovinBannerAdsService = AppLovinViewAdsService<BannerAdsServiceQuickStart, AppLovinBannerAdsCell>;
using AppLovinMRecAdsService = AppLovinViewAdsService<MRecAdsServiceQuickStart, AppLovinMRecAdsCell>;

class AppLovinAdsService final : public Nimbo::AdsSystem::AdsService {
public:
    using Configuration = sdk::adnet_b::Configuration;
    using ConfigurationToken = std::shared_ptr<WaitToken<Configuration>>;
    static constexpr std::string_view serviceId = "applovin";

    AppLovinAdsService();

    std::string ServiceId() const override { return std::string(serviceId); }

    ConfigurationToken InitializeFromExternal(
        std::function<void(const Configuration&)> callBackWhenInitialized);
    void OnSdkInitializedEvent(const Configuration& configuration,
                               std::function<void(const Configuration&)> callback);
    void OnAdRevenuePaidEvent(const std::string& adUnitId, const sdk::adnet_b::AdInfo& adInfo);

    InterstitialAdsService& Interstitial() override { return interstitial; }
    RewardedAdsService& Rewarded() override { return rewarded; }
    BannerAdsService& Banner() override { return banner; }
    AppOpenAdsService& AppOpen() override { return appOpen; }
    MRecAdsService& MRec() override { return mRec; }

    // Settings.
    std::string sdkKey;

    AppLovinBannerAdsService banner;
    AppLovinInterstitialAdsService interstitial;
    AppLovinRewardedAdsService rewarded;
    AppLovinAppOpenAdsService appOpen;
    AppLovinMRecAdsService mRec;

    ConfigurationToken initializeExternalWt;
    std::shared_ptr<WaitToken<bool>> initializeWt;

protected:
    std::shared_ptr<WaitToken<bool>> ExecuteInitialize() override;
    void ExecuteTerminate() override;

private:
    void AddRevenueHandler();
    void RemoveRevenueHandler();

    std::vector<std::pair<sdk::adnet::EventList<std::string, sdk::adnet_b::AdInfo>*, sdk::adnet::HandlerId>>
        revenueHandlers_;
};

}  // namespace Nimbo::AdsSystem::AdsServices::AppLovin
