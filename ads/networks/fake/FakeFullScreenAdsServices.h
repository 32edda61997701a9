#pragma once
// The fake network's full-screen and native placement services: plain placement lists (no cells, no cell
// events; each show answers through its token only), ready whenever the fake network serves.
//
// Interstitial: Silent (or an unattended run, FakeAdsService::SetUnattended) -> Skipped at once; Normal
// -> after delayShowAds s of real time the full-screen screen opens titled "Đây là interstitial ads test"
// and its buttons answer: fail Failed, skip Skipped, finish Finished. Rewarded: the same, Silent ->
// Finished, titled "Đây là rewarded ads test". App-open: Silent -> Success; Normal -> the app-open
// screen, success Success, failed Failed. Native (whatever the show mode): after delayShowNative s of real
// time the layout is filled with placeholder assets, Success.
// A screen that cannot be made, or a routine torn down before the answer, ends the show Failed.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/core/AdsPlacement.h"
#include "ads/placements/FullScreenAdsService.h"
#include "ads/placements/NativeAdsService.h"
#include "engine/Routine.h"

namespace Nimbo::AdsSystem::AdsServices::Fake {

class FakeAdsService;

// The placement list every fake full-screen and native service keeps.
template <class Base>
class FakePlacementList : public Base {
public:
    std::vector<AdsPlacement> GetListPlacement() override { return listPlacement; }
    // False with the error "Đã tồn tại placement với name: <name>" for a taken name.
    bool AddPlacement(std::string_view placementName, std::string_view placementKey) override;
    bool RemovePlacement(std::string_view placementName) override;
    void ClearListPlacement() override { listPlacement.clear(); }
    // FakeAdsService::IsReady(), for any name.
    bool IsReady(std::string_view placementName) override;
    void Load(std::string_view) override {}

    std::vector<AdsPlacement> listPlacement{AdsPlacement::CreateDefault("fake_placement_id_default")};

protected:
    // The owning fake network, null before it is set.
    FakeAdsService* Fake() const;
};

class FakeInterstitialAdsService final : public FakePlacementList<InterstitialAdsService> {
public:
    static constexpr std::string_view title = "Đây là interstitial ads test";
    ShowToken Show(std::string_view placementName, AdsParametersPtr parameters) override;
};

class FakeRewardedAdsService final : public FakePlacementList<RewardedAdsService> {
public:
    static constexpr std::string_view title = "Đây là rewarded ads test";
    ShowToken Show(std::string_view placementName, AdsParametersPtr parameters) override;
};

class FakeAppOpenAdsService final : public FakePlacementList<AppOpenAdsService> {
public:
    ShowToken Show(std::string_view placementName, AdsParametersPtr parameters) override;
};

class FakeNativeAdsService final : public FakePlacementList<NativeAdsService> {
public:
    static constexpr std::string_view headline = "Fake Headline";
    static constexpr std::string_view body = "Fake Body";
    static constexpr std::string_view callToAction = "Fake Call To Action";
    static constexpr std::string_view advertiser = "Fake Advertiser";
    static constexpr std::string_view store = "Fake Store";
    static constexpr std::string_view price = "Fake Price";

    ShowToken Show(std::string_view placementName, std::shared_ptr<NativeLayout> layout,
                   AdsParametersPtr parameters) override;

    // A star rating in [4, 5], to one decimal (halves to even).
    static float RandomStarRating();
};

}  // namespace Nimbo::AdsSystem::AdsServices::Fake
