/*
 * Plays the part of an ad network addressed by ad-unit id, which answers through event lists
 * shared by all units of a format. The public methods for each format report the call and pass
 * their event list and format tag to LoadFullScreen, ShowFullScreen, CreateView or ShowView, which
 * do the common work. Load and show outcomes come from scripted replies, delivered by Answer at
 * the reply's timing. A full-screen unit must finish loading before each show, because showing it
 * uses up its entry in loadedUnits_. Pending work refers to the Sdk and its event lists directly,
 * so the Sdk must outlive it.
 */
#include "sdk/adnet_b/Sdk.h"

#include <utility>

#include "engine/Engine.h"
#include "sdk/adnet/ShowPlanSettings.h"
#include "sdk/core/Answer.h"
#include "sdk/core/Calls.h"
#include "sdk/core/Scheduler.h"
#include "sdk/core/Settings.h"

namespace sdk::adnet_b {

namespace {

constexpr std::string_view kVendor = "adnet_b";

// Turns the format tag into words for the placeholder's label; a tag not listed here is shown
// unchanged.
std::string PlaceholderKind(std::string_view format) {
    if (format == "INTER") return "interstitial";
    if (format == "REWARDED") return "rewarded ad";
    if (format == "APPOPEN") return "app-open ad";
    return std::string(format);
}

}  // namespace

std::string Name(ConsentDialogState state) {
    switch (state) {
        case ConsentDialogState::Unknown:
            return "Unknown";
        case ConsentDialogState::Applies:
            return "Applies";
        case ConsentDialogState::DoesNotApply:
            return "DoesNotApply";
    }
    return std::to_string(static_cast<int32_t>(state));
}

std::string Name(Anchor anchor) {
    switch (anchor) {
        case Anchor::TopLeft:
            return "TopLeft";
        case Anchor::TopCenter:
            return "TopCenter";
        case Anchor::TopRight:
            return "TopRight";
        case Anchor::Centered:
            return "Centered";
        case Anchor::CenterLeft:
            return "CenterLeft";
        case Anchor::CenterRight:
            return "CenterRight";
        case Anchor::BottomLeft:
            return "BottomLeft";
        case Anchor::BottomCenter:
            return "BottomCenter";
        case Anchor::BottomRight:
            return "BottomRight";
    }
    // A value outside the enumerators is given as its number, so a cast 12 becomes "12".
    return std::to_string(static_cast<int32_t>(anchor));
}

Sdk::Sdk()
    : start_(Reply<Configuration>::Ok({})),
      load_(Reply<>::Ok().AfterFrames(10)),
      show_(Reply<adnet::ShowPlan>::Ok({})) {
    SettingsSection ads("ads");
    SettingsSection section = ads.Sub("adnet_b");
    // The consent state is part of the start reply's value, so the standing reply is copied out,
    // adjusted from both settings and put back with Always.
    Reply<Configuration> start = start_.Standing();
    section.ReadReply("start", start);
    section.ReadName<ConsentDialogState>("consent", start.value.consentDialogState,
                                         {{"unknown", ConsentDialogState::Unknown},
                                          {"applies", ConsentDialogState::Applies},
                                          {"doesNotApply", ConsentDialogState::DoesNotApply}});
    start_.Always(std::move(start));
    section.ReadReply("load", load_);
    adnet::ReadShowPlan(section, show_);
    section.Read("networkName", networkName);
    // Read through an int copy and written back only when Read returns true, so the 64-bit default
    // otherwise stays.
    int paid = static_cast<int>(viewPaidMicros);
    if (section.Read("viewPaidMicros", paid, -1)) viewPaidMicros = paid;
    section.ReportUnknown();
}

Sdk& Sdk::Get() {
    return engine::Engine::Instance().GetSystem<Sdk>();
}

void Sdk::SetSdkKey(std::string_view key) {
    Calls::Report(kVendor, "SetSdkKey", {{"key", key}});
    sdkKey_ = std::string(key);
}

void Sdk::InitializeSdk() {
    Calls::Report(kVendor, "InitializeSdk");
    Answer<Configuration>(
        start_.Take(),
        [this](const Configuration& configuration) {
            // Set before the event goes out, so a handler that asks IsInitialized() already gets
            // true.
            initialized_ = true;
            sdkInitialized.Raise(configuration);
        },
        nullptr);
}

// Converts micros to dollars: 2,500,000 gives 2.5 and 100 gives 0.0001. Zero and negative amounts
// both give 0.0, so the negative "no revenue" setting never shows up as negative revenue.
AdInfo Sdk::Info(std::string_view adUnitId, std::string_view format, int64_t micros) const {
    return AdInfo{std::string(adUnitId), std::string(format), networkName,
                  micros > 0 ? static_cast<double>(micros) / 1'000'000.0 : 0.0};
}

// The events parameter is captured by reference and used after this call returns, so it must be
// one of the Sdk's own lists and not a temporary. The unit id is copied for the same reason, as
// the caller's view may be gone by then.
void Sdk::LoadFullScreen(FullScreenEvents& events, std::string_view format, std::string_view adUnitId) {
    const std::string unit(adUnitId);
    const AdInfo info = Info(adUnitId, format, 0);
    Answer<std::monostate>(
        load_.Take(),
        [this, &events, unit, info](const std::monostate&) {
            // Marked before the event is raised, so a loaded handler can show the unit right away.
            // Loading a unit twice sets the same flag again and still allows one show.
            loadedUnits_[unit] = true;
            events.loaded.Raise(unit, info);
        },
        [&events, unit](const SdkError& error) {
            // A failed load leaves loadedUnits_ as it was, so a unit loaded earlier can still be
            // shown.
            events.loadFailed.Raise(unit, ErrorInfo{static_cast<int32_t>(error.code), error.message});
        });
}

void Sdk::ShowFullScreen(FullScreenEvents& events, std::string_view format, std::string_view adUnitId,
                         RewardedEvents* rewardedEvents) {
    const std::string unit(adUnitId);
    // Taken before the readiness check, so showing a unit that isn't ready also uses up a show
    // reply, and displayFailed comes at that reply's timing.
    const Reply<adnet::ShowPlan> reply = show_.Take();
    const auto loaded = loadedUnits_.find(unit);
    // A missing entry means the unit never finished loading, and a false one that its load was
    // spent by an earlier show.
    if (loaded == loadedUnits_.end() || !loaded->second) {
        const AdInfo info = Info(unit, format, 0);
        Scheduler::Get().Schedule(reply.timing, [&events, unit, info] {
            events.displayFailed.Raise(unit, ErrorInfo{-24, "Ad not ready"}, info);
        });
        return;
    }
    // The load is spent as soon as the show is accepted, so even a show that ends in an error
    // reply needs a new load before the next try.
    loaded->second = false;
    const bool worker = reply.timing.workerThread;
    const std::string kind(format);
    Answer<adnet::ShowPlan>(
        reply,
        [this, &events, rewardedEvents, unit, kind, worker](const adnet::ShowPlan& plan) {
            // This one info goes with all events of the impression, so displayed, hidden and the
            // reward carry the same revenue as revenuePaid.
            const AdInfo info = Info(unit, kind, plan.paidMicros);
            events.displayed.Raise(unit, info);
            if (plan.paidMicros >= 0) events.revenuePaid.Raise(unit, info);
            // On screen until the close; the player who closes it before its end earns nothing.
            auto showing = std::make_shared<Showing>();
            // Showing owns the placeholder, which holds the close callback. A strong pointer in
            // that callback would be a cycle, and the placeholder would outlive its last real
            // owner.
            const std::weak_ptr<Showing> weak = showing;
            showing->placeholder = adnet::Placeholder::FullScreen(
                "Ad network B", PlaceholderKind(kind), [weak, &events, unit, info] {
                    const std::shared_ptr<Showing> state = weak.lock();
                    if (state == nullptr || state->closed) return;
                    state->closed = true;
                    state->placeholder.reset();
                    events.hidden.Raise(unit, info);
                });
            // No close task will hold this ad, so the list has to. Otherwise the last reference
            // would go when this handler returns, taking the placeholder off the screen at once.
            if (plan.closeAfterSeconds < 0.0) {
                neverClosed_.push_back(std::move(showing));
                return;
            }
            Timing close;
            close.seconds = plan.closeAfterSeconds;
            close.workerThread = worker;
            // The task's strong reference keeps the placeholder on screen until the close time.
            Scheduler::Get().Schedule(close, [&events, rewardedEvents, unit, info, plan, worker, showing] {
                // The player closed the ad first, so hidden has already been raised and no reward
                // is given.
                if (showing->closed) return;
                showing->closed = true;
                showing->placeholder.reset();
                const Reward reward{"coins", 1};
                // With closeAfterSeconds 1 and rewardDelaySeconds 0.5, BeforeClose raises
                // receivedReward and then hidden at 1 s after the display. AfterClose raises
                // hidden at 1 s and receivedReward at 1.5 s. Interstitial and app-open ads pass a
                // null rewardedEvents and skip both.
                if (rewardedEvents != nullptr && plan.reward == adnet::RewardAt::BeforeClose)
                    rewardedEvents->receivedReward.Raise(unit, reward, info);
                events.hidden.Raise(unit, info);
                if (rewardedEvents == nullptr || plan.reward != adnet::RewardAt::AfterClose) return;
                Timing late;
                late.seconds = plan.rewardDelaySeconds;
                late.workerThread = worker;
                Scheduler::Get().Schedule(late, [rewardedEvents, unit, reward, info] {
                    rewardedEvents->receivedReward.Raise(unit, reward, info);
                });
            });
        },
        [&events, unit, kind, this](const SdkError& error) {
            // The info is built when the error arrives, with revenue 0 because nothing was
            // displayed.
            events.displayFailed.Raise(unit, ErrorInfo{static_cast<int32_t>(error.code), error.message},
                                       Info(unit, kind, 0));
        });
}

void Sdk::LoadInterstitial(std::string_view adUnitId) {
    Calls::Report(kVendor, "LoadInterstitial", {{"unit", adUnitId}});
    LoadFullScreen(interstitial, "INTER", adUnitId);
}
void Sdk::ShowInterstitial(std::string_view adUnitId) {
    Calls::Report(kVendor, "ShowInterstitial", {{"unit", adUnitId}});
    ShowFullScreen(interstitial, "INTER", adUnitId, nullptr);
}
void Sdk::LoadAppOpen(std::string_view adUnitId) {
    Calls::Report(kVendor, "LoadAppOpen", {{"unit", adUnitId}});
    LoadFullScreen(appOpen, "APPOPEN", adUnitId);
}
void Sdk::ShowAppOpen(std::string_view adUnitId) {
    Calls::Report(kVendor, "ShowAppOpen", {{"unit", adUnitId}});
    ShowFullScreen(appOpen, "APPOPEN", adUnitId, nullptr);
}
void Sdk::LoadRewarded(std::string_view adUnitId) {
    Calls::Report(kVendor, "LoadRewarded", {{"unit", adUnitId}});
    LoadFullScreen(rewarded, "REWARDED", adUnitId);
}
void Sdk::ShowRewarded(std::string_view adUnitId) {
    Calls::Report(kVendor, "ShowRewarded", {{"unit", adUnitId}});
    // The same object is passed twice: as the plain full-screen events every format has, and as
    // the pointer that turns on the reward steps.
    ShowFullScreen(rewarded, "REWARDED", adUnitId, &rewarded);
}

void Sdk::CreateView(ViewEvents& events, std::string_view format, std::string_view adUnitId, Anchor anchor) {
    const std::string unit(adUnitId);
    shownViews_[unit] = false;
    const AdInfo info = Info(adUnitId, format, 0);
    // Views take their replies from the same script as the full-screen loads, so creating one uses
    // up a load reply.
    Answer<std::monostate>(
        load_.Take(), [&events, unit, info](const std::monostate&) { events.loaded.Raise(unit, info); },
        [&events, unit](const SdkError& error) {
            events.loadFailed.Raise(unit, ErrorInfo{static_cast<int32_t>(error.code), error.message});
        });
    (void)anchor;
}

void Sdk::ShowView(ViewEvents& events, std::string_view format, std::string_view adUnitId) {
    shownViews_[std::string(adUnitId)] = true;
    // Indexing makes an empty slot for a unit without a strip, and the reference lets the code
    // below fill it. A second show finds the slot filled and keeps the strip, but revenue is
    // raised again.
    std::unique_ptr<adnet::Placeholder>& strip = viewStrips_[std::string(adUnitId)];
    // A banner 50 units high, a medium rectangle 250, on a 360-unit-wide phone.
    if (strip == nullptr)
        strip = adnet::Placeholder::Banner("Ad network B", format == "MREC" ? "medium rectangle" : "banner",
                                           adnet::StripAnchor::Bottom, format == "MREC" ? 750.0f : 150.0f);
    // With the default of 100 micros each show reports 0.0001 dollars. A setting of 0 still raises
    // the event, with revenue 0.0.
    if (viewPaidMicros >= 0)
        events.revenuePaid.Raise(std::string(adUnitId), Info(adUnitId, format, viewPaidMicros));
}

void Sdk::CreateBanner(std::string_view adUnitId, Anchor anchor) {
    Calls::Report(kVendor, "CreateBanner", {{"unit", adUnitId}, {"anchor", Name(anchor)}});
    CreateView(banner, "BANNER", adUnitId, anchor);
}
void Sdk::ShowBanner(std::string_view adUnitId) {
    Calls::Report(kVendor, "ShowBanner", {{"unit", adUnitId}});
    ShowView(banner, "BANNER", adUnitId);
}
void Sdk::HideBanner(std::string_view adUnitId) {
    Calls::Report(kVendor, "HideBanner", {{"unit", adUnitId}});
    // The entry stays with the value false, while erasing the strip destroys the placeholder; the
    // next ShowBanner makes a new one.
    shownViews_[std::string(adUnitId)] = false;
    viewStrips_.erase(std::string(adUnitId));
}
void Sdk::DestroyBanner(std::string_view adUnitId) {
    Calls::Report(kVendor, "DestroyBanner", {{"unit", adUnitId}});
    // Removes the entry altogether. IsViewShown gives false for a missing entry just as for a
    // hidden view.
    shownViews_.erase(std::string(adUnitId));
    viewStrips_.erase(std::string(adUnitId));
}
void Sdk::CreateMRec(std::string_view adUnitId, Anchor anchor) {
    Calls::Report(kVendor, "CreateMRec", {{"unit", adUnitId}, {"anchor", Name(anchor)}});
    // Banners and MRecs share shownViews_ and viewStrips_, keyed by unit id alone. The two must
    // therefore use different ids, or hiding one would also remove the other's strip.
    CreateView(mRec, "MREC", adUnitId, anchor);
}
void Sdk::ShowMRec(std::string_view adUnitId) {
    Calls::Report(kVendor, "ShowMRec", {{"unit", adUnitId}});
    ShowView(mRec, "MREC", adUnitId);
}
void Sdk::HideMRec(std::string_view adUnitId) {
    Calls::Report(kVendor, "HideMRec", {{"unit", adUnitId}});
    shownViews_[std::string(adUnitId)] = false;
    viewStrips_.erase(std::string(adUnitId));
}
void Sdk::DestroyMRec(std::string_view adUnitId) {
    Calls::Report(kVendor, "DestroyMRec", {{"unit", adUnitId}});
    shownViews_.erase(std::string(adUnitId));
    viewStrips_.erase(std::string(adUnitId));
}

bool Sdk::IsViewShown(std::string_view adUnitId) const {
    // The map's transparent comparator lets find take the string_view without building a string.
    // Unlike indexing, find adds no entry for an unknown unit, which a const method couldn't do.
    const auto found = shownViews_.find(adUnitId);
    return found != shownViews_.end() && found->second;
}

void Sdk::ShowMediationDebugger() {
    // The call is only recorded; no debugger screen is put up.
    Calls::Report(kVendor, "ShowMediationDebugger");
}

}  // namespace sdk::adnet_b
