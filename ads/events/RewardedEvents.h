#pragma once
// The events of the Rewarded format: the cell events its cells emit (RewardedEvents) and the phase events its
// format manager emits (RewardedPhaseEvents), with their payloads. Every subject delivers on the main
// thread (the default of Subject<T>) and lives as long as the format manager that owns the holder.
#include <memory>
#include <string>
#include <utility>

#include "ads/core/AdsEventDataBase.h"
#include "ads/core/AdsResults.h"
#include "framework/rx/Subject.h"

namespace Nimbo::AdsSystem {

struct OnRewardedLoadedData : AdsCellEventDataBase {
    using AdsCellEventDataBase::AdsCellEventDataBase;
};
struct OnRewardedLoadFailedData : AdsCellEventErrorDataBase {
    using AdsCellEventErrorDataBase::AdsCellEventErrorDataBase;
};
struct OnRewardedDisplayedData : AdsCellEventDataBase {
    using AdsCellEventDataBase::AdsCellEventDataBase;
};
struct OnRewardedDisplayFailedData : AdsCellEventErrorDataBase {
    using AdsCellEventErrorDataBase::AdsCellEventErrorDataBase;
};
struct OnRewardedClosedData : AdsCellEventDataBase {
    using AdsCellEventDataBase::AdsCellEventDataBase;
};
struct OnEarnedRewardData : AdsCellEventDataBase {
    using AdsCellEventDataBase::AdsCellEventDataBase;
};

struct RewardedEvents {
    const std::shared_ptr<RxSystem::Subject<OnRewardedLoadedData>> OnLoaded =
        std::make_shared<RxSystem::Subject<OnRewardedLoadedData>>();
    const std::shared_ptr<RxSystem::Subject<OnRewardedLoadFailedData>> OnLoadFailed =
        std::make_shared<RxSystem::Subject<OnRewardedLoadFailedData>>();
    const std::shared_ptr<RxSystem::Subject<OnRewardedDisplayedData>> OnDisplayed =
        std::make_shared<RxSystem::Subject<OnRewardedDisplayedData>>();
    const std::shared_ptr<RxSystem::Subject<OnRewardedDisplayFailedData>> OnDisplayFailed =
        std::make_shared<RxSystem::Subject<OnRewardedDisplayFailedData>>();
    const std::shared_ptr<RxSystem::Subject<OnRewardedClosedData>> OnClosed =
        std::make_shared<RxSystem::Subject<OnRewardedClosedData>>();
    const std::shared_ptr<RxSystem::Subject<OnEarnedRewardData>> OnEarnedReward =
        std::make_shared<RxSystem::Subject<OnEarnedRewardData>>();
};

struct OnAfterValidateRewardedData : Core::AdsEventDataBase {
    OnAfterValidateRewardedData(ValidateRewardedResult result, std::string serviceId,
                                std::string placementName, AdsParametersPtr eventParameters)
        : AdsEventDataBase(std::move(eventParameters)),
          validateResult(result),
          adsServiceIdWillShow(std::move(serviceId)),
          adsPlacementNameWillShow(std::move(placementName)) {}
    ValidateRewardedResult validateResult;
    std::string adsServiceIdWillShow;      // empty when no ad was chosen
    std::string adsPlacementNameWillShow;  // empty when no ad was chosen
};
struct OnAfterShowRewardedData : Core::AdsEventDataBase {
    OnAfterShowRewardedData(ShowRewardedResult result, std::string serviceId, std::string placementName,
                            AdsParametersPtr eventParameters)
        : AdsEventDataBase(std::move(eventParameters)),
          showResult(result),
          adsServiceIdShowed(std::move(serviceId)),
          adsPlacementNameShowed(std::move(placementName)) {}
    ShowRewardedResult showResult;
    std::string adsServiceIdShowed;      // empty when no ad was chosen
    std::string adsPlacementNameShowed;  // empty when no ad was chosen
};

struct RewardedPhaseEvents {
    const std::shared_ptr<RxSystem::Subject<OnAfterValidateRewardedData>> OnAfterValidate =
        std::make_shared<RxSystem::Subject<OnAfterValidateRewardedData>>();
    const std::shared_ptr<RxSystem::Subject<OnAfterShowRewardedData>> OnAfterShow =
        std::make_shared<RxSystem::Subject<OnAfterShowRewardedData>>();
};

}  // namespace Nimbo::AdsSystem

// Compiled once, in ads/events/RewardedEvents.cpp.
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnRewardedLoadedData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnRewardedLoadFailedData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnRewardedDisplayedData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnRewardedDisplayFailedData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnRewardedClosedData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnEarnedRewardData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnAfterValidateRewardedData);
NIMBO_RX_EXTERN_SUBJECT(Nimbo::AdsSystem::OnAfterShowRewardedData);
