/*
 * Runs the start-up of the ad SDK once per service object and forwards the revenue it reports to
 * the ads manager. Both ways in, the external call and the manager's own initialise, share two
 * tokens made together: one carries the SDK's configuration, the other says whether the start
 * succeeded. The SDK's ready report is posted through the dispatcher and finished in a routine,
 * while a silence watch can end the same success token false first. Whichever comes first decides
 * the outcome, so each later step checks the tokens before touching them.
 */
#include "ads/networks/applovin/AppLovinAdsService.h"

#include <exception>
#include <initializer_list>
#include <utility>

#include "ads/AdsManager.h"
#include "ads/core/AdsUtility.h"
#include "ads/core/SilenceWatch.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Waits.h"
#include "framework/rx/NimboRx.h"

namespace Nimbo::AdsSystem::AdsServices::AppLovin {

namespace {

using sdk::adnet_b::ConsentDialogState;

engine::Routine FinishStart(AppLovinAdsService::Configuration configuration,
                            std::function<void(const AppLovinAdsService::Configuration&)> callback,
                            AppLovinAdsService::ConfigurationToken external,
                            std::shared_ptr<WaitToken<bool>> ready) {
    engine::Log::Info(
        engine::Concat({"AppLovin GDPR State: ", sdk::adnet_b::Name(configuration.consentDialogState)}));
    // These two consent states give up one frame before the callback; any other state runs
    // straight on in the same step.
    if (configuration.consentDialogState == ConsentDialogState::Unknown ||
        configuration.consentDialogState == ConsentDialogState::Applies)
        co_await engine::NextFrame{};
    if (callback) {
        // A throwing callback must not leave the routine early, or both tokens would stay open and
        // their waiters would hang until the silence watch ends them.
        try {
            callback(configuration);
        } catch (...) {
            engine::Log::Exception(std::current_exception());
        }
    }
    // The silence limit can expire during the frame wait above, which ends both tokens, so each is
    // checked before it is set. The configuration goes first: whoever wakes on the success token
    // then finds the configuration token already ended.
    if (external && !external->IsFinished()) external->SetResult(configuration);
    if (ready && !ready->IsFinished()) ready->SetResult(true);
}

}  // namespace

OnAdsPaidData AppLovin_OnAdsPaidData_Generator::Generator(const sdk::adnet_b::AdInfo& adInfo) {
    OnAdsPaidData data;
    data.adsServiceId = "applovin";
    data.adsServiceName = "AppLovin";
    data.revenue = adInfo.revenue;
    data.currency = "USD";
    data.adsFormat = adInfo.format;
    data.adsUnitId = adInfo.adUnitIdentifier;
    data.adsNetworkName = adInfo.networkName;
    return data;
}

AppLovinAdsService::AppLovinAdsService() {
    // The sub-services hand this pointer to every cell they create, so it is set before any
    // placement can be used.
    for (SubAdsService* service :
         std::initializer_list<SubAdsService*>{&banner, &interstitial, &rewarded, &appOpen, &mRec})
        service->AdsService = this;
}

auto AppLovinAdsService::InitializeFromExternal(
    std::function<void(const Configuration&)> callBackWhenInitialized) -> ConfigurationToken {
    // The token is never cleared here, so it also marks that a start was made. After a failed
    // start, a further call gets the same canceled token and does not start the SDK again.
    if (initializeExternalWt) {
        engine::Log::Info("Đã hoặc đang init rồi", this);
        return initializeExternalWt;
    }
    initializeExternalWt = std::make_shared<WaitToken<Configuration>>();
    initializeWt = std::make_shared<WaitToken<bool>>();
    sdk::adnet_b::Sdk& sdk = sdk::adnet_b::Sdk::Get();
    const engine::Ref<AppLovinAdsService> self = this;
    (void)sdk.sdkInitialized.Add(
        [self, callback = std::move(callBackWhenInitialized)](const Configuration& configuration) {
            // The configuration is captured by value because the action may run after the SDK's
            // reference has gone. The service is looked up only when the action runs, and nothing
            // happens if it no longer exists.
            RxSystem::NimboRx::RunAction([self, callback, configuration] {
                if (AppLovinAdsService* service = self.Get())
                    service->OnSdkInitializedEvent(configuration, callback);
            });
        });
    // Listeners go in before the SDK starts, so a report made during the start itself is not
    // missed.
    AddRevenueHandler();
    sdk.SetSdkKey(sdkKey);
    sdk.InitializeSdk();
    // An SDK that never reports its start: the start-up counts as failed (the configuration's token is
    // canceled) and a late report is ignored.
    (void)RxSystem::NimboRx::RunRoutine(
        EndIfSilent(initializeWt, nullptr, AdsConst::silentStartLimitSeconds, false,
                    engine::Concat({"AppLovin MAX did not report its start within ",
                                    std::to_string(static_cast<int>(AdsConst::silentStartLimitSeconds)),
                                    " s; it counts as failed to start"})));
    (void)initializeWt->OnFinish([external = initializeExternalWt](const std::shared_ptr<WaitToken<bool>>& ready) {
        // On success the configuration token is already set by the time this runs, so only a false
        // result cancels it.
        if (!external->IsFinished() && ready->HasResulted() && !ready->Result()) external->Cancel();
    });
    return initializeExternalWt;
}

void AppLovinAdsService::OnSdkInitializedEvent(const Configuration& configuration,
                                               std::function<void(const Configuration&)> callback) {
    if (initializeWt && initializeWt->HasResulted() && !initializeWt->Result()) {
        engine::Log::Info("AppLovin MAX reported its start after it was given up; ignored", this);
        return;
    }
    (void)RxSystem::NimboRx::RunRoutine(
        FinishStart(configuration, std::move(callback), initializeExternalWt, initializeWt));
}

std::shared_ptr<WaitToken<bool>> AppLovinAdsService::ExecuteInitialize() {
    // The external start creates both tokens, so the success token is non-null afterwards,
    // whichever entry came first.
    if (!initializeWt) (void)InitializeFromExternal(nullptr);
    return initializeWt;
}

void AppLovinAdsService::ExecuteTerminate() {
    RemoveRevenueHandler();
}

void AppLovinAdsService::OnAdRevenuePaidEvent(const std::string& /*adUnitId*/,
                                              const sdk::adnet_b::AdInfo& adInfo) {
    AdsManager::Events().OnAdsPaid->Emit(AppLovin_OnAdsPaidData_Generator::Generator(adInfo));
}

void AppLovinAdsService::AddRevenueHandler() {
    sdk::adnet_b::Sdk& sdk = sdk::adnet_b::Sdk::Get();
    const engine::Ref<AppLovinAdsService> self = this;
    for (auto* list : {&sdk.banner.revenuePaid, &sdk.interstitial.revenuePaid, &sdk.rewarded.revenuePaid,
                       &sdk.appOpen.revenuePaid, &sdk.mRec.revenuePaid, &sdk.crossPromoRevenuePaid,
                       &sdk.rewardedInterstitialRevenuePaid}) {
        const sdk::adnet::HandlerId id =
            list->Add([self](const std::string& unit, const sdk::adnet_b::AdInfo& info) {
                // Unit and info are copied into the action, since it can run after the SDK's
                // callback has returned.
                RxSystem::NimboRx::RunAction([self, unit, info] {
                    if (AppLovinAdsService* service = self.Get()) service->OnAdRevenuePaidEvent(unit, info);
                });
            });
        // An id is kept with the list that issued it, so removal takes out exactly this service's
        // handlers.
        revenueHandlers_.emplace_back(list, id);
    }
}

void AppLovinAdsService::RemoveRevenueHandler() {
    for (const auto& [list, id] : revenueHandlers_) list->Remove(id);
    revenueHandlers_.clear();
}

}  // namespace Nimbo::AdsSystem::AdsServices::AppLovin
