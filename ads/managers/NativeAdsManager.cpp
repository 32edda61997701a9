/*
 * Picks one network to fill a caller's native layout and reports the attempt through two phase
 * events and a token. The shorter Show overloads supply a blank placement or null parameters and
 * end in the one taking name, layout and parameters, which checks listCondition, selects an ad,
 * starts the show and hooks its end. A refusal leaves through Refuse with both events already
 * sent. Selection, readiness and loading walk the networks in the order of
 * AdsManager::ListAdsService(), except that a set adsSelector decides selection alone.
 */
#include "ads/managers/NativeAdsManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "ads/AdsManager.h"
#include "ads/AdsService.h"
#include "ads/core/AdsText.h"
#include "ads/core/AdsUtility.h"
#include "ads/core/ParametersWhereReason.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace Nimbo::AdsSystem {

using Core::ParametersWhereReason;

namespace {

// Empty references are dropped, so callers need no null check. The raw pointers are for use within
// the current call; work that runs later keeps an engine::Ref and asks it again, as the delayed
// reload in Show does.
std::vector<AdsService*> Networks() {
    std::vector<AdsService*> networks;
    for (const engine::Ref<AdsService>& entry : AdsManager::ListAdsService())
        if (AdsService* service = entry.Get()) networks.push_back(service);
    return networks;
}

}  // namespace

auto NativeAdsManager::Show(std::string_view placementName, LayoutPtr layout, std::string_view where,
                            std::string_view reason) -> ShowToken {
    return Show(placementName, std::move(layout), ParametersWhereReason::CreateOrNull(where, reason));
}
auto NativeAdsManager::Show(std::string_view placementName, LayoutPtr layout) -> ShowToken {
    return Show(placementName, std::move(layout), AdsParametersPtr{});
}
auto NativeAdsManager::Show(LayoutPtr layout, AdsParametersPtr parameters) -> ShowToken {
    // The empty name reaches selection as blank, which accepts whichever placement is ready first.
    return Show(std::string_view{}, std::move(layout), std::move(parameters));
}
auto NativeAdsManager::Show(LayoutPtr layout, std::string_view where, std::string_view reason) -> ShowToken {
    return Show(std::string_view{}, std::move(layout), ParametersWhereReason::CreateOrNull(where, reason));
}
auto NativeAdsManager::Show(LayoutPtr layout) -> ShowToken {
    return Show(std::string_view{}, std::move(layout), AdsParametersPtr{});
}

// Both events go out before the caller holds the token, with empty service id and placement
// because no network was chosen. The token has already ended with the same result.
auto NativeAdsManager::Refuse(ShowNativeResult result, ValidateNativeResult validate,
                              const AdsParametersPtr& parameters) -> ShowToken {
    PhaseEvents.OnAfterValidate->Emit(OnAfterValidateNativeData(validate, {}, {}, parameters));
    PhaseEvents.OnAfterShow->Emit(OnAfterShowNativeData(result, {}, {}, parameters));
    return WaitToken<ShowNativeResult>::CreateHasResulted(result);
}

