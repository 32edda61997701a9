#pragma once
// RewardedAdsCell: a full-screen cell (see FullScreenAdsCell.h) with the reward rule.
//
// SetEarnedReward() marks the reward earned while Showing (refused with an error line otherwise).
// SetAdsClosed() while Showing:
//   - reward already reported: Finished, then OnEarnedReward, then OnClosed;
//   - otherwise the cell stays Showing for 0.75 s of unscaled time (a reward reported meanwhile still
//     counts), then: Finished with OnEarnedReward and OnClosed when the reward came or when more than
//     30.75 s of real time passed since the show began (a network that never reports the reward of a long
//     watched ad); else Skipped with OnClosed alone.
#include "ads/cells/FullScreenAdsCell.h"

namespace Nimbo::AdsSystem {

class RewardedAdsCell : public FullScreenAdsCell<RewardedFormat> {
public:
    static constexpr float closeCheckDelaySeconds = 0.75f;
    static constexpr float rewardWithoutReportSeconds = 30.75f;

    void SetAdsClosed() override;
    // Network report (any thread).
    void SetEarnedReward();

    // Real time since start-up at which the show began.
    float timeStartShow = 0.0f;
    bool isEarnedRewarded = false;

protected:
    using FullScreenAdsCell::FullScreenAdsCell;

    void OnShowStarting() override;

    void EmitEvent_OnEarnedReward();
    void EmitEvent_OnClosed();

private:
    void CheckRewardAfterClose();
};

}  // namespace Nimbo::AdsSystem
