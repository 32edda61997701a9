#pragma once
// RemoveAdsForeverChangedData: what AdsDI::onRemoveAdsForeverChanged carries.

namespace Nimbo::AdsSystem {

struct RemoveAdsForeverChangedData {
    bool removedAdsForever = false;
};

}  // namespace Nimbo::AdsSystem
