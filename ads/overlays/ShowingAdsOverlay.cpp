/*
 * Covers the game with a turning icon while an interstitial or rewarded ad is shown. Phase events
 * drive it: a successful validation opens the screen and the event after the show closes it. The
 * full form also owns the delay notice and holds isShowingDelay from the start of a delay to the
 * end of that show, so a delayed interstitial gets the notice instead of the icon. The plain form
 * keeps no such state and handles both kinds of ad through one helper.
 */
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

namespace {

// A show of `manager` that passes its checks opens `form`'s overlay; the end of that show closes it.
template <class Form, class Manager, class Result>
void CoverShows(Form& form, Manager& manager, Result success, const engine::Ref<engine::Object>& owner) {
    (void)SubscribeExtension::SubscribeUntilDestroy(
        *manager.PhaseEvents.OnAfterValidate,
        [&form, success](const auto& e) {
            // The form is captured by reference, so owner has to be the form's own object: its
            // destruction then ends the subscription along with the form.
            if (e.validateResult != success) return;
            if (ShowingAdsOverlayUI* overlay = form.OverlayUI()) overlay->Open();
        },
        owner);
    (void)SubscribeExtension::SubscribeUntilDestroy(
        *manager.PhaseEvents.OnAfterShow,
        [&form](const auto&) {
            // Runs whatever the show's result was. Closing a screen that was never opened only
            // deactivates it again.
            if (ShowingAdsOverlayUI* overlay = form.OverlayUI()) overlay->Close();
        },
        owner);
}

}  // namespace

// ---- screen ----

void ShowingAdsOverlayUI::OnCreate() {
    // The icon is optional: a layout without it still covers the game, and OnUpdate then has
    // nothing to turn.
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
    // Unscaled time keeps the icon turning while the time scale is 0. The speed is in degrees a
    // second, so 180 over a frame of 0.02 s turns it by 3.6 degrees.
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
    // With an empty path ScreenOf would log an error and give no notice, so a blank setting falls
    // back to the built-in template.
    if (delayOverlayUiTemplate.empty()) delayOverlayUiTemplate = NotifyShowAdsDelayOverlayUI::templatePath;
    const engine::Ref<ShowingAdsOverlayManager> self = this;
    AdsManager::OnHasInstance([self] {
        // This object may be destroyed before the callback comes, so the reference is asked again
        // before any subscription is made.
        if (ShowingAdsOverlayManager* manager = self.Get()) manager->Listen();
    });
}

void ShowingAdsOverlayManager::Listen() {
    InterstitialAdsManager* interstitial = AdsManager::Interstitial();
    RewardedAdsManager* rewarded = AdsManager::Rewarded();
    // Both managers are needed: with either one absent, neither kind of ad is covered.
    if (interstitial == nullptr || rewarded == nullptr) return;
    const engine::Ref<engine::Object> owner = &Owner();
    (void)SubscribeExtension::SubscribeUntilDestroy(
        *interstitial->PhaseEvents.OnStartDelayShow,
        [this](const OnStartDelayShowInterstitialData& e) {
            if (NotifyShowAdsDelayOverlayUI* notice = DelayOverlayUI()) notice->Open(e.delayDuration);
            // Set even if the notice could not be made, so the handlers below treat the show as
            // delayed either way.
            isShowingDelay = true;
        },
        owner);
    (void)SubscribeExtension::SubscribeUntilDestroy(
        *interstitial->PhaseEvents.OnAfterValidate,
        [this](const OnAfterValidateInterstitialData& e) {
            // During a delay the notice is already in use, so the icon screen is not opened on top
            // of it.
            if (isShowingDelay || e.validateResult != ValidateInterstitialResult::Success) return;
            if (ShowingAdsOverlayUI* overlay = OverlayUI()) overlay->Open();
        },
        owner);
    (void)SubscribeExtension::SubscribeUntilDestroy(
        *interstitial->PhaseEvents.OnAfterShow,
        [this](const OnAfterShowInterstitialData&) {
            // Closed before the flag is tested, because a show without a delay is the case that
            // opened this screen.
            if (ShowingAdsOverlayUI* overlay = OverlayUI()) overlay->Close();
            if (!isShowingDelay) return;
            // Reset here so that the next interstitial without a delay gets the icon screen again.
            isShowingDelay = false;
            // This is the same notice screen the delay start opened; it now counts 1.5 s with its
            // closing text and then hides itself.
            if (NotifyShowAdsDelayOverlayUI* notice = DelayOverlayUI()) notice->OpenAndClose(1.5f);
        },
        owner);
    // Rewarded shows do not touch isShowingDelay, so the shared helper is enough for them.
    CoverShows(*this, *rewarded, ValidateRewardedResult::Success, owner);
}

// ---- overlay alone ----

ShowingAdsOverlayUI* ShowingAdsOverlay::OverlayUI() {
    return detail::ScreenOf(overlayUI_, *this, overlayUiTemplate, "Showing Ads Overlay UI is empty");
}

void ShowingAdsOverlay::OnStart() {
    InterstitialAdsManager* interstitial = AdsManager::Interstitial();
    RewardedAdsManager* rewarded = AdsManager::Rewarded();
    // Unlike the full form, this one does not wait for the ads manager: both managers have to
    // exist when it starts, or it covers nothing.
    if (interstitial == nullptr || rewarded == nullptr) return;
    const engine::Ref<engine::Object> owner = &Owner();
    // Interstitials go through the helper without a delay check, so a delayed one also gets the
    // icon screen once its validation succeeds.
    CoverShows(*this, *interstitial, ValidateInterstitialResult::Success, owner);
    CoverShows(*this, *rewarded, ValidateRewardedResult::Success, owner);
}

}  // namespace Nimbo::AdsSystem
