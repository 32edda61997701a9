#pragma once
// The life-cycle states of the ad cells (see FullScreenAdsCell.h and ViewAdsCell.h for the transitions).
// A view cell that is Hiding is loaded and off screen, ready to be shown.
#include <cstdint>

namespace Nimbo::AdsSystem {

enum class InterstitialAdsCellStatus : int32_t {
    Failed = -1,
    WaitToLoad = 0,
    Loading = 1,
    WaitToShow = 2,
    Showing = 3,
    ShowSuccess = 4
};
enum class AppOpenAdsCellStatus : int32_t {
    Failed = -1,
    WaitToLoad = 0,
    Loading = 1,
    WaitToShow = 2,
    Showing = 3,
    ShowSuccess = 4
};
enum class RewardedAdsCellStatus : int32_t {
    Failed = -1,
    WaitToLoad = 0,
    Loading = 1,
    WaitToShow = 2,
    Showing = 3,
    Skipped = 4,
    Finished = 5
};
enum class BannerAdsCellStatus : int32_t {
    Failed = -1,
    WaitToLoad = 0,
    Loading = 1,
    Hiding = 2,
    Showing = 3
};
enum class CollapsibleBannerAdsCellStatus : int32_t {
    Failed = -1,
    WaitToLoad = 0,
    Loading = 1,
    Hiding = 2,
    Showing = 3
};
enum class MRecAdsCellStatus : int32_t { Failed = -1, WaitToLoad = 0, Loading = 1, Hiding = 2, Showing = 3 };

}  // namespace Nimbo::AdsSystem
