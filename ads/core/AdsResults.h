#pragma once
// The show and validate results of every format. A show returns a wait token of its format's show result;
// the phase event OnAfterValidate carries the validate result.
//
// - Null: no result (full-screen shows never produce it).
// - Pending: refused at once because a conflicting ad is on screen.
// - NotEnoughCondition: a show condition said no.
// - NoAdsServiceReady: no network had a ready ad; loads were started for the placements passed over.
// - Failed: the network failed to show the chosen ad.
// - Skipped, Finished: a full-screen ad was displayed and closed; only Finished earns a rewarded ad's
//   reward, and the networks' interstitials end Skipped.
// - Success: the ad was displayed.
// - SuccessButFailedOnShow: validation passed, but the network's show token had already failed.
#include <cstdint>
#include <string>

namespace Nimbo::AdsSystem {

enum class ShowInterstitialResult : int32_t {
    Null = -1,
    Pending = 0,
    NotEnoughCondition = 1,
    NoAdsServiceReady = 2,
    Failed = 3,
    Skipped = 4,
    Finished = 5
};
enum class ShowRewardedResult : int32_t {
    Null = -1,
    Pending = 0,
    NotEnoughCondition = 1,
    NoAdsServiceReady = 2,
    Failed = 3,
    Skipped = 4,
    Finished = 5
};
enum class ShowAppOpenResult : int32_t {
    Null = -1,
    Pending = 0,
    NotEnoughCondition = 1,
    NoAdsServiceReady = 2,
    Failed = 3,
    Success = 4
};
enum class ShowBannerResult : int32_t {
    Null = -1,
    Pending = 0,
    NotEnoughCondition = 1,
    NoAdsServiceReady = 2,
    Failed = 3,
    Success = 4
};
enum class ShowCollapsibleBannerResult : int32_t {
    Null = -1,
    Pending = 0,
    NotEnoughCondition = 1,
    NoAdsServiceReady = 2,
    Failed = 3,
    Success = 4
};
enum class ShowMRecResult : int32_t {
    Null = -1,
    Pending = 0,
    NotEnoughCondition = 1,
    NoAdsServiceReady = 2,
    Failed = 3,
    Success = 4
};
// No Pending: a native show never waits for another ad.
enum class ShowNativeResult : int32_t {
    Null = -1,
    NotEnoughCondition = 0,
    NoAdsServiceReady = 1,
    Failed = 2,
    Success = 3
};

enum class ValidateInterstitialResult : int32_t {
    Null = -1,
    Pending = 0,
    NotEnoughCondition = 1,
    NoAdsServiceReady = 2,
    Success = 3,
    SuccessButFailedOnShow = 4
};
enum class ValidateRewardedResult : int32_t {
    Null = -1,
    Pending = 0,
    NotEnoughCondition = 1,
    NoAdsServiceReady = 2,
    Success = 3,
    SuccessButFailedOnShow = 4
};
enum class ValidateAppOpenResult : int32_t {
    Null = -1,
    Pending = 0,
    NotEnoughCondition = 1,
    NoAdsServiceReady = 2,
    Success = 3,
    SuccessButFailedOnShow = 4
};
enum class ValidateBannerResult : int32_t {
    Null = -1,
    Pending = 0,
    NotEnoughCondition = 1,
    NoAdsServiceReady = 2,
    Success = 3
};
enum class ValidateCollapsibleBannerResult : int32_t {
    Null = -1,
    Pending = 0,
    NotEnoughCondition = 1,
    NoAdsServiceReady = 2,
    Success = 3
};
enum class ValidateMRecResult : int32_t {
    Null = -1,
    Pending = 0,
    NotEnoughCondition = 1,
    NoAdsServiceReady = 2,
    Success = 3
};
enum class ValidateNativeResult : int32_t {
    Null = -1,
    NotEnoughCondition = 0,
    NoAdsServiceReady = 1,
    Success = 2,
    SuccessButFailedOnShow = 3
};

// Value names for log texts; a value outside its list prints as its number.
std::string ToString(ShowInterstitialResult value);
std::string ToString(ShowRewardedResult value);
std::string ToString(ShowAppOpenResult value);
std::string ToString(ShowBannerResult value);
std::string ToString(ShowCollapsibleBannerResult value);
std::string ToString(ShowMRecResult value);
std::string ToString(ShowNativeResult value);

}  // namespace Nimbo::AdsSystem
