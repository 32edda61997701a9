/*
 * Takes a full-screen ad request from its checks to the reload after it, with one template body
 * for interstitial, rewarded and app-open. The Show overloads meet in the one that takes a
 * placement name and parameters; it runs the guard, the conditions and the selection, then hands
 * the chosen placement to the network. The token the caller gets also drives OnShowEnded, so
 * IsShowing stays set from the hand-over until that token finishes. PreCheck repeats the three
 * checks without events. The end callback can outlive the manager, so it tests the facade before
 * it touches a member.
 */
#include "ads/managers/FullScreenAdsManager.h"

#include <string>
#include <utility>

#include "ads/AdsManager.h"
#include "ads/AdsService.h"
#include "ads/core/AdsText.h"
#include "ads/core/AdsUtility.h"
#include "ads/core/ParametersWhereReason.h"
#include "ads/core/SilenceWatch.h"
#include "engine/Concat.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/rx/NimboRx.h"
#include "framework/rx/SubscribeExtension.h"

namespace Nimbo::AdsSystem {

namespace {

// The live networks in priority order.
std::vector<AdsService*> Networks() {
    // A list built anew for each call, so a network call that changes the registered list does not
    // disturb the walk. Null entries are dropped here, which is why the loops below use the
    // pointers untested.
    std::vector<AdsService*> networks;
    for (const engine::Ref<AdsService>& entry : AdsManager::ListAdsService())
        if (AdsService* service = entry.Get()) networks.push_back(service);
    return networks;
}

// Decides whether the success timestamps are written; a rewarded ad that was skipped still counts
// as displayed. The branch is chosen at compile time because the formats' result enums have
// different members, and the branch not taken is never instantiated.
template <class F>
bool IsDisplayed(typename F::ShowResult result) {
    if constexpr (std::is_same_v<F, AppOpenFormat>) {
        return result == F::ShowResult::Success;
    } else {
        return result == F::ShowResult::Skipped || result == F::ShowResult::Finished;
    }
}

}  // namespace

// ---- overloads ----

template <class F>
auto FullScreenAdsManager<F>::Show() -> ShowToken {
    // The selection reads an empty name as "any placement".
    return Show(std::string_view{}, AdsParametersPtr{});
}
template <class F>
auto FullScreenAdsManager<F>::Show(std::string_view placementName) -> ShowToken {
    return Show(placementName, AdsParametersPtr{});
}
template <class F>
auto FullScreenAdsManager<F>::Show(AdsParametersPtr parameters) -> ShowToken {
    return Show(std::string_view{}, std::move(parameters));
}
template <class F>
auto FullScreenAdsManager<F>::Show(std::string_view where, std::string_view reason) -> ShowToken {
    // Two strings are taken as where and reason, not as a placement name; to give a name as well,
    // use the overload with three strings.
    return Show(std::string_view{}, Core::ParametersWhereReason::CreateOrNull(where, reason));
}
template <class F>
auto FullScreenAdsManager<F>::Show(std::string_view placementName, std::string_view where,
                                   std::string_view reason) -> ShowToken {
    return Show(placementName, Core::ParametersWhereReason::CreateOrNull(where, reason));
}

// ---- show process ----

template <class F>
void FullScreenAdsManager<F>::EmitValidate(ValidateResult result, const std::string& serviceId,
                                           const std::string& placementName,
                                           const AdsParametersPtr& parameters) {
    using Data =
        typename detail::SubjectPayload<std::remove_cvref_t<decltype(PhaseEvents.OnAfterValidate)>>::Type;
    // The payload type is read off the subject, so this body fits each format as long as its event
    // struct takes these four arguments in this order.
    PhaseEvents.OnAfterValidate->Emit(Data(result, serviceId, placementName, parameters));
}

template <class F>
void FullScreenAdsManager<F>::EmitShow(ShowResult result, const std::string& serviceId,
                                       const std::string& placementName, const AdsParametersPtr& parameters) {
    using Data =
        typename detail::SubjectPayload<std::remove_cvref_t<decltype(PhaseEvents.OnAfterShow)>>::Type;
    PhaseEvents.OnAfterShow->Emit(Data(result, serviceId, placementName, parameters));
}

template <class F>
auto FullScreenAdsManager<F>::Show(std::string_view placementName, AdsParametersPtr parameters) -> ShowToken {
    // Ends a request before any network is involved. It writes neither IsShowing nor the
    // timestamps, so a refused request leaves the state of a running show alone.
    const auto refuse = [&](ShowResult result, ValidateResult validate) {
        EmitValidate(validate, {}, {}, parameters);
        EmitShow(result, {}, {}, parameters);
        return WaitToken<ShowResult>::CreateHasResulted(result);
    };
    // Comes first so that a request made during a show neither runs condition code nor starts
    // loads.
    if (AdsManager::IsShowingAnyFullScreenAds()) {
        engine::Log::Info("Another ads is showing");
        return refuse(ShowResult::Pending, ValidateResult::Pending);
    }
    if (!IsEnoughConditionShow()) {
        engine::Log::Info(engine::Concat({"Not enough condition to show ", F::word}));
        return refuse(ShowResult::NotEnoughCondition, ValidateResult::NotEnoughCondition);
    }
    const std::optional<AdsReadyData> selected = SelectAdsReadyOrLoadIfNot(placementName);
    // A selection can name a network whose object is gone; the null pointer then ends the request
    // as if nothing were ready.
    AdsService* network = selected ? selected->adsService.Get() : nullptr;
    if (network == nullptr) {
        engine::Log::Info("No ads ready");
        return refuse(ShowResult::NoAdsServiceReady, ValidateResult::NoAdsServiceReady);
    }

    // Set before the network is called, so that a full-screen request made from inside that call
    // is already refused as Pending.
    IsShowing = true;
    LastRealTimeStartShow = AdsManager::CurrentRealTime();
    LastUnscaledAppTimeStartShow = AdsManager::CurrentUnscaledAppTime();
    LastFrameStartShow = static_cast<float>(AdsManager::CurrentFrame());
    // The network may go away while its ad is up. The end step therefore keeps a reference that it
    // tests again, and the id and name are copied out for later use.
    const engine::Ref<AdsService> service = network;
    const std::string serviceId = network->ServiceId();
    const std::string chosenName = selected->placementName;
    ShowToken shown = F::ServiceOf(*network).Show(chosenName, parameters);
    // A network that returns no token counts as a failed show, and the code below can use the
    // token without null tests.
    if (!shown) shown = WaitToken<ShowResult>::CreateHasResulted(ShowResult::Failed);

    // Only a failure known by now changes the validate event. A token already Failed gives
    // SuccessButFailedOnShow and then OnAfterShow(Failed); one that fails two seconds later gives
    // Success now and OnAfterShow(Failed) then.
    const bool failedAlready = shown->HasResulted() && shown->Result() == ShowResult::Failed;
    EmitValidate(failedAlready ? ValidateResult::SuccessButFailedOnShow : ValidateResult::Success, serviceId,
                 chosenName, parameters);

    // The caller's token ends with the network's answer, or Failed when the network stays silent until
    // the limit; an answer after that is ignored.
    ShowToken token = shown;
    // An unfinished show needs a second token because two sides may end it, the network's callback
    // and the silence routine, and whichever is first decides the result.
    if (!shown->IsFinished()) {
        token = std::make_shared<WaitToken<ShowResult>>();
        shown->OnFinish([token](const ShowToken& answered) {
            if (token->IsFinished()) return;
            // A token can finish without holding a result; mapping that to Failed gives the caller
            // a result in either case.
            token->SetResult(answered->HasResulted() ? answered->Result() : ShowResult::Failed);
        });
        // Subscribed once, at the first show still open at this point, and kept for later ones.
        // The raw this in the callback relies on the destructor disposing the subscription.
        if (!displayWatch_) {
            displayWatch_ = RxSystem::SubscribeExtension::Subscribe(
                Events.OnDisplayed, [this](const auto&) { NotifyShowOnScreen(); });
        }
        // A new flag for each open show, so a display report for this ad cannot mark the flag
        // given to an earlier show's silence routine.
        showOnScreen_ = std::make_shared<bool>(false);
        (void)RxSystem::NimboRx::RunRoutine(EndIfSilent(
            token, showOnScreen_, AdsConst::silentShowLimitSeconds, ShowResult::Failed,
            engine::Concat({"AdsManager: ", serviceId, " said nothing of the ", F::word, " ad it was handed for ",
                            std::to_string(static_cast<int>(AdsConst::silentShowLimitSeconds)),
                            " s; the show ends Failed"})));
    }

    // The end step reaches this manager through its facade, which may be gone by the time the show ends.
    const engine::Ref<Nimbo::AdsSystem::AdsManager> owner = AdsManager;
    token->OnFinish([this, owner, service, chosenName, parameters](const ShowToken& finished) {
        // With the facade gone, this may be gone too, so nothing of the manager is touched and no
        // event is sent.
        if (owner == nullptr) return;
        showOnScreen_.reset();
        const ShowResult result = finished->HasResulted() ? finished->Result() : ShowResult::Failed;
        OnShowEnded(service, chosenName, parameters, result);
    });
    return token;
}

// Closes a show in a fixed order: timestamps, IsShowing cleared, then OnAfterShow. A listener thus
// reads the final times and can start the next full-screen show from its handler.
template <class F>
void FullScreenAdsManager<F>::OnShowEnded(const engine::Ref<AdsService>& service,
                                          const std::string& placementName,
                                          const AdsParametersPtr& parameters, ShowResult result) {
    LastRealTimeEndShow = AdsManager::CurrentRealTime();
    LastUnscaledTimeEndShow = AdsManager::CurrentUnscaledAppTime();
    LastFrameEndShow = static_cast<float>(AdsManager::CurrentFrame());
    // The success values copy the end values just written. After a show that was not displayed,
    // the end times move on while the success times keep those of the last displayed ad.
    if (IsDisplayed<F>(result)) {
        LastRealTimeEndShowSuccess = LastRealTimeEndShow;
        LastUnscaledTimeEndShowSuccess = LastUnscaledTimeEndShow;
        LastFrameEndShowSuccess = LastFrameEndShow;
    }
    IsShowing = false;
    // If the network is gone the event still goes out, with an empty service id and the placement
    // name kept.
    const AdsService* network = service.Get();
    EmitShow(result, network != nullptr ? network->ServiceId() : std::string(), placementName, parameters);
    if (engine::Engine::Instance().IsTearingDown()) return;
    // The delayed step captures the reference and the name but not this, so it does not depend on
    // the manager. Network and readiness are tested when it runs, since both may have changed
    // during the delay.
    AdsUtility::CallDelay_LoadsAdsAfterShow(AdsConst::delayTimeLoadAfterEndShow, [service, placementName] {
        AdsService* loader = service.Get();
        if (loader == nullptr) return;
        auto& sub = F::ServiceOf(*loader);
        if (!sub.IsReady(placementName)) sub.Load(placementName);
    });
}

// An empty optional means "go ahead". The ad found is not kept: the selection runs for its answer
// and for the loads it starts, and a later Show selects again.
template <class F>
auto FullScreenAdsManager<F>::PreCheck(std::string_view placementName) -> std::optional<ShowResult> {
    if (AdsManager::IsShowingAnyFullScreenAds()) {
        engine::Log::Info("Another ads is showing");
        return ShowResult::Pending;
    }
    if (!IsEnoughConditionShow()) {
        engine::Log::Info(engine::Concat({"Not enough condition to show ", F::word}));
        return ShowResult::NotEnoughCondition;
    }
    if (!SelectAdsReadyOrLoadIfNot(placementName)) {
        engine::Log::Info("No ads ready");
        return ShowResult::NoAdsServiceReady;
    }
    return std::nullopt;
}

// ---- queries ----

template <class F>
bool FullScreenAdsManager<F>::IsReady(std::string_view placementName) {
    for (AdsService* network : Networks())
        if (F::ServiceOf(*network).IsReady(placementName)) return true;
    return false;
}

template <class F>
bool FullScreenAdsManager<F>::IsAnyReady() {
    for (AdsService* network : Networks())
        if (F::ServiceOf(*network).IsAnyReady()) return true;
    return false;
}

template <class F>
void FullScreenAdsManager<F>::Load(std::string_view placementName) {
    // Unlike the selection, this does not stop at a ready network, nor does it test whether a
    // network lists the name.
    for (AdsService* network : Networks()) {
        auto& sub = F::ServiceOf(*network);
        if (!sub.IsReady(placementName)) sub.Load(placementName);
    }
}

template <class F>
void FullScreenAdsManager<F>::LoadAllPlacementNotReady() {
    for (AdsService* network : Networks()) F::ServiceOf(*network).LoadAllPlacementNotReady();
}

template <class F>
bool FullScreenAdsManager<F>::IsEnoughConditionShow() {
    // Walks a copy, so a condition that changes listCondition from inside CanShow does not
    // invalidate the loop.
    for (const engine::Ref<AdsCondition>& entry : std::vector<engine::Ref<AdsCondition>>(listCondition)) {
        AdsCondition* condition = entry.Get();
        if (condition == nullptr) {
            engine::Log::Error(engine::Concat({"There is null ", F::word, " condition in the list"}));
            continue;
        }
        if (!condition->CanShow()) return false;
    }
    // An empty list, or one holding only null entries, lets the show through.
    return true;
}

template <class F>
std::optional<AdsReadyData> FullScreenAdsManager<F>::SelectAdsReadyOrLoadIfNot(
    std::string_view placementName) {
    const bool anyPlacement = IsBlank(placementName);
    // The selector's answer is final: when it finds nothing, the network walk below is not tried.
    if (AdsSelector* selector = adsSelector.Get()) {
        return anyPlacement ? selector->SelectAdsReadyOrLoadIfNot()
                            : selector->SelectAdsReadyOrLoadIfNot(placementName);
    }
    // Example without a name: the first network has p1 not ready and p2 ready. p1 is asked to
    // load, p2 is returned, and later networks are neither queried nor asked to load.
    for (AdsService* network : Networks()) {
        auto& sub = F::ServiceOf(*network);
        if (anyPlacement) {
            for (const std::string& name : sub.GetListPlacementName()) {
                if (sub.IsReady(name)) return AdsReadyData(network, name);
                sub.Load(name);
            }
        } else {
            const std::vector<std::string> names = sub.GetListPlacementName();
            // A network that does not list the name is skipped without a load request.
            if (std::find(names.begin(), names.end(), placementName) == names.end()) continue;
            if (sub.IsReady(placementName)) return AdsReadyData(network, std::string(placementName));
            sub.Load(placementName);
        }
    }
    return std::nullopt;
}

// The header declares these three as extern templates, so their code comes from here. A new format
// needs a line in both places, or its users fail to link.
template class FullScreenAdsManager<InterstitialFormat>;
template class FullScreenAdsManager<RewardedFormat>;
template class FullScreenAdsManager<AppOpenFormat>;

}  // namespace Nimbo::AdsSystem
