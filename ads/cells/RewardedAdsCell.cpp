/*
 * Decides how a rewarded show ends when the close may be reported before the reward. The start
 * time and the reward flag are gathered during the show; SetAdsClosed finishes at once if the flag
 * is set, otherwise it leaves the decision to a delayed CheckRewardAfterClose.
 */
#include "ads/cells/RewardedAdsCell.h"

#include <memory>

#include "engine/Time.h"
#include "framework/rx/NimboRx.h"

namespace Nimbo::AdsSystem {

void RewardedAdsCell::OnShowStarting() {
    timeStartShow = engine::Time::RealSinceStart();
}

void RewardedAdsCell::SetEarnedReward() {
    if (IsOffMainThread()) {
        PostReport<RewardedAdsCell>([](RewardedAdsCell& cell) { cell.SetEarnedReward(); });
        return;
    }
    if (!IsStatus(Status::Showing)) {
        LogError(RefusalText("cannot SetEarnedReward because AdsStatus is not Showing"));
        return;
    }
    isEarnedRewarded = true;
}

void RewardedAdsCell::SetAdsClosed() {
    if (IsOffMainThread()) {
        PostReport<RewardedAdsCell>([](RewardedAdsCell& cell) { cell.SetAdsClosed(); });
        return;
    }
    if (!IsStatus(Status::Showing)) {
        LogError(RefusalText("cannot SetAdsClosed because AdsStatus is not Showing"));
        return;
    }
    if (isEarnedRewarded) {
        SetAdsStatus(Status::Finished);
        EmitEvent_OnEarnedReward();
        EmitEvent_OnClosed();
        return;
    }
    // The delayed action owns a shared pointer, so the cell outlives the wait even if its service
    // drops it.
    auto self = std::static_pointer_cast<RewardedAdsCell>(shared_from_this());
    RxSystem::NimboRx::RunActionDelayUnscaledTime([self] { self->CheckRewardAfterClose(); },
                                                  closeCheckDelaySeconds);
}

void RewardedAdsCell::CheckRewardAfterClose() {
    // A second close during the delay queues a second check, which stops here once the first has
    // settled the status.
    if (!IsStatus(Status::Showing)) return;
    // The elapsed time includes the close delay: without a report, 30.5 s at this point gives
    // Skipped and 31 s gives Finished.
    if (isEarnedRewarded || engine::Time::RealSinceStart() - timeStartShow > rewardWithoutReportSeconds) {
        SetAdsStatus(Status::Finished);
        EmitEvent_OnEarnedReward();
        EmitEvent_OnClosed();
    } else {
        SetAdsStatus(Status::Skipped);
        EmitEvent_OnClosed();
    }
}

void RewardedAdsCell::EmitEvent_OnEarnedReward() {
    EmitEvent(&RewardedEvents::OnEarnedReward);
}
void RewardedAdsCell::EmitEvent_OnClosed() {
    EmitEvent(&RewardedEvents::OnClosed);
}

}  // namespace Nimbo::AdsSystem
