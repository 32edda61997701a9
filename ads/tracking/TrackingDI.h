#pragma once
// TrackingDI: the ad display counters of the analytics trackers, the 32-bit numbers of the save node
// "tracking" in the default save database (missing: 0). They count over the app's whole life and only grow,
// so each display milestone is reported once. Main thread only.
#include <cstdint>
#include <string_view>

namespace Nimbo::AnalyticsSystem {

class TrackingDI final {
public:
    TrackingDI() = delete;

    static constexpr std::string_view tracking_key = "tracking";
    static constexpr std::string_view interDisplayedCount_key = "inter_displayed_count";
    static constexpr std::string_view rewardedDisplayedCount_key = "rewarded_displayed_count";
    // Declared with the node; nothing counts it.
    static constexpr std::string_view startMixCount_key = "start_mix_count";

    static int32_t InterDisplayedCount();
    static void SetInterDisplayedCount(int32_t value);
    static int32_t RewardedDisplayedCount();
    static void SetRewardedDisplayedCount(int32_t value);
    static int32_t StartMixCount();
    static void SetStartMixCount(int32_t value);
};

}  // namespace Nimbo::AnalyticsSystem
