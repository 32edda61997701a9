#pragma once
// OnAdsPaidData: the revenue of one paid impression, filled by a network adapter when its SDK reports
// it and emitted on AdsManager::Events().OnAdsPaid. The fake network reports none.
#include <string>

namespace Nimbo::AdsSystem {

struct OnAdsPaidData {
    std::string adsServiceId;      // "admob", "applovin"
    std::string adsServiceName;    // display name, sent to analytics as the ad platform
    std::string adsPlacementName;  // no network fills it
    std::string adsPlacementKey;   // no network fills it
    std::string adsNetworkName;    // the ad source that served the impression
    std::string adsUnitId;
    std::string adsFormat;  // the adapter's own label
    double revenue = 0.0;   // whole currency units, not micros
    std::string currency;   // ISO code of revenue
};

}  // namespace Nimbo::AdsSystem
