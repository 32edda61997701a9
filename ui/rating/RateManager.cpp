/*
 * Runs rating flows as coroutines that share one busy flag and report through a token. A request
 * passes from RateManager::ShowRate to the installed RateFlow, whose default comes back to one of
 * the two starters. A starter raises the flag, launches its routine and returns the token, which
 * the routine resolves just before it lowers the flag.
 */
#include "ui/rating/RateManager.h"

#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Waits.h"
#include "framework/common/RunScope.h"
#include "framework/common/Seam.h"
#include "framework/rx/NimboRx.h"
#include "ui/rating/PopupLoadingRateManager.h"
#include "ui/rating/PopupRateManager.h"
#include "ui/rating/RateCrossPlatform.h"
#include "ui/rating/RateDI.h"
#include "ui/window/Window.h"

namespace RateSystem {
namespace {

using Token = std::shared_ptr<WaitToken<RateResultData>>;

bool& InProcess() {
    static Nimbo::PerRun<bool> inProcess;
    return inProcess.Get();
}

// The review of the store with the loading popup around it.
engine::Routine AwaitReview(Token& result) {
    PopupLoadingRateManager* loading = PopupLoadingRateManager::Instance();
    if (loading != nullptr) loading->Open();
    // Stored in the caller's variable before the wait, so the caller can read the result from it
    // once this routine ends.
    result = RateCrossPlatform::ShowRate();
    co_await result;
    // Looked up again because the popup may have gone while the review was pending.
    if (PopupLoadingRateManager* again = PopupLoadingRateManager::Instance()) again->Close();
}

engine::Routine WithPopup(Token token) {
    PopupRateManager* popup = PopupRateManager::OpenStatic();
    RateDI::IncreaseOpenCount();
    RateCrossPlatform::PrepareForShowRate();
    const engine::Ref<PopupRateManager> popupRef(popup);
    // A popup or window that no longer exists counts as closed, so the flow goes on instead of
    // waiting forever.
    engine::WaitUntil closing([&popupRef] {
        PopupRateManager* p = popupRef.Get();
        Nimbo::WindowSystem::Window* window = p != nullptr ? p->window.Get() : nullptr;
        return window == nullptr || window->IsClosingOrClosed();
    });
    co_await closing;
    const PopupRateManager* answered = popupRef.Get();
    const bool rated = answered != nullptr && answered->IsRated;
    const int stars = answered != nullptr ? answered->NumberStarRated : 0;
    // Pressing rate with 2 stars gives HasInfo, true, 2; touching 4 and closing without rating
    // gives HasInfo, false, 0, though 4 is still saved below.
    RateResultData result{RateResult::HasInfo, rated, rated ? stars : 0};
    if (rated && stars > 3) {
        Token review;
        co_await AwaitReview(review);
        const RateResultData& reviewed = review->Result();
        if (reviewed.HasStarRatedInfo()) {
            RateDI::SetStarRated(reviewed.starRated);
            result = reviewed;
        } else {
            RateDI::SetStarRated(stars);
        }
    } else {
        RateDI::SetStarRated(stars);
    }
    token->SetResult(result);
    InProcess() = false;
}

engine::Routine WithoutPopup(Token token) {
    Token review;
    co_await AwaitReview(review);
    const RateResultData reviewed = review->Result();
    // NoInfo counts as an opening too, but leaves the saved stars alone, since HasStarRatedInfo
    // needs HasInfo and a count above 0.
    if (reviewed.Result != RateResult::Error) RateDI::IncreaseOpenCount();
    if (reviewed.HasStarRatedInfo()) RateDI::SetStarRated(reviewed.starRated);
    token->SetResult(reviewed);
    InProcess() = false;
}

// Already resolved, so a caller refused by the busy flag can await it like any other token; the
// result looks the same as a flow that ended in Error.
Token Busy() {
    return WaitToken<RateResultData>::CreateHasResulted({RateResult::Error, false, 0});
}

}  // namespace

std::shared_ptr<WaitToken<RateResultData>> RateFlow::ShowRate(bool withPopupRateInGame) {
    return withPopupRateInGame ? RateManager::ShowRateWithPopupRateInGame()
                               : RateManager::ShowRateWithoutPopupRateInGame();
}

std::shared_ptr<WaitToken<RateResultData>> RateManager::ShowRate(bool withPopupRateInGame) {
    engine::Log::Info(withPopupRateInGame ? "RateManager: rating flow asked, with the in-game popup"
                                          : "RateManager: rating flow asked");
    return Nimbo::Seam<RateFlow>::Get().ShowRate(withPopupRateInGame);
}

std::shared_ptr<WaitToken<RateResultData>> RateManager::ShowRateWithPopupRateInGame() {
    if (InProcess()) return Busy();
    // Raised before the launch: if the routine finished inside RunRoutine, raising it afterwards
    // would leave it set with no flow running.
    InProcess() = true;
    auto token = std::make_shared<WaitToken<RateResultData>>();
    (void)Nimbo::RxSystem::NimboRx::RunRoutine(WithPopup(token));
    return token;
}

std::shared_ptr<WaitToken<RateResultData>> RateManager::ShowRateWithoutPopupRateInGame() {
    if (InProcess()) return Busy();
    InProcess() = true;
    auto token = std::make_shared<WaitToken<RateResultData>>();
    (void)Nimbo::RxSystem::NimboRx::RunRoutine(WithoutPopup(token));
    return token;
}

bool RateManager::isInRateProcess() {
    return InProcess();
}

}  // namespace RateSystem
