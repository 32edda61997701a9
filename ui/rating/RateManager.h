#pragma once
// RateManager: asks the player for a store rating, one flow at a time. Main thread only.
//
// ShowRate(true), the flow with the star popup, as a routine on the dispatcher:
//   1. while a flow runs: a token already resolved with Error, nothing else;
//   2. the star popup opens ("popup rate"), "openCount" + 1, the store's review ticket is prepared;
//   3. when the popup starts closing, its answer: HasInfo, rated or not, the stars when rated (else 0);
//   4. rated 4 or 5: the loading popup around the store's review; "starRated" = the review's stars when it
//      gave some (then its result is the flow's), else the popup's;
//   5. otherwise "starRated" = the stars touched (also when closed without rating), the popup's answer.
// ShowRate(false): the store's review straight away (loading popup around it), "openCount" + 1 unless it
// ended Error, "starRated" from the review when it has stars.
//
// Each request is logged and handed to the run's RateFlow (Nimbo::Seam<RateFlow>), whose default runs the
// flows above; tests install a recording one.
#include <memory>

#include "framework/rx/WaitToken.h"
#include "ui/rating/RateResultData.h"

namespace RateSystem {

class RateFlow {
public:
    virtual ~RateFlow() = default;
    virtual std::shared_ptr<WaitToken<RateResultData>> ShowRate(bool withPopupRateInGame);
};

class RateManager final {
public:
    RateManager() = delete;

    static std::shared_ptr<WaitToken<RateResultData>> ShowRate(bool withPopupRateInGame);
    static std::shared_ptr<WaitToken<RateResultData>> ShowRateWithPopupRateInGame();
    static std::shared_ptr<WaitToken<RateResultData>> ShowRateWithoutPopupRateInGame();
    // True while a flow runs.
    static bool isInRateProcess();
};

}  // namespace RateSystem
