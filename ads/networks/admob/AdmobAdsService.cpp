/*
 * Ties the placement services to their network service, settles test mode and starts the SDK. Test
 * mode works by replacing placement lists, so the saved choice is read and applied before the SDK
 * is started. The two switching methods change only the flag and the save node, not the
 * placements.
 */
#include "ads/networks/admob/AdmobAdsService.h"

#include <exception>
#include <initializer_list>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGame.h"
#include "engine/Log.h"
#include "framework/rx/NimboRx.h"

namespace Nimbo::AdsSystem::AdsServices::Admob {

namespace {

std::shared_ptr<SaveGameSystem::SGNode> TestModeNode() {
    return (*(*SaveGameSystem::SaveGame::Default())[AdmobAdsService::admob_key])
        [AdmobAdsService::test_mode_state_key];
}

template <class Service>
void UseTestUnit(Service& service, std::string_view unit) {
    // Clearing first leaves the test unit as the sole placement, however often the start is
    // repeated.
    service.ClearListPlacement();
    service.AddPlacement(AdsPlacement::defaultName, unit);
}

}  // namespace

AdmobAdsService::AdmobAdsService() {
    // The placement services pass this pointer to each cell they create, so it is set before any
    // cell can exist.
    for (SubAdsService* service : std::initializer_list<SubAdsService*>{&banner, &interstitial, &rewarded,
                                                                        &appOpen, &collapsibleBanner})
        service->AdsService = this;
}

void AdmobAdsService::LoadTestModeStateSaved() {
    const int state = TestModeNode()->GetInt(0);
    if (state != 0) enableTestMode = state == 1;
}

void AdmobAdsService::ApplyTestModeIfEnable() {
    if (!enableTestMode) return;
    UseTestUnit(Interstitial(), interstitialAdUnitTest);
    UseTestUnit(Rewarded(), rewardedAdUnitTest);
    UseTestUnit(Banner(), bannerAdUnitTest);
    UseTestUnit(Native(), nativeAdUnitTest);
    UseTestUnit(AppOpen(), appOpenAdUnitTest);
    UseTestUnit(CollapsibleBanner(), collapsibleBannerAdUnitTest);
}

void AdmobAdsService::EnableTestModeAndSave() {
    enableTestMode = true;
    TestModeNode()->SetInt(1);
}

void AdmobAdsService::DisableTestModeAndSave() {
    enableTestMode = false;
    // Stores 2 and not 0, since 0 reads back as no choice and would leave the scene's setting in
    // force.
    TestModeNode()->SetInt(2);
}

std::shared_ptr<WaitToken<bool>> AdmobAdsService::ExecuteInitialize() {
    auto token = std::make_shared<WaitToken<bool>>();
    try {
        LoadTestModeStateSaved();
        ApplyTestModeIfEnable();
        sdk::adnet_a::Network& network = sdk::adnet_a::Network::Get();
        network.SetPauseAppOnBackground(true);
        network.SetRequestConfiguration({tagForChildDirectedTreatment});
        network.Initialize([token] {
            RxSystem::NimboRx::RunAction([token] {
                // The catch below may already have ended the token with false, or this completion
                // may come first; the first result stands.
                if (!token->IsFinished()) token->SetResult(true);
            });
        });
    } catch (...) {
        engine::Log::Exception(std::current_exception(), this);
        if (!token->IsFinished()) token->SetResult(false);
    }
    return token;
}

}  // namespace Nimbo::AdsSystem::AdsServices::Admob
