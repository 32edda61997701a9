#pragma once
// The events of the MRec format: the cell events its cells emit (MRecEvents) and the phase events its
// format manager emits (MRecPhaseEvents), with their payloads. Every subject delivers on the main
// thread (the default of Subject<T>) and lives as long as the format manager that owns the holder.
#include <memory>
#include <string>
#include <utility>

#include "ads/core/AdsEventDataBase.h"
#include "ads/core/AdsResults.h"
#include "framework/rx/Subject.h"

namespace Nimbo::AdsSystem {

struct OnMRecLoadedData : AdsCellEventDataBase {
    using AdsCellEventDataBase::AdsCellEventDataBase;
};
struct OnMRecLoadFailedData : AdsCellEventErrorDataBase {
    using AdsCellEventErrorDataBase::AdsCellEventErrorDataBase;
};
struct OnMRecDisplayedData : AdsCellEventDataBase {
    using AdsCellEventDataBase::AdsCellEventDataBase;
};
struct OnMRecClosedData : AdsCellEventDataBase {
    using AdsCellEventDataBase::AdsCellEventDataBase;
};

struct MRecEvents {
    const std::shared_ptr<RxSystem::Subject<OnMRecLoadedData>> OnLoaded =
        std::make_shared<RxSystem::Subject<OnMRecLoadedData>>();
    const std::shared_ptr<RxSystem::Subject<OnMRecLoadFailedData>> OnLoadFailed =
        std::make_shared<RxSystem::Subject<OnMRecLoadFailedData>>();
    const std::shared_ptr<RxSystem::Subject<OnMRecDisplayedData>> OnDisplayed =
        std::make_shared<RxSystem::Subject<OnMRecDisplayedData>>();
    const std::shared_ptr<RxSystem::Subject<OnMRecClosedData>> OnClosed =
        std::make_shared<RxSystem::Subject<OnMRecClosedData>>();
};

struct OnAfterValidateMRecData : Core::AdsEventDataBase {
    OnAfterValidateMRecData(ValidateMRecResult result, std::string serviceId, std::string placementName,
                            AdsParametersPtr eventParameters)
        : AdsEventDataBase(std::move(eventParameters)),
          validateResult(result),
          adsServiceIdWillShow(std::move(serviceId)),
          adsPlacementNameWillShow(std::move(placementName)) {}
    ValidateMRecResult validateResult;
    std::string adsServiceIdWillShow;      // empty when no ad was chosen
    std::string adsPlacementNameWillShow;  // empty when no ad was chosen
};
struct OnAfterShowMRecData : Core::AdsEventDataBase {
    OnAfterShowMRecData(ShowMRecResult result, std::string serviceId, std::string placementName,
                        AdsParametersPtr eventParameters)
        : AdsEventDataBase(std::move(eventParameters)),
          showResult(result),
          adsServiceIdShowed(std::move(serviceId)),
          adsPlacementNameShowed(std::move(placementName)) {}
    ShowMRecResult showResult;
    std::string adsServiceIdShowed;      // empty when no ad was chosen
    std::string adsPlacementNameShowed;  // empty when no ad was chosen
};

struct MRecPhaseEvents {
    const std::shared_ptr<RxSystem::Subject<OnAfterValidateMRecData>> OnAfterValidate =
        std::make_shared<RxSystem::Subject<OnAfterValidateMRecData>>();
    const std::shared_ptr<RxSystem::Subject<OnAfterShowMRecData>> OnAfterShow =
        std::make_shared<RxSystem::Subject<OnAfterShowMRecData>>();
};

}  // namespace Nimbo::AdsSystem

// Compiled once, in ads/events/MRecEvents.cpp.
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnMRecLoadedData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnMRecLoadFailedData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnMRecDisplayedData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnMRecClosedData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnAfterValidateMRecData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnAfterShowMRecData);
