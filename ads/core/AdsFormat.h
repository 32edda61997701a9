#pragma once
// AdsFormat: the seven ad formats, and the name of each value for log texts (a value outside the list
// prints as its number).
#include <cstdint>
#include <string>

namespace Nimbo::AdsSystem {

enum class AdsFormat : int32_t {
    Banner = 0,
    Interstitial = 1,
    Rewarded = 2,
    Native = 3,
    AppOpen = 4,
    MRec = 5,
    CollapsibleBanner = 6,
};

std::string ToString(AdsFormat format);

}  // namespace Nimbo::AdsSystem
