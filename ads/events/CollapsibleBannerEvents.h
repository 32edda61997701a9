#pragma once
// The events of the CollapsibleBanner format: the cell events its cells emit (CollapsibleBannerEvents) and
// the phase events its format manager emits (CollapsibleBannerPhaseEvents), with their payloads. Every
// subject delivers on the main thread (the default of Subject<T>) and lives as long as the format manager
// that owns the holder.
#include <memory>
#include <string>
#include <utility>

#include "ads/core/AdsEventDataBase.h"
#include "ads/core/AdsResults.h"
#include "framework/rx/Subject.h"

namespace Nimbo::AdsSystem {

struct OnCollapsibleBannerLoadedData : AdsCellEventDataBase {
    using AdsCellEventDataBase::AdsCellEventDataBase;
};
struct OnCollapsibleBannerLoadFailedData : AdsCellEventErrorDataBase {
    using AdsCellEventErrorDataBase::AdsCellEventErrorDataBase;
};
struct OnCollapsibleBannerDisplayedData : AdsCellEventDataBase {
    using AdsCellEventDataBase::AdsCellEventDataBase;
};
struct OnCollapsibleBannerClosedData : AdsCellEventDataBase {
    using AdsCellEventDataBase::AdsCellEventDataBase;
};

struct CollapsibleBannerEvents {
    const std::shared_ptr<RxSystem::Subject<OnCollapsibleBannerLoadedData>> OnLoaded =
        std::make_shared<RxSystem::Subject<OnCollapsibleBannerLoadedData>>();
    const std::shared_ptr<RxSystem::Subject<OnCollapsibleBannerLoadFailedData>> OnLoadFailed =
        std::make_shared<RxSystem::Subject<OnCollapsibleBannerLoadFailedData>>();
    const std::shared_ptr<RxSystem::Subject<OnCollapsibleBannerDisplayedData>> OnDisplayed =
        std::make_shared<RxSystem::Subject<OnCollapsibleBannerDisplayedData>>();
    const std::shared_ptr<RxSystem::Subject<OnCollapsibleBannerClosedData>> OnClosed =
        std::make_shared<RxSystem::Subject<OnCollapsibleBannerClosedData>>();
};

struct OnAfterValidateCollapsibleBannerData : Core::AdsEventDataBase {
    OnAfterValidateCollapsibleBannerData(ValidateCollapsibleBannerResult result, std::string serviceId,
                                         std::string placementName, AdsParametersPtr eventParameters)
        : AdsEventDataBase(std::move(eventParameters)),
          validateResult(result),
          adsServiceIdWillShow(std::move(serviceId)),
          adsPlacementNameWillShow(std::move(placementName)) {}
    ValidateCollapsibleBannerResult validateResult;
    std::string adsServiceIdWillShow;      // empty when no ad was chosen
    std::string adsPlacementNameWillShow;  // empty when no ad was chosen
};
struct OnAfterShowCollapsibleBannerData : Core::AdsEventDataBase {
    OnAfterShowCollapsibleBannerData(ShowCollapsibleBannerResult result, std::string serviceId,
                                     std::string placementName, AdsParametersPtr eventParameters)
        : AdsEventDataBase(std::move(eventParameters)),
          showResult(result),
          adsServiceIdShowed(std::move(serviceId)),
          adsPlacementNameShowed(std::move(placementName)) {}
    ShowCollapsibleBannerResult showResult;
    std::string adsServiceIdShowed;      // empty when no ad was chosen
    std::string adsPlacementNameShowed;  // empty when no ad was chosen
};

struct CollapsibleBannerPhaseEvents {
    const std::shared_ptr<RxSystem::Subject<OnAfterValidateCollapsibleBannerData>> OnAfterValidate =
        std::make_shared<RxSystem::Subject<OnAfterValidateCollapsibleBannerData>>();
    const std::shared_ptr<RxSystem::Subject<OnAfterShowCollapsibleBannerData>> OnAfterShow =
        std::make_shared<RxSystem::Subject<OnAfterShowCollapsibleBannerData>>();
};

}  // namespace Nimbo::AdsSystem

// Compiled once, in ads/events/CollapsibleBannerEvents.cpp.
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnCollapsibleBannerLoadedData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnCollapsibleBannerLoadFailedData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnCollapsibleBannerDisplayedData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnCollapsibleBannerClosedData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnAfterValidateCollapsibleBannerData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnAfterShowCollapsibleBannerData);
