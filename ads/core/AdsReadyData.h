#pragma once
// AdsReadyData: the ad a selection picked: its network and placement name.
#include <string>
#include <utility>

#include "engine/Ref.h"

namespace Nimbo::AdsSystem {

class AdsService;

struct AdsReadyData {
    AdsReadyData() = default;
    AdsReadyData(engine::Ref<AdsService> service, std::string name)
        : adsService(service), placementName(std::move(name)) {}

    // The network's ServiceId; empty when the network is gone.
    std::string AdsServiceId() const;

    engine::Ref<AdsService> adsService;
    std::string placementName;
};

}  // namespace Nimbo::AdsSystem