auto NativeAdsManager::Show(std::string_view placementName, LayoutPtr layout, AdsParametersPtr parameters)
    -> ShowToken {
    // Conditions come before selection, so a show refused here asks for no loads.
    if (!IsEnoughConditionShow()) {
        engine::Log::Info("Not enough condition to show native");
        return Refuse(ShowNativeResult::NotEnoughCondition, ValidateNativeResult::NotEnoughCondition,
                      parameters);
    }
    const std::optional<AdsReadyData> selected = SelectAdsReadyOrLoadIfNot(placementName);
    AdsService* network = selected ? selected->adsService.Get() : nullptr;
    if (network == nullptr) {
        engine::Log::Info("No ads ready");
        return Refuse(ShowNativeResult::NoAdsServiceReady, ValidateNativeResult::NoAdsServiceReady,
                      parameters);
    }
    // The callback below can run after this call has returned, so it gets its own strings and a
    // reference it can test, not `network` or `selected`.
    const engine::Ref<AdsService> service = network;
    const std::string serviceId = network->ServiceId();
    const std::string name = selected->placementName;
    ShowToken token = network->Native().Show(name, std::move(layout), parameters);
    // A null token is turned into a failed one, because the lines below dereference it.
    if (!token) token = WaitToken<ShowNativeResult>::CreateHasResulted(ShowNativeResult::Failed);
    const bool failedAlready = token->HasResulted() && token->Result() == ShowNativeResult::Failed;
    // Sent before OnFinish is hooked up, so OnAfterValidate precedes OnAfterShow even when the
    // token has already ended. A failure that comes later is still validated as Success and is
    // reported by OnAfterShow.
    PhaseEvents.OnAfterValidate->Emit(OnAfterValidateNativeData(
        failedAlready ? ValidateNativeResult::SuccessButFailedOnShow : ValidateNativeResult::Success,
        serviceId, name, parameters));
    // The qualified name is needed because inside the class AdsManager means the inherited member,
    // not the type. The callback holds a raw `this`, so it tests owner before it touches the
    // manager.
    const engine::Ref<Nimbo::AdsSystem::AdsManager> owner = AdsManager;
    token->OnFinish([this, owner, service, serviceId, name, parameters](const ShowToken& finished) {
        if (owner == nullptr) return;
        const ShowNativeResult result =
            finished->HasResulted() ? finished->Result() : ShowNativeResult::Failed;
        PhaseEvents.OnAfterShow->Emit(OnAfterShowNativeData(result, serviceId, name, parameters));
        if (engine::Engine::Instance().IsTearingDown()) return;
        // Captures the service and the name but not `this`, so the delayed reload does not depend
        // on this manager. Readiness is asked again at that moment, since the placement may have
        // been loaded meanwhile.
        AdsUtility::CallDelay_LoadsAdsAfterShow(AdsConst::delayTimeLoadAfterEndShow, [service, name] {
            AdsService* loader = service.Get();
            if (loader == nullptr) return;
            if (!loader->Native().IsReady(name)) loader->Native().Load(name);
        });
    });
    return token;
}

bool NativeAdsManager::IsReady(std::string_view placementName) {
    for (AdsService* network : Networks())
        if (network->Native().IsReady(placementName)) return true;
    return false;
}

bool NativeAdsManager::IsAnyReady() {
    for (AdsService* network : Networks())
        if (network->Native().IsAnyReady()) return true;
    return false;
}

void NativeAdsManager::Load(std::string_view placementName) {
    // Unlike selection, this does not stop at the first ready network; the others that are not
    // ready are still asked to load.
    for (AdsService* network : Networks())
        if (!network->Native().IsReady(placementName)) network->Native().Load(placementName);
}

void NativeAdsManager::LoadAllPlacementNotReady() {
    for (AdsService* network : Networks()) network->Native().LoadAllPlacementNotReady();
}

bool NativeAdsManager::IsEnoughConditionShow() {
    // Walks a copy, so a CanShow that changes listCondition cannot invalidate the loop. A null
    // entry is logged and counts as passed, and an empty list allows the show.
    for (const engine::Ref<AdsCondition>& entry : std::vector<engine::Ref<AdsCondition>>(listCondition)) {
        AdsCondition* condition = entry.Get();
        if (condition == nullptr) {
            engine::Log::Error("There is null native condition in the list");
            continue;
        }
        if (!condition->CanShow()) return false;
    }
    return true;
}

std::optional<AdsReadyData> NativeAdsManager::SelectAdsReadyOrLoadIfNot(std::string_view placementName) {
    const bool anyPlacement = IsBlank(placementName);
    if (AdsSelector* selector = adsSelector.Get()) {
        return anyPlacement ? selector->SelectAdsReadyOrLoadIfNot()
                            : selector->SelectAdsReadyOrLoadIfNot(placementName);
    }
    for (AdsService* network : Networks()) {
        NativeAdsService& sub = network->Native();
        if (anyPlacement) {
            // With placements a, b and c of which only b is ready, a is asked to load, b is
            // returned, and neither c nor a later network is looked at.
            for (const std::string& name : sub.GetListPlacementName()) {
                if (sub.IsReady(name)) return AdsReadyData(network, name);
                sub.Load(name);
            }
        } else {
            const std::vector<std::string> names = sub.GetListPlacementName();
            // The name must match exactly; a network that does not list it is passed over without
            // a load request.
            if (std::find(names.begin(), names.end(), placementName) == names.end()) continue;
            if (sub.IsReady(placementName)) return AdsReadyData(network, std::string(placementName));
            sub.Load(placementName);
        }
    }
    return std::nullopt;
}

}  // namespace Nimbo::AdsSystem
