#pragma once
// The events of the Native format: the cell events its cells emit (NativeEvents) and the phase events its
// format manager emits (NativePhaseEvents), with their payloads. Every subject delivers on the main
// thread (the default of Subject<T>) and lives as long as the format manager that owns the holder.
#include <memory>
#include <string>
#include <utility>

#include "ads/core/AdsEventDataBase.h"
#include "ads/core/AdsResults.h"
#include "framework/rx/Subject.h"

namespace Nimbo::AdsSystem {

struct OnNativeLoadedData : AdsCellEventDataBase {
    using AdsCellEventDataBase::AdsCellEventDataBase;
};
struct OnNativeLoadFailedData : AdsCellEventErrorDataBase {
    using AdsCellEventErrorDataBase::AdsCellEventErrorDataBase;
};

struct NativeEvents {
    const std::shared_ptr<RxSystem::Subject<OnNativeLoadedData>> OnLoaded =
        std::make_shared<RxSystem::Subject<OnNativeLoadedData>>();
    const std::shared_ptr<RxSystem::Subject<OnNativeLoadFailedData>> OnLoadFailed =
        std::make_shared<RxSystem::Subject<OnNativeLoadFailedData>>();
};

struct OnAfterValidateNativeData : Core::AdsEventDataBase {
    OnAfterValidateNativeData(ValidateNativeResult result, std::string serviceId, std::string placementName,
                              AdsParametersPtr eventParameters)
        : AdsEventDataBase(std::move(eventParameters)),
          validateResult(result),
          adsServiceIdWillShow(std::move(serviceId)),
          adsPlacementNameWillShow(std::move(placementName)) {}
    ValidateNativeResult validateResult;
    std::string adsServiceIdWillShow;      // empty when no ad was chosen
    std::string adsPlacementNameWillShow;  // empty when no ad was chosen
};
struct OnAfterShowNativeData : Core::AdsEventDataBase {
    OnAfterShowNativeData(ShowNativeResult result, std::string serviceId, std::string placementName,
                          AdsParametersPtr eventParameters)
        : AdsEventDataBase(std::move(eventParameters)),
          showResult(result),
          adsServiceIdShowed(std::move(serviceId)),
          adsPlacementNameShowed(std::move(placementName)) {}
    ShowNativeResult showResult;
    std::string adsServiceIdShowed;      // empty when no ad was chosen
    std::string adsPlacementNameShowed;  // empty when no ad was chosen
};

struct NativePhaseEvents {
    const std::shared_ptr<RxSystem::Subject<OnAfterValidateNativeData>> OnAfterValidate =
        std::make_shared<RxSystem::Subject<OnAfterValidateNativeData>>();
    const std::shared_ptr<RxSystem::Subject<OnAfterShowNativeData>> OnAfterShow =
        std::make_shared<RxSystem::Subject<OnAfterShowNativeData>>();
};

}  // namespace Nimbo::AdsSystem

// Compiled once, in ads/events/NativeEvents.cpp.
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnNativeLoadedData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnNativeLoadFailedData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnAfterValidateNativeData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnAfterShowNativeData);
