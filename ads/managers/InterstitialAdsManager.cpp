/*
 * Adds a delayed start to the interstitial show. The overloads fill in the missing name, delay or
 * parameters and end in the ShowDelay that takes all three, which shows at once, refuses, or
 * starts DelayShowRoutine. The routine holds IsShowing during the wait, then hands over to the
 * ordinary Show and copies its result into the token the caller already has. Checks therefore run
 * twice, before and after the wait, and the second run decides.
 */
#include "ads/managers/InterstitialAdsManager.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "ads/AdsManager.h"
#include "ads/core/ParametersWhereReason.h"
#include "engine/Waits.h"
#include "framework/rx/NimboRx.h"

namespace Nimbo::AdsSystem {

using Core::ParametersWhereReason;

auto InterstitialAdsManager::ShowDelay() -> ShowToken {
    // The default is read at call time, so a changed defaultShowDelayDuration applies from the
    // next request.
    return ShowDelay(std::string_view{}, defaultShowDelayDuration, AdsParametersPtr{});
}
auto InterstitialAdsManager::ShowDelay(std::string_view placementName) -> ShowToken {
    return ShowDelay(placementName, defaultShowDelayDuration, AdsParametersPtr{});
}
auto InterstitialAdsManager::ShowDelay(AdsParametersPtr parameters) -> ShowToken {
    return ShowDelay(std::string_view{}, defaultShowDelayDuration, std::move(parameters));
}
auto InterstitialAdsManager::ShowDelay(std::string_view where, std::string_view reason) -> ShowToken {
    return ShowDelay(std::string_view{}, defaultShowDelayDuration,
                     ParametersWhereReason::CreateOrNull(where, reason));
}
auto InterstitialAdsManager::ShowDelay(std::string_view placementName, AdsParametersPtr parameters)
    -> ShowToken {
    return ShowDelay(placementName, defaultShowDelayDuration, std::move(parameters));
}
auto InterstitialAdsManager::ShowDelay(std::string_view placementName, std::string_view where,
                                       std::string_view reason) -> ShowToken {
    return ShowDelay(placementName, defaultShowDelayDuration,
                     ParametersWhereReason::CreateOrNull(where, reason));
}
auto InterstitialAdsManager::ShowDelay(float delayDuration) -> ShowToken {
    return ShowDelay(std::string_view{}, delayDuration, AdsParametersPtr{});
}
auto InterstitialAdsManager::ShowDelay(std::string_view placementName, float delayDuration) -> ShowToken {
    return ShowDelay(placementName, delayDuration, AdsParametersPtr{});
}
auto InterstitialAdsManager::ShowDelay(float delayDuration, AdsParametersPtr parameters) -> ShowToken {
    return ShowDelay(std::string_view{}, delayDuration, std::move(parameters));
}
auto InterstitialAdsManager::ShowDelay(float delayDuration, std::string_view where, std::string_view reason)
    -> ShowToken {
    return ShowDelay(std::string_view{}, delayDuration, ParametersWhereReason::CreateOrNull(where, reason));
}
auto InterstitialAdsManager::ShowDelay(std::string_view placementName, float delayDuration,
                                       std::string_view where, std::string_view reason) -> ShowToken {
    return ShowDelay(placementName, delayDuration, ParametersWhereReason::CreateOrNull(where, reason));
}

auto InterstitialAdsManager::ShowDelay(std::string_view placementName, float delayDuration,
                                       AdsParametersPtr parameters) -> ShowToken {
    // A delay of 0 or -1 takes this path, with the validate and show events of a plain Show; 0.5
    // goes on to the wait.
    if (delayDuration < 0.0f || std::fabs(delayDuration) <= std::numeric_limits<float>::epsilon())
        return Show(placementName, std::move(parameters));
    if (const std::optional<ShowResult> refused = PreCheck(placementName))
        return WaitToken<ShowResult>::CreateHasResulted(*refused);
    // Shared by the caller and the routine, which must finish it on each path or the caller waits
    // forever.
    auto token = std::make_shared<WaitToken<ShowResult>>();
    (void)RxSystem::NimboRx::RunRoutine(DelayShowRoutine(AdsManager, std::string(placementName),
                                                         delayDuration, std::move(parameters), token));
    return token;
}

// Static and given its arguments by value: the coroutine frame owns them across the wait, when the
// caller's string view and the manager itself may be gone.
engine::Routine InterstitialAdsManager::DelayShowRoutine(engine::Ref<Nimbo::AdsSystem::AdsManager> owner,
                                                         std::string placementName, float delayDuration,
                                                         AdsParametersPtr parameters, ShowToken token) {
    // The facade owns the manager; it is looked up again after every wait.
    const auto manager = [&owner]() -> InterstitialAdsManager* {
        Nimbo::AdsSystem::AdsManager* facade = owner.Get();
        return facade != nullptr ? &facade->interstitial : nullptr;
    };
    if (InterstitialAdsManager* self = manager()) {
        // Set before the event, so a subscriber that requests a full-screen show gets Pending.
        self->IsShowing = true;
        self->PhaseEvents.OnStartDelayShow->Emit(OnStartDelayShowInterstitialData(delayDuration, parameters));
    }
    co_await engine::WaitRealSeconds{delayDuration};
    // The pointer from before the wait is not reused, because the facade may have been destroyed
    // in the meantime.
    InterstitialAdsManager* self = manager();
    if (self == nullptr) {
        token->SetResult(ShowResult::Failed);
        co_return;
    }
    self->PhaseEvents.OnEndDelayShow->Emit(OnEndDelayShowInterstitialData(delayDuration, parameters));
    // Must come before Show, whose own guard would otherwise answer Pending to this very request.
    // OnEndDelayShow is emitted while the flag is still set, so its subscribers cannot slip in
    // another show first.
    self->IsShowing = false;
    ShowToken shown = self->Show(placementName, parameters);
    // Show may still refuse, for example with NoAdsServiceReady when the placement is no longer
    // ready, and returns a token that is already finished. This step relies on OnFinish running
    // for such a token too.
    shown->OnFinish([token](const ShowToken& finished) {
        token->SetResult(finished->HasResulted() ? finished->Result() : ShowResult::Failed);
    });
}

}  // namespace Nimbo::AdsSystem
