#pragma once
// The events of the AppOpen format: the cell events its cells emit (AppOpenEvents) and the phase events its
// format manager emits (AppOpenPhaseEvents), with their payloads. Every subject delivers on the main
// thread (the default of Subject<T>) and lives as long as the format manager that owns the holder.
#include <memory>
#include <string>
#include <utility>

#include "ads/core/AdsEventDataBase.h"
#include "ads/core/AdsResults.h"
#include "framework/rx/Subject.h"

namespace Nimbo::AdsSystem {

struct OnAppOpenLoadedData : AdsCellEventDataBase {
    using AdsCellEventDataBase::AdsCellEventDataBase;
};
struct OnAppOpenLoadFailedData : AdsCellEventErrorDataBase {
    using AdsCellEventErrorDataBase::AdsCellEventErrorDataBase;
};
struct OnAppOpenDisplayedData : AdsCellEventDataBase {
    using AdsCellEventDataBase::AdsCellEventDataBase;
};
struct OnAppOpenDisplayFailedData : AdsCellEventErrorDataBase {
    using AdsCellEventErrorDataBase::AdsCellEventErrorDataBase;
};
struct OnAppOpenClosedData : AdsCellEventDataBase {
    using AdsCellEventDataBase::AdsCellEventDataBase;
};

struct AppOpenEvents {
    const std::shared_ptr<RxSystem::Subject<OnAppOpenLoadedData>> OnLoaded =
        std::make_shared<RxSystem::Subject<OnAppOpenLoadedData>>();
    const std::shared_ptr<RxSystem::Subject<OnAppOpenLoadFailedData>> OnLoadFailed =
        std::make_shared<RxSystem::Subject<OnAppOpenLoadFailedData>>();
    const std::shared_ptr<RxSystem::Subject<OnAppOpenDisplayedData>> OnDisplayed =
        std::make_shared<RxSystem::Subject<OnAppOpenDisplayedData>>();
    const std::shared_ptr<RxSystem::Subject<OnAppOpenDisplayFailedData>> OnDisplayFailed =
        std::make_shared<RxSystem::Subject<OnAppOpenDisplayFailedData>>();
    const std::shared_ptr<RxSystem::Subject<OnAppOpenClosedData>> OnClosed =
        std::make_shared<RxSystem::Subject<OnAppOpenClosedData>>();
};

struct OnAfterValidateAppOpenData : Core::AdsEventDataBase {
    OnAfterValidateAppOpenData(ValidateAppOpenResult result, std::string serviceId, std::string placementName,
                               AdsParametersPtr eventParameters)
        : AdsEventDataBase(std::move(eventParameters)),
          validateResult(result),
          adsServiceIdWillShow(std::move(serviceId)),
          adsPlacementNameWillShow(std::move(placementName)) {}
    ValidateAppOpenResult validateResult;
    std::string adsServiceIdWillShow;      // empty when no ad was chosen
    std::string adsPlacementNameWillShow;  // empty when no ad was chosen
};
struct OnAfterShowAppOpenData : Core::AdsEventDataBase {
    OnAfterShowAppOpenData(ShowAppOpenResult result, std::string serviceId, std::string placementName,
                           AdsParametersPtr eventParameters)
        : AdsEventDataBase(std::move(eventParameters)),
          showResult(result),
          adsServiceIdShowed(std::move(serviceId)),
          adsPlacementNameShowed(std::move(placementName)) {}
    ShowAppOpenResult showResult;
    std::string adsServiceIdShowed;      // empty when no ad was chosen
    std::string adsPlacementNameShowed;  // empty when no ad was chosen
};

struct AppOpenPhaseEvents {
    const std::shared_ptr<RxSystem::Subject<OnAfterValidateAppOpenData>> OnAfterValidate =
        std::make_shared<RxSystem::Subject<OnAfterValidateAppOpenData>>();
    const std::shared_ptr<RxSystem::Subject<OnAfterShowAppOpenData>> OnAfterShow =
        std::make_shared<RxSystem::Subject<OnAfterShowAppOpenData>>();
};

}  // namespace Nimbo::AdsSystem

// Compiled once, in ads/events/AppOpenEvents.cpp.
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnAppOpenLoadedData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnAppOpenLoadFailedData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnAppOpenDisplayedData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnAppOpenDisplayFailedData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnAppOpenClosedData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnAfterValidateAppOpenData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnAfterShowAppOpenData);
