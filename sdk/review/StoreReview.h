#pragma once
// StoreReview: the store's in-app review flow. RequestFlow() asks the store for a review ticket;
// LaunchFlow(ticket) shows the store's review sheet. Both return an operation the caller polls once per
// frame until IsDone(); Error() then says how it went (NoError on success). The store never tells
// whether or how the player rated.
//
// Answers come from RequestScript()/LaunchScript(): a value succeeds; an error ends the operation with
// Error() = the reply's code as a ReviewError; a cancel ends it with Canceled; a throw reply throws
// SdkException from the call. Settings ("review" section): "request" and "launch" replies (default:
// success at the next frame). Main thread only.
#include <cstdint>
#include <memory>
#include <string_view>
#include <variant>

#include "engine/EngineSystem.h"
#include "sdk/core/Script.h"

namespace sdk::review {

enum class ReviewError {
    NoError = 0,
    StoreMissing = 1,
    NoNetwork = 2,
    Canceled = 3,
    RequestRefused = 4,
    Internal = 5,
};
// "NoError", "StoreMissing", ...; "Unknown" for another value.
std::string_view Name(ReviewError error);

// The store's permission for one review sheet.
struct ReviewTicket {
    int64_t id = 0;
};

template <class T = std::monostate>
class ReviewOperation {
public:
    ReviewOperation() : state_(std::make_shared<State>()) {}

    bool IsDone() const { return state_->done; }
    ReviewError Error() const { return state_->error; }
    // The result of a done operation without error.
    const T& Result() const { return state_->result; }

    void Finish(ReviewError error, T result = {}) {
        state_->error = error;
        state_->result = std::move(result);
        state_->done = true;
    }

private:
    struct State {
        bool done = false;
        ReviewError error = ReviewError::NoError;
        T result{};
    };
    std::shared_ptr<State> state_;
};

class StoreReview final : public engine::EngineSystem {
public:
    StoreReview();

    // The current engine instance's (made on first use).
    static StoreReview& Get();

    ReviewOperation<ReviewTicket> RequestFlow();
    ReviewOperation<> LaunchFlow(const ReviewTicket& ticket);

    Script<ReviewTicket>& RequestScript() { return request_; }
    Script<>& LaunchScript() { return launch_; }

private:
    Script<ReviewTicket> request_;
    Script<> launch_;
    int64_t lastTicket_ = 0;
};

}  // namespace sdk::review
