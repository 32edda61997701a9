#pragma once
// UEHLibrary: the event names the game records in UEHistory. The coin and gem accounts record the plus_ and
// minus_ events with no parameter; the ad components record 1 per interstitial finished or skipped and per
// rewarded ad finished; analytics reads the totals of the two ad events.
#include <string_view>

namespace Nimbo::UserEventHistorySystem {

class UEHLibrary final {
public:
    UEHLibrary() = delete;

    static constexpr std::string_view plus_gem = "plus_gem";
    static constexpr std::string_view plus_coin = "plus_coin";
    static constexpr std::string_view minus_gem = "minus_gem";
    static constexpr std::string_view minus_coin = "minus_coin";
    static constexpr std::string_view online = "online";
    static constexpr std::string_view watch_rewarded_ads = "watch_rewarded_ads";
    static constexpr std::string_view watch_inter_ads = "watch_inter_ads";
    static constexpr std::string_view minus_energy = "minus_energy";
};

}  // namespace Nimbo::UserEventHistorySystem
