/*
 * Counts down on screen to a delayed interstitial and, in the full notice, counts down again
 * before play goes on. The interstitial manager's phase events drive both notices; each component
 * subscribes through AdsManager::OnHasInstance and its subscriptions end with its object. The full
 * notice uses two routines on its own screen, one writing the text and one timing the close, so
 * the screen has to be active before they start. They share usingTextFormat, which decides what
 * the running count says.
 */
#include "ads/overlays/NotifyShowAdsDelay.h"

#include <exception>

#include "ads/AdsManager.h"
#include "ads/overlays/MergeGamePlaying.h"
#include "ads/overlays/OverlayScreens.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Waits.h"
#include "engine/ui/Text.h"
#include "framework/common/Seam.h"
#include "framework/rx/SubscribeExtension.h"
#include "framework/rx/WaitForSecondsUnscaledTime.h"
#include "runtime/CompositeFormat.h"

namespace Nimbo::AdsSystem {

using RxSystem::SubscribeExtension;

namespace {

// The format with the seconds; a malformed format (designer data) is logged and writes nothing.
void WriteCount(engine::Text* text, const std::string& format, float seconds, bool whole) {
    // Without a text component the count still runs to its end, it just writes nothing.
    if (text == nullptr) return;
    try {
        text->SetText(whole ? runtime::Format(format, 0) : runtime::Format(format, seconds));
    } catch (...) {
        // Caught here so that a bad format does not break off the calling routine; it is logged
        // again at each write of the count.
        engine::Log::Exception(std::current_exception());
    }
}

}  // namespace

// ---- notice screen ----

void NotifyShowAdsDelayOverlayUI::OnCreate() {
    if (engine::Transform* t = GetTransform().Find("Content/TextTime"))
        textTime = t->Owner().GetComponent<engine::Text>();
    // A fresh copy hides itself, so making the screen shows nothing until Open.
    Owner().SetActive(false);
}

bool NotifyShowAdsDelayOverlayUI::IsOpen() const {
    return Owner().ActiveSelf();
}

void NotifyShowAdsDelayOverlayUI::Open(float duration) {
    Owner().SetActive(true);
    // Set on each opening because an earlier OpenAndClose leaves the closing text in this field.
    usingTextFormat = textTimeFormat;
    // A count still running is stopped first; otherwise two routines would write different times
    // into the same text.
    StopRoutine(crCountdown_);
    crCountdown_ = StartRoutine(CountdownTimeline(duration), "NotifyShowAdsDelay.Countdown");
    if (CollapsibleBannerAdsManager* banner = AdsManager::CollapsibleBanner()) banner->HideAll();
}

engine::Routine NotifyShowAdsDelayOverlayUI::CountdownTimeline(float duration) {
    float remaining = duration;
    while (remaining > 0.0f) {
        WriteCount(textTime.Get(), usingTextFormat, remaining, false);
        co_await engine::NextFrame{};
        // With a duration of 1 and frames of 0.25 s the loop writes 1.0, 0.8 or 0.7 for 0.75, 0.5
        // and so on. The last step may take the value below zero, but the loop ends then and the
        // write after it uses a fixed 0, so no negative time appears.
        remaining -= engine::Time::Delta();
    }
    WriteCount(textTime.Get(), usingTextFormat, 0.0f, true);
    // The routine clears its own handle at the end, so a later stop is not given a finished
    // routine.
    crCountdown_ = {};
}

void NotifyShowAdsDelayOverlayUI::Close() {
    StopRoutine(crCountdown_);
    crCountdown_ = {};
    Owner().SetActive(false);
    if (Seam<MergeGamePlaying>::Get().IsPlaying()) {
        if (CollapsibleBannerAdsManager* banner = AdsManager::CollapsibleBanner()) (void)banner->Show();
    }
}

void NotifyShowAdsDelayOverlayUI::OpenAndClose(float duration) {
    // The routine runs on this screen, so it must be active to start.
    Owner().SetActive(true);
    // A repeated call restarts the closing timer, so the earlier timer cannot close the new notice
    // too soon.
    StopRoutine(crOpenAndClose_);
    crOpenAndClose_ = StartRoutine(OpenAndCloseRoutine(duration), "NotifyShowAdsDelay.OpenAndClose");
}

engine::Routine NotifyShowAdsDelayOverlayUI::OpenAndCloseRoutine(float duration) {
    Open(duration);
    // Has to come after Open, which sets the other format. The count started there picks up the
    // change at its next write.
    usingTextFormat = textTimeClose;
    // The close and the text run on different clocks: at time scale 0.5 a notice of 3 s closes
    // after 3 real seconds, with about 1.5 still on the count.
    RxSystem::WaitForSecondsUnscaledTime wait(duration);
    co_await wait;
    // Cleared before Close, which deactivates the object this routine runs on; nothing is left to
    // do after that call.
    crOpenAndClose_ = {};
    Close();
}

// ---- notice alone ----

NotifyShowAdsDelayOverlayUI* NotifyShowAdsDelayOverlay::OverlayUI() {
    return detail::ScreenOf(overlayUI_, *this, overlayUiTemplate,
                            "Notify Show Ads Delay Overlay UI is empty");
}

void NotifyShowAdsDelayOverlay::OnCreate() {
    const engine::Ref<NotifyShowAdsDelayOverlay> self = this;
    AdsManager::OnHasInstance([self] {
        NotifyShowAdsDelayOverlay* overlay = self.Get();
        InterstitialAdsManager* interstitial = AdsManager::Interstitial();
        // The callback may come after this object is gone, or find no interstitial manager; in
        // both cases nothing is subscribed.
        if (overlay == nullptr || interstitial == nullptr) return;
        // The handlers below capture a plain pointer, which holds only because their subscriptions
        // are tied to the destruction of this same object.
        const engine::Ref<engine::Object> owner = &overlay->Owner();
        (void)SubscribeExtension::SubscribeUntilDestroy(
            *interstitial->PhaseEvents.OnStartDelayShow,
            [overlay](const OnStartDelayShowInterstitialData& e) {
                // The screen is made at the first event that needs it and reused afterwards; if it
                // cannot be made, the event passes without a notice.
                if (NotifyShowAdsDelayOverlayUI* notice = overlay->OverlayUI()) notice->Open(e.delayDuration);
            },
            owner);
        (void)SubscribeExtension::SubscribeUntilDestroy(
            *interstitial->PhaseEvents.OnEndDelayShow,
            [overlay](const OnEndDelayShowInterstitialData&) {
                if (NotifyShowAdsDelayOverlayUI* notice = overlay->OverlayUI()) notice->OpenAndClose(3.0f);
            },
            owner);
    });
}

// ---- small notice ----

void NotifyShowAdsDelaySmallUI::OnCreate() {
    const engine::Ref<NotifyShowAdsDelaySmallUI> self = this;
    AdsManager::OnHasInstance([self] {
        NotifyShowAdsDelaySmallUI* notice = self.Get();
        InterstitialAdsManager* interstitial = AdsManager::Interstitial();
        if (notice == nullptr || interstitial == nullptr) return;
        const engine::Ref<engine::Object> owner = &notice->Owner();
        (void)SubscribeExtension::SubscribeUntilDestroy(
            *interstitial->PhaseEvents.OnStartDelayShow,
            [notice](const OnStartDelayShowInterstitialData& e) {
                if (engine::SceneObject* shown = notice->panel.Get()) shown->SetActive(true);
                // A new delay starts its count from the full duration, replacing one that has not
                // finished.
                notice->StopRoutine(notice->crCountdown_);
                notice->crCountdown_ =
                    notice->StartRoutine(notice->Countdown(e.delayDuration), "NotifySmall");
            },
            owner);
        (void)SubscribeExtension::SubscribeUntilDestroy(
            *interstitial->PhaseEvents.OnEndDelayShow,
            [notice](const OnEndDelayShowInterstitialData&) {
                if (engine::SceneObject* shown = notice->panel.Get()) shown->SetActive(false);
                // The count belongs to this component and not to panel, so it is stopped by its
                // handle as well as hidden.
                notice->StopRoutine(notice->crCountdown_);
                notice->crCountdown_ = {};
            },
            owner);
    });
}

void NotifyShowAdsDelaySmallUI::OnStart() {
    if (engine::SceneObject* shown = panel.Get()) shown->SetActive(false);
}

engine::Routine NotifyShowAdsDelaySmallUI::Countdown(float duration) {
    float remaining = duration;
    // A duration of zero or less skips the loop and writes the 0 alone.
    while (remaining > 0.0f) {
        WriteCount(textTime.Get(), textTimeFormat, remaining, false);
        co_await engine::NextFrame{};
        remaining -= engine::Time::UnscaledDelta();
    }
    WriteCount(textTime.Get(), textTimeFormat, 0.0f, true);
    crCountdown_ = {};
}

}  // namespace Nimbo::AdsSystem
