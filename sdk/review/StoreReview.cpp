/*
 * Answers review calls from scripted replies. Each call is reported, takes one reply from its
 * script and passes it to Deliver with a new operation. The callbacks there finish that operation;
 * its copies share one state, so the copy returned to the caller sees the outcome.
 */
#include "sdk/review/StoreReview.h"

#include <utility>

#include "engine/Engine.h"
#include "sdk/core/Answer.h"
#include "sdk/core/Calls.h"
#include "sdk/core/Settings.h"

namespace sdk::review {
namespace {

template <class T>
void Deliver(const Reply<T>& reply, ReviewOperation<T> operation) {
    Answer<T>(
        reply, [operation](const T& value) mutable { operation.Finish(ReviewError::NoError, value); },
        [operation](const SdkError& error) mutable {
            // Code 0 would read as NoError, so a failure without a code ends as Internal; code 2
            // ends as NoNetwork.
            operation.Finish(error.code == 0 ? ReviewError::Internal : static_cast<ReviewError>(error.code));
        },
        [operation]() mutable { operation.Finish(ReviewError::Canceled); });
}

}  // namespace

std::string_view Name(ReviewError error) {
    switch (error) {
        case ReviewError::NoError:
            return "NoError";
        case ReviewError::StoreMissing:
            return "StoreMissing";
        case ReviewError::NoNetwork:
            return "NoNetwork";
        case ReviewError::Canceled:
            return "Canceled";
        case ReviewError::RequestRefused:
            return "RequestRefused";
        case ReviewError::Internal:
            return "Internal";
    }
    return "Unknown";
}

StoreReview::StoreReview() : request_(Reply<ReviewTicket>::Ok({})), launch_(Reply<>::Ok()) {
    // Runs after the default replies are set, since ReadReply changes only the parts the settings
    // name.
    SettingsSection review("review");
    review.ReadReply("request", request_);
    review.ReadReply("launch", launch_);
    review.ReportUnknown();
}

StoreReview& StoreReview::Get() {
    return engine::Engine::Instance().GetSystem<StoreReview>();
}

ReviewOperation<ReviewTicket> StoreReview::RequestFlow() {
    Calls::Report("review", "RequestFlow");
    Reply<ReviewTicket> reply = request_.Take();
    // Id 0 means none was scripted: the first such ticket gets 1, the next 2. `reply` is a copy,
    // so the standing reply keeps its 0.
    if (reply.kind == ReplyKind::Value && reply.value.id == 0) reply.value.id = ++lastTicket_;
    ReviewOperation<ReviewTicket> operation;
    Deliver(reply, operation);
    return operation;
}

ReviewOperation<> StoreReview::LaunchFlow(const ReviewTicket& ticket) {
    Calls::Report("review", "LaunchFlow", {{"ticket", ticket.id}});
    ReviewOperation<> operation;
    Deliver(launch_.Take(), operation);
    return operation;
}

}  // namespace sdk::review
