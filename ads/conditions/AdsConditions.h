#pragma once
// The game's show conditions, components placed in the scene and listed in a format manager's
// listCondition. Capping measures real time since start-up from the end of the last full-screen show that
// displayed an ad (a manager's LastRealTimeEndShowSuccess; a failed show does not count); a rule blocks
// while that time is strictly below the key's value, read through GameConfigLibrary at every test (its
// default until the remote config has been fetched). Rules are tested in the order listed, the first that
// blocks answers false.
//
//   InterstitialCondition_CappingTime   since an interstitial "inter_capping_seconds_from_inter" (60),
//                                       a rewarded ad "inter_capping_seconds_from_rewarded" (30),
//                                       an app-open ad "inter_capping_seconds_from_aoa" (0)
//   AOACondition_CappingTime            since an app-open ad "aoa_capping_seconds_from_aoa" (5),
//                                       an interstitial "aoa_capping_seconds_from_inter" (5),
//                                       a rewarded ad "aoa_capping_seconds_from_rewarded" (5)
//   AOACondition_NumberTimeOpenGame     the saved openings are at least "aoa_condition_number_open_app" (1)
//   AdsCondition_NumberTimeOpenGame     the saved openings are at least minNumberTimeOpenGame (2)
//   AdsCondition_AfterSecondOpenGame    the unscaled time is past the moment the component started plus
//                                       "inter_capping_seconds_from_fisrtinter" (60)
//   AdsCondition_RemovedAdsForever      neither the saved remove-ads store nor the preference is on
//
// The boot counts a run's opening after its launch app-open step, so a check during that step sees the
// openings of the earlier runs. Main thread.
#include "ads/AdsCondition.h"

namespace Nimbo::AdsSystem {

class InterstitialCondition_CappingTime final : public AdsCondition {
public:
    bool CanShow() override;
};

class AOACondition_CappingTime final : public AdsCondition {
public:
    bool CanShow() override;
};

class AOACondition_NumberTimeOpenGame final : public AdsCondition {
public:
    bool CanShow() override;
};

class AdsCondition_NumberTimeOpenGame final : public AdsCondition {
public:
    bool CanShow() override;

    int minNumberTimeOpenGame = 2;
};

class AdsCondition_AfterSecondOpenGame final : public AdsCondition {
public:
    bool CanShow() override;

    // Unscaled seconds; fixed when the component starts.
    float startTime = 0.0f;

protected:
    void OnStart() override;
};

class AdsCondition_RemovedAdsForever final : public AdsCondition {
public:
    bool CanShow() override;
};

}  // namespace Nimbo::AdsSystem
