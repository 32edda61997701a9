#pragma once
// The first network's cells: each turns the cell operations into SDK calls and the SDK's callbacks back
// into the cell's state operations, always on the main thread (a callback from an SDK thread is posted
// there first).
//
// Full-screen (interstitial, rewarded, app-open): a load asks the SDK for the ad (app-open with the
// screen's orientation) and keeps it when it comes, with its events wired: opened -> displayed, failed
// to show -> display failed, closed -> closed (the reward rule for rewarded ads), paid -> a paid record on
// AdsManager::Events().OnAdsPaid. A load callback with neither an ad nor an error is a failure without
// code or message. Show shows the kept ad (the rewarded one reports the reward). Destroy releases the SDK
// ad 10 frames and 1 s of unscaled time later.
// Views (banner, collapsible banner): the SDK view is made with the cell, at the converted size (smart:
// the full-width adaptive size for the orientation) and anchor; its events: loaded, load failed, opened
// and closed (the banner logs "1234 Admob Banner Opened" / "1234 Admob Banner Closed"), paid. A
// collapsible banner's request carries "collapsible": "top" or "bottom" by its row. Destroy releases the
// view at once.
#include <memory>
#include <optional>
#include <string>

#include "ads/cells/FullScreenAdsCell.h"
#include "ads/cells/RewardedAdsCell.h"
#include "ads/cells/ViewAdsCell.h"
#include "sdk/adnet_a/Network.h"

namespace Nimbo::AdsSystem::AdsServices::Admob {

class AdmobAdsService;

template <class Base, class SdkAd>
class AdmobFullScreenAdsCell : public Base {
public:
    AdmobFullScreenAdsCell(engine::Ref<Nimbo::AdsSystem::AdsService> service,
                           Nimbo::AdsSystem::AdsPlacement placement)
        : Base(service, std::move(placement)) {}

    AdmobAdsService* CastedAdsService() const;
    // The loaded SDK ad; empty until loaded.
    std::shared_ptr<SdkAd> ad;

protected:
    void ExecuteLoad() override;
    void ExecuteShow() override;
    void ExecuteDestroy() override;
    // Wires the loaded ad's events to this cell.
    void RegisterEventHandlers_AfterLoaded();

private:
    void OnAdLoaded(std::shared_ptr<SdkAd> loaded);
    void OnAdFailedToLoad(const std::optional<sdk::adnet_a::AdError>& error);
};

class AdmobInterstitialAdsCell final
    : public AdmobFullScreenAdsCell<InterstitialAdsCell, sdk::adnet_a::InterstitialAd> {
public:
    using AdmobFullScreenAdsCell::AdmobFullScreenAdsCell;
};
class AdmobAppOpenAdsCell final : public AdmobFullScreenAdsCell<AppOpenAdsCell, sdk::adnet_a::AppOpenAd> {
public:
    using AdmobFullScreenAdsCell::AdmobFullScreenAdsCell;
};
class AdmobRewardedAdsCell final : public AdmobFullScreenAdsCell<RewardedAdsCell, sdk::adnet_a::RewardedAd> {
public:
    using AdmobFullScreenAdsCell::AdmobFullScreenAdsCell;
};

template <class Base>
class AdmobViewAdsCell : public Base {
public:
    using typename Base::Position;
    using typename Base::Size;

    AdmobViewAdsCell(engine::Ref<Nimbo::AdsSystem::AdsService> service,
                     Nimbo::AdsSystem::AdsPlacement placement, Position position, Size size);

    AdmobAdsService* CastedAdsService() const;
    // The SDK view, made with the cell.
    std::shared_ptr<sdk::adnet_a::BannerView> view;

    static sdk::adnet_a::AdSize ConvertSize(const Size& size);
    static sdk::adnet_a::Anchor ConvertPosition(Position position);
    // "top" or "bottom" by the position's row; another position logs "Not code for position: <name>" and
    // gives "bottom".
    static std::string ConvertPositionToExtraParameter(Position position);

protected:
    void ExecuteLoad() override;
    void ExecuteShow() override;
    void ExecuteHide() override;
    void ExecuteDestroy() override;

private:
    void Subscribe();
    bool subscribed_ = false;
};

using AdmobBannerAdsCell = AdmobViewAdsCell<BannerAdsCell>;
using AdmobCollapsibleBannerAdsCell = AdmobViewAdsCell<CollapsibleBannerAdsCell>;

extern template class AdmobFullScreenAdsCell<InterstitialAdsCell, sdk::adnet_a::InterstitialAd>;
extern template class AdmobFullScreenAdsCell<AppOpenAdsCell, sdk::adnet_a::AppOpenAd>;
extern template class AdmobFullScreenAdsCell<RewardedAdsCell, sdk::adnet_a::RewardedAd>;
extern template class AdmobViewAdsCell<BannerAdsCell>;
extern template class AdmobViewAdsCell<CollapsibleBannerAdsCell>;

}  // namespace Nimbo::AdsSystem::AdsServices::Admob
