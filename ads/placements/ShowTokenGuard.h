#pragma once
// ShowTokenGuard: lives in a show routine's frame and ends the show's token with a fallback result when
// the routine is torn down before it finished the token itself (its object deactivated or destroyed), so
// no caller and no format manager waits for ever on a show that can no longer end. `onAbort` runs first
// (the service forgets the ad it can no longer follow).
#include <functional>
#include <memory>
#include <utility>

#include "framework/rx/WaitToken.h"

namespace Nimbo::AdsSystem::detail {

template <class Result>
class ShowTokenGuard {
public:
    ShowTokenGuard(std::shared_ptr<WaitToken<Result>> token, Result fallback,
                   std::function<void()> onAbort = {})
        : token_(std::move(token)), fallback_(fallback), onAbort_(std::move(onAbort)) {}
    ~ShowTokenGuard() {
        if (!token_ || token_->IsFinished()) return;
        if (onAbort_) onAbort_();
        token_->SetResult(fallback_);
    }
    ShowTokenGuard(const ShowTokenGuard&) = delete;
    ShowTokenGuard& operator=(const ShowTokenGuard&) = delete;

    void Finish(Result result) {
        if (token_ && !token_->IsFinished()) token_->SetResult(result);
    }

private:
    std::shared_ptr<WaitToken<Result>> token_;
    Result fallback_;
    std::function<void()> onAbort_;
};

}  // namespace Nimbo::AdsSystem::detail
