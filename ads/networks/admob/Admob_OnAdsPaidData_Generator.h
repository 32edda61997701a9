#pragma once
// The paid-impression record of the first network (service "admob", platform "Admob"): the revenue in
// whole currency units (micros / 1,000,000), the currency as the SDK gives it, the format's label
// ("INTER" for interstitials, else the format's name in capitals), the ad unit, and the ad source read
// from the response's mediation adapter class name (the text after the last dot, without "Adapter").
// The placement fields stay empty. Pure functions.
#include <string>
#include <string_view>

#include "ads/core/AdsFormat.h"
#include "ads/core/OnAdsPaidData.h"
#include "sdk/adnet_a/Network.h"

namespace Nimbo::AdsSystem::AdsServices::Admob {

class Admob_OnAdsPaidData_Generator final {
public:
    Admob_OnAdsPaidData_Generator() = delete;

    static OnAdsPaidData Generate(AdsFormat format, std::string_view adUnit,
                                  const sdk::adnet_a::AdValue& adValue,
                                  const sdk::adnet_a::ResponseInfo& responseInfo);
    static std::string AdsFormatToString(AdsFormat format);
    static std::string GetAdSourceNameFromAdapterClassName(std::string_view adapterClassName);
};

}  // namespace Nimbo::AdsSystem::AdsServices::Admob
