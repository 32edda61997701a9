#pragma once
// RecordTotalAdsWatched: counts the ads watched per day into the user-event history: an interstitial that
// ended Skipped or Finished adds 1 to "watch_inter_ads", a rewarded ad that ended Finished adds 1 to
// "watch_rewarded_ads". Listens from its start until it is destroyed. Main thread.
#include <vector>

#include "engine/Component.h"
#include "framework/rx/RxFwd.h"

namespace Nimbo::AdsSystem {

class RecordTotalAdsWatched final : public engine::Component {
protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    std::vector<RxSystem::DisposablePtr> subscriptions_;
};

}  // namespace Nimbo::AdsSystem
