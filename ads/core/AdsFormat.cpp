/*
 * Turns ad formats and show results into names for log texts. Results whose enums share the same
 * numbering go through one of two templates that switch on the plain number, while the native
 * result has a switch of its own because its numbering differs.
 */
#include "ads/core/AdsFormat.h"

#include "ads/core/AdsResults.h"

namespace Nimbo::AdsSystem {

std::string ToString(AdsFormat format) {
    // No default case, so compilers that check enum switches can warn when a new format has no
    // name here.
    switch (format) {
        case AdsFormat::Banner:
            return "Banner";
        case AdsFormat::Interstitial:
            return "Interstitial";
        case AdsFormat::Rewarded:
            return "Rewarded";
        case AdsFormat::Native:
            return "Native";
        case AdsFormat::AppOpen:
            return "AppOpen";
        case AdsFormat::MRec:
            return "MRec";
        case AdsFormat::CollapsibleBanner:
            return "CollapsibleBanner";
    }
    return std::to_string(static_cast<int32_t>(format));
}

namespace {

// For interstitial and rewarded results. The cast accepts whatever enum it is given, so the
// numbering must match these cases; the compiler does not check it.
template <class E>
std::string FullScreenName(E value) {
    switch (static_cast<int32_t>(value)) {
        case -1:
            return "Null";
        case 0:
            return "Pending";
        case 1:
            return "NotEnoughCondition";
        case 2:
            return "NoAdsServiceReady";
        case 3:
            return "Failed";
        case 4:
            return "Skipped";
        case 5:
            return "Finished";
        default:
            return std::to_string(static_cast<int32_t>(value));
    }
}

// Same as FullScreenName up to 3, but 4 is Success and 5 has no name, so it prints "5".
template <class E>
std::string ViewName(E value) {
    switch (static_cast<int32_t>(value)) {
        case -1:
            return "Null";
        case 0:
            return "Pending";
        case 1:
            return "NotEnoughCondition";
        case 2:
            return "NoAdsServiceReady";
        case 3:
            return "Failed";
        case 4:
            return "Success";
        default:
            return std::to_string(static_cast<int32_t>(value));
    }
}

}  // namespace

std::string ToString(ShowInterstitialResult value) {
    return FullScreenName(value);
}
std::string ToString(ShowRewardedResult value) {
    return FullScreenName(value);
}
// An app-open result has no Skipped or Finished and puts Success at 4, so it takes the view names.
std::string ToString(ShowAppOpenResult value) {
    return ViewName(value);
}
std::string ToString(ShowBannerResult value) {
    return ViewName(value);
}
std::string ToString(ShowCollapsibleBannerResult value) {
    return ViewName(value);
}
std::string ToString(ShowMRecResult value) {
    return ViewName(value);
}
// Without Pending the values sit one lower: ViewName would print NotEnoughCondition (0) as
// "Pending" and Success (3) as "Failed".
std::string ToString(ShowNativeResult value) {
    switch (value) {
        case ShowNativeResult::Null:
            return "Null";
        case ShowNativeResult::NotEnoughCondition:
            return "NotEnoughCondition";
        case ShowNativeResult::NoAdsServiceReady:
            return "NoAdsServiceReady";
        case ShowNativeResult::Failed:
            return "Failed";
        case ShowNativeResult::Success:
            return "Success";
    }
    return std::to_string(static_cast<int32_t>(value));
}

}  // namespace Nimbo::AdsSystem
