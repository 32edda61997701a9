#pragma once
// GoogleInAppReviewRateService: the store's in-app review (the review SDK, sdk::review::StoreReview). Its
// state belongs to the engine run.
//
// PrepareForShowRate(): asks the store for a review ticket in a routine on the dispatcher, unless a request
// runs or a ticket became ready less than 180 s of real time ago (a ticket is reused that long). A request
// error logs "Request inapp review has error: <code name>" and leaves RequestError.
// ShowRate(): a token resolved when the review sheet has been shown: NoInfo on success (the store does not
// say whether or how the player rated), Error when the request or the launch failed (the state then goes
// back to None). The SDK's operations are polled once per frame, each within a bound of real time: a
// request unanswered after kRequestLimitSeconds logs "Request inapp review got no answer within 30 s" and
// leaves RequestError; a review sheet the store has not closed after kLaunchLimitSeconds logs
// "LaunchReviewFlow got no answer within 120 s" and ends Error (a late answer is ignored). Main thread
// only.
#include <memory>

#include "framework/rx/WaitToken.h"
#include "ui/rating/RateResultData.h"

namespace RateSystem {

class GoogleInAppReviewRateService final {
public:
    GoogleInAppReviewRateService() = delete;

    enum class State { None = 0, Requesting = 1, RequestError = 2, ReadyToLaunch = 3 };

    static constexpr float kTicketLifetimeSeconds = 180.0f;  // real time
    static constexpr float kRequestLimitSeconds = 30.0f;     // real time
    static constexpr float kLaunchLimitSeconds = 120.0f;     // real time: a player may be writing a review

    static State state();
    // Real seconds since start-up when the ticket became ready.
    static float lastTimeReadyToLaunch();

    static void PrepareForShowRate();
    static std::shared_ptr<WaitToken<RateResultData>> ShowRate();
};

}  // namespace RateSystem
