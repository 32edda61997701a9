#pragma once
// AppOpenAdsManager: the app-open format's show process (FullScreenAdsManager.h).
#include "ads/managers/FullScreenAdsManager.h"

namespace Nimbo::AdsSystem {

class AppOpenAdsManager final : public FullScreenAdsManager<AppOpenFormat> {};

}  // namespace Nimbo::AdsSystem
