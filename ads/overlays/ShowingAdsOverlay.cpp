#include "ads/overlays/ShowingAdsOverlay.h"

#include "ads/AdsManager.h"
#include "ads/overlays/NotifyShowAdsDelay.h"
#include "ads/overlays/OverlayScreens.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "framework/rx/SubscribeExtension.h"

namespace Nimbo::AdsSystem {

using RxSystem::SubscribeExtension;

// ---- screen ----

void ShowingAdsOverlayUI::OnCreate() {
    if (engine::Transform* icon = GetTransform().Find("LoadingIcon")) loadingIcon = &icon->Owner();
    Owner().SetActive(false);
}

void ShowingAdsOverlayUI::Open() {
    Owner().SetActive(true);
}
void ShowingAdsOverlayUI::Close() {
    Owner().SetActive(false);
}
bool ShowingAdsOverlayUI::IsOpen() const {
    return Owner().ActiveSelf();
}

void ShowingAdsOverlayUI::OnUpdate() {
    engine::SceneObject* object = loadingIcon.Get();
    if (object == nullptr) return;
    engine::Transform* icon = &object->GetTransform();
    const float degrees = rotateSpeed * engine::Time::UnscaledDelta();
    icon->SetLocalRotation(icon->LocalRotation() * engine::Quaternion::Euler({0.0f, 0.0f, degrees}));
}

// ---- full form ----

ShowingAdsOverlayUI* ShowingAdsOverlayManager::OverlayUI() {
    return detail::ScreenOf(overlayUI_, *this, overlayUiTemplate, "Showing Ads Overlay UI is empty");
}

NotifyShowAdsDelayOverlayUI* ShowingAdsOverlayManager::DelayOverlayUI() {
    return detail::ScreenOf(delayOverlayUI_, *this, delayOverlayUiTemplate,
                            "Notify Show Ads Delay Overlay UI is empty");
}

void ShowingAdsOverlayManager::OnCreate() {
    if (delayOverlayUiTemplate.empty()) delayOverlayUiTemplate = NotifyShowAdsDelayOverlayUI::templatePath;
    const engine::Ref<ShowingAdsOverlayManager> self = this;
    AdsManager::OnHasInstance([self] {
        if (ShowingAdsOverlayManager* manager = self.Get()) manager->Listen();
    });
}

void ShowingAdsOverlayManager::Listen() {
    InterstitialAdsManager* interstitial = AdsManager::Interstitial();
    RewardedAdsManager* rewarded = AdsManager::Rewarded();
    if (interstitial == nullptr || rewarded == nullptr) return;
    const engine::Ref<engine::Object> owner = &Owner();
    (void)SubscribeExtension::SubscribeUntilDestroy(
        *interstitial->PhaseEvents.OnStartDelayShow,
        [this](const OnStartDelayShowInterstitialData& e) {
            if (NotifyShowAdsDelayOverlayUI* notice = DelayOverlayUI()) notice->Open(e.delayDuration);
            isShowingDelay = true;
        },
        owner);
    (void)SubscribeExtension::SubscribeUntilDestroy(
        *interstitial->PhaseEvents.OnAfterValidate,
        [this](const OnAfterValidateInterstitialData& e) {
            if (isShowingDelay || e.validateResult != ValidateInterstitialResult::Success) return;
            if (ShowingAdsOverlayUI* overlay = OverlayUI()) overlay->Open();
        },
        owner);
    (void)SubscribeExtension::SubscribeUntilDestroy(
        *interstitial->PhaseEvents.OnAfterShow,
        [this](const OnAfterShowInterstitialData&) {
            if (ShowingAdsOverlayUI* overlay = OverlayUI()) overlay->Close();
            if (!isShowingDelay) return;
            isShowingDelay = false;
            if (NotifyShowAdsDelayOverlayUI* notice = DelayOverlayUI()) notice->OpenAndClose(1.5f);
        },
        owner);
    (void)SubscribeExtension::SubscribeUntilDestroy(
        *rewarded->PhaseEvents.OnAfterValidate,
        [this](const OnAfterValidateRewardedData& e) {
            if (e.validateResult != ValidateRewardedResult::Success) return;
            if (ShowingAdsOverlayUI* overlay = OverlayUI()) overlay->Open();
        },
        owner);
    (void)SubscribeExtension::SubscribeUntilDestroy(
        *rewarded->PhaseEvents.OnAfterShow,
        [this](const OnAfterShowRewardedData&) {
            if (ShowingAdsOverlayUI* overlay = OverlayUI()) overlay->Close();
        },
        owner);
}

// ---- overlay alone ----

ShowingAdsOverlayUI* ShowingAdsOverlay::OverlayUI() {
    return detail::ScreenOf(overlayUI_, *this, overlayUiTemplate, "Showing Ads Overlay UI is empty");
}

void ShowingAdsOverlay::OnStart() {
    InterstitialAdsManager* interstitial = AdsManager::Interstitial();
    RewardedAdsManager* rewarded = AdsManager::Rewarded();
    if (interstitial == nullptr || rewarded == nullptr) return;
    const engine::Ref<engine::Object> owner = &Owner();
    (void)SubscribeExtension::SubscribeUntilDestroy(
        *interstitial->PhaseEvents.OnAfterValidate,
        [this](const OnAfterValidateInterstitialData& e) {
            if (e.validateResult != ValidateInterstitialResult::Success) return;
            if (ShowingAdsOverlayUI* overlay = OverlayUI()) overlay->Open();
        },
        owner);
    (void)SubscribeExtension::SubscribeUntilDestroy(
        *interstitial->PhaseEvents.OnAfterShow,
        [this](const OnAfterShowInterstitialData&) {
            if (ShowingAdsOverlayUI* overlay = OverlayUI()) overlay->Close();
        },
        owner);
    (void)SubscribeExtension::SubscribeUntilDestroy(
        *rewarded->PhaseEvents.OnAfterValidate,
        [this](const OnAfterValidateRewardedData& e) {
            if (e.validateResult != ValidateRewardedResult::Success) return;
            if (ShowingAdsOverlayUI* overlay = OverlayUI()) overlay->Open();
        },
        owner);
    (void)SubscribeExtension::SubscribeUntilDestroy(
        *rewarded->PhaseEvents.OnAfterShow,
        [this](const OnAfterShowRewardedData&) {
            if (ShowingAdsOverlayUI* overlay = OverlayUI()) overlay->Close();
        },
        owner);
}

}  // namespace Nimbo::AdsSystem
