#pragma once
// The events of the Banner format: the cell events its cells emit (BannerEvents) and the phase events its
// format manager emits (BannerPhaseEvents), with their payloads. Every subject delivers on the main
// thread (the default of Subject<T>) and lives as long as the format manager that owns the holder.
#include <memory>
#include <string>
#include <utility>

#include "ads/core/AdsEventDataBase.h"
#include "ads/core/AdsResults.h"
#include "framework/rx/Subject.h"

namespace Nimbo::AdsSystem {

struct OnBannerLoadedData : AdsCellEventDataBase {
    using AdsCellEventDataBase::AdsCellEventDataBase;
};
struct OnBannerLoadFailedData : AdsCellEventErrorDataBase {
    using AdsCellEventErrorDataBase::AdsCellEventErrorDataBase;
};
struct OnBannerDisplayedData : AdsCellEventDataBase {
    using AdsCellEventDataBase::AdsCellEventDataBase;
};
struct OnBannerClosedData : AdsCellEventDataBase {
    using AdsCellEventDataBase::AdsCellEventDataBase;
};

struct BannerEvents {
    const std::shared_ptr<RxSystem::Subject<OnBannerLoadedData>> OnLoaded =
        std::make_shared<RxSystem::Subject<OnBannerLoadedData>>();
    const std::shared_ptr<RxSystem::Subject<OnBannerLoadFailedData>> OnLoadFailed =
        std::make_shared<RxSystem::Subject<OnBannerLoadFailedData>>();
    const std::shared_ptr<RxSystem::Subject<OnBannerDisplayedData>> OnDisplayed =
        std::make_shared<RxSystem::Subject<OnBannerDisplayedData>>();
    const std::shared_ptr<RxSystem::Subject<OnBannerClosedData>> OnClosed =
        std::make_shared<RxSystem::Subject<OnBannerClosedData>>();
};

struct OnAfterValidateBannerData : Core::AdsEventDataBase {
    OnAfterValidateBannerData(ValidateBannerResult result, std::string serviceId, std::string placementName,
                              AdsParametersPtr eventParameters)
        : AdsEventDataBase(std::move(eventParameters)),
          validateResult(result),
          adsServiceIdWillShow(std::move(serviceId)),
          adsPlacementNameWillShow(std::move(placementName)) {}
    ValidateBannerResult validateResult;
    std::string adsServiceIdWillShow;      // empty when no ad was chosen
    std::string adsPlacementNameWillShow;  // empty when no ad was chosen
};
struct OnAfterShowBannerData : Core::AdsEventDataBase {
    OnAfterShowBannerData(ShowBannerResult result, std::string serviceId, std::string placementName,
                          AdsParametersPtr eventParameters)
        : AdsEventDataBase(std::move(eventParameters)),
          showResult(result),
          adsServiceIdShowed(std::move(serviceId)),
          adsPlacementNameShowed(std::move(placementName)) {}
    ShowBannerResult showResult;
    std::string adsServiceIdShowed;      // empty when no ad was chosen
    std::string adsPlacementNameShowed;  // empty when no ad was chosen
};

struct BannerPhaseEvents {
    const std::shared_ptr<RxSystem::Subject<OnAfterValidateBannerData>> OnAfterValidate =
        std::make_shared<RxSystem::Subject<OnAfterValidateBannerData>>();
    const std::shared_ptr<RxSystem::Subject<OnAfterShowBannerData>> OnAfterShow =
        std::make_shared<RxSystem::Subject<OnAfterShowBannerData>>();
};

}  // namespace Nimbo::AdsSystem

// Compiled once, in ads/events/BannerEvents.cpp.
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnBannerLoadedData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnBannerLoadFailedData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnBannerDisplayedData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnBannerClosedData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnAfterValidateBannerData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnAfterShowBannerData);
