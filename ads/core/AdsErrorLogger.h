#pragma once
// AdsErrorLogger: the one reporting point of the not-supported placement services. It records nothing
// and shows nothing: a network that does not serve a format answers empty, false or Failed in silence.
#include <string_view>

#include "ads/core/AdsFormat.h"

namespace Nimbo::AdsSystem {

class AdsErrorLogger final {
public:
    AdsErrorLogger() = delete;

    static void NotSupportAdsFormat(std::string_view adsServiceId, AdsFormat adsFormat);

    // Raised by the view services around their bulk reads; NotSupportAdsFormat does not look at it.
    static inline bool stopLogNotSupportAds = false;
};

}  // namespace Nimbo::AdsSystem
