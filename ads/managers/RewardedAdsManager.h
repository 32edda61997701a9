#pragma once
// RewardedAdsManager: the rewarded format's show process (FullScreenAdsManager.h). Callers grant the
// reward only when the show's result is Finished.
#include "ads/managers/FullScreenAdsManager.h"

namespace Nimbo::AdsSystem {

class RewardedAdsManager final : public FullScreenAdsManager<RewardedFormat> {};

}  // namespace Nimbo::AdsSystem
