#pragma once
// ToastWhenShowRewardAdsFailed: tells the player when a rewarded ad could not be shown. From its start
// until it is destroyed it listens to the rewarded manager's OnAfterShow: a result of NoAdsServiceReady
// or Failed shows `message` as a toast (ToastMultiple), once per show request; Pending,
// NotEnoughCondition, Skipped and Finished show nothing. Without a facade at its start it listens to
// nothing. Main thread.
#include <string>

#include "engine/Component.h"
#include "framework/rx/RxFwd.h"

namespace Nimbo::AdsSystem {

class ToastWhenShowRewardAdsFailed final : public engine::Component {
public:
    std::string message = "Ads not available now, please try again later";

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    RxSystem::DisposablePtr subscription_;
};

}  // namespace Nimbo::AdsSystem
