/*
 * Gets a review ticket from the store and then shows the review sheet with it, as two routines
 * that share one state per engine run. The request routine moves that state from Requesting to
 * ReadyToLaunch or RequestError, and the show routine waits for it to leave Requesting before it
 * launches. Callers hold a token, which the show routine resolves on success and on each failure
 * it handles.
 */
#include "ui/rating/GoogleInAppReviewRateService.h"

#include <exception>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Waits.h"
#include "framework/common/RunScope.h"
#include "framework/rx/NimboRx.h"
#include "sdk/review/StoreReview.h"

namespace RateSystem {
namespace {

using sdk::review::ReviewError;
using sdk::review::StoreReview;

struct ReviewState {
    GoogleInAppReviewRateService::State state = GoogleInAppReviewRateService::State::None;
    // Compared with the clock only while the state is ReadyToLaunch, so the initial 0 never counts
    // as a ticket time.
    float lastTimeReadyToLaunch = 0.0f;
    std::optional<sdk::review::ReviewTicket> playReviewInfo;
};

ReviewState& Current() {
    static Nimbo::PerRun<ReviewState> state;
    return state.Get();
}

// Polls `operation` once per frame until it is done (true) or `limitSeconds` of real time have passed
// (false, with `silent` logged as an error): a store that never answers holds nothing up for good.
template <class Operation>
engine::Routine AwaitOperation(Operation& operation, float limitSeconds, std::string silent, bool& done) {
    // The operation and the done flag are references into the awaiting routine's frame, so that
    // routine has to stay suspended until this one ends.
    const double start = engine::Time::RealSinceStartAsDouble();
    while (!operation.IsDone()) {
        // Completion is tested first, so an operation that finishes in the same frame the limit
        // passes still counts as answered.
        if (engine::Time::RealSinceStartAsDouble() - start >= static_cast<double>(limitSeconds)) {
            engine::Log::Error(silent);
            done = false;
            co_return;
        }
        co_yield nullptr;
    }
    done = true;
}

// The cast drops any fraction: 30.0 gives "30 s".
std::string Within(float seconds) {
    return std::to_string(static_cast<int>(seconds)) + " s";
}

engine::Routine RequestRoutine() {
    // Declared outside the try block because the operation is polled and read long after the call
    // that creates it.
    std::optional<sdk::review::ReviewOperation<sdk::review::ReviewTicket>> request;
    try {
        request = StoreReview::Get().RequestFlow();
    } catch (...) {
        engine::Log::Exception(std::current_exception());
        Current().state = GoogleInAppReviewRateService::State::RequestError;
        co_return;
    }
    bool answered = false;
    co_await AwaitOperation(*request, GoogleInAppReviewRateService::kRequestLimitSeconds,
                            "Request inapp review got no answer within " +
                                Within(GoogleInAppReviewRateService::kRequestLimitSeconds),
                            answered);
    // Looked up after the wait, so no reference into the run's state is held across frames.
    ReviewState& after = Current();
    if (!answered) {
        after.state = GoogleInAppReviewRateService::State::RequestError;
        co_return;
    }
    if (request->Error() != ReviewError::NoError) {
        engine::Log::Info("Request inapp review has error: " + std::string(sdk::review::Name(request->Error())));
        after.state = GoogleInAppReviewRateService::State::RequestError;
        co_return;
    }
    // Ticket, time and state change with no suspension in between, so a waiting show never meets
    // ReadyToLaunch without its ticket.
    after.playReviewInfo = request->Result();
    after.lastTimeReadyToLaunch = engine::Time::RealSinceStart();
    after.state = GoogleInAppReviewRateService::State::ReadyToLaunch;
}

// Each early exit resolves the token before it returns; otherwise the caller would wait on it
// forever. The token is taken by value, which keeps it alive in this routine's frame even if the
// caller drops its copy.
engine::Routine ShowRoutine(std::shared_ptr<WaitToken<RateResultData>> token) {
    using State = GoogleInAppReviewRateService::State;
    engine::Log::Info("Start show Google InApp Review");
    GoogleInAppReviewRateService::PrepareForShowRate();
    // With a ticket that is still fresh the state is already ReadyToLaunch and there is nothing to
    // wait for.
    engine::WaitWhile requesting([] { return Current().state == State::Requesting; });
    co_await requesting;
    // A failed request arrives here as RequestError. Going back to None lets the next prepare ask
    // again, and the ticket test guards the dereference at the launch.
    if (Current().state != State::ReadyToLaunch || !Current().playReviewInfo) {
        Current().state = State::None;
        token->SetResult({RateResult::Error, false, 0});
        co_return;
    }
    std::optional<sdk::review::ReviewOperation<>> launch;
    try {
        launch = StoreReview::Get().LaunchFlow(*Current().playReviewInfo);
    } catch (...) {
        engine::Log::Exception(std::current_exception());
        Current().state = State::None;
        token->SetResult({RateResult::Error, false, 0});
        co_return;
    }
    bool answered = false;
    co_await AwaitOperation(*launch, GoogleInAppReviewRateService::kLaunchLimitSeconds,
                            "LaunchReviewFlow got no answer within " +
                                Within(GoogleInAppReviewRateService::kLaunchLimitSeconds),
                            answered);
    if (!answered) {
        Current().state = State::None;
        token->SetResult({RateResult::Error, false, 0});
        co_return;
    }
    if (launch->Error() != ReviewError::NoError) {
        engine::Log::Info("LaunchReviewFlow has error: " + std::string(sdk::review::Name(launch->Error())));
        Current().state = State::None;
        token->SetResult({RateResult::Error, false, 0});
        co_return;
    }
    token->SetResult({RateResult::NoInfo, false, 0});
    engine::Log::Info("End show Google InApp Review success");
}

}  // namespace

GoogleInAppReviewRateService::State GoogleInAppReviewRateService::state() {
    return Current().state;
}

float GoogleInAppReviewRateService::lastTimeReadyToLaunch() {
    return Current().lastTimeReadyToLaunch;
}

void GoogleInAppReviewRateService::PrepareForShowRate() {
    const ReviewState& review = Current();
    if (review.state == State::Requesting) return;
    // A ticket that became ready at 100 s is still reused at 279 s; at 280 s the difference is
    // 180, no longer below the limit, and a new one is requested.
    if (review.state == State::ReadyToLaunch &&
        engine::Time::RealSinceStart() - review.lastTimeReadyToLaunch < kTicketLifetimeSeconds)
        return;
    // Requesting from the call on, so a show that follows at once waits for this request.
    Current().state = State::Requesting;
    (void)Nimbo::RxSystem::NimboRx::RunRoutine(RequestRoutine());
}

std::shared_ptr<WaitToken<RateResultData>> GoogleInAppReviewRateService::ShowRate() {
    auto token = std::make_shared<WaitToken<RateResultData>>();
    (void)Nimbo::RxSystem::NimboRx::RunRoutine(ShowRoutine(token));
    // Usually still pending at this point; the show routine holds the same token and fills in the
    // result later.
    return token;
}

}  // namespace RateSystem
