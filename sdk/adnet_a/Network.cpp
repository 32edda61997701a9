/*
 * Plays the part of an ad network whose full-screen ads and banners are objects with their own
 * events. Calls that act on the network, an ad or a banner are reported to Calls first, and those
 * with a scripted outcome then take a reply from the start, load or show script, which Answer
 * turns into callbacks or events at the reply's timing. A full-screen load hands its callback a
 * new ad object, whose Show runs Play, while banners are created directly and load themselves.
 * Since answers arrive later, ads and banners hold themselves by shared pointer in the pending
 * work and check their destroyed flag before raising most events.
 */
#include "sdk/adnet_a/Network.h"

#include <utility>

#include "engine/Engine.h"
#include "sdk/adnet/ShowPlanSettings.h"
#include "sdk/core/Answer.h"
#include "sdk/core/Calls.h"
#include "sdk/core/Scheduler.h"
#include "sdk/core/Settings.h"

namespace sdk::adnet_a {

namespace {

constexpr std::string_view kVendor = "adnet_a";

std::string_view AnchorName(Anchor anchor) {
    switch (anchor) {
        case Anchor::Top:
            return "top";
        case Anchor::Bottom:
            return "bottom";
        case Anchor::TopLeft:
            return "topLeft";
        case Anchor::TopRight:
            return "topRight";
        case Anchor::BottomLeft:
            return "bottomLeft";
        case Anchor::BottomRight:
            return "bottomRight";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "unknown";
}

// Fixed(320, 50) gives "320x50". An adaptive size carries width and height 0, so it is described
// by its orientation instead of "0x0".
std::string SizeText(const AdSize& size) {
    if (size.anchoredAdaptive)
        return size.orientation == Orientation::Landscape ? "adaptive landscape" : "adaptive portrait";
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

}  // namespace

// ---- network ----

Network::Network()
    : start_(Reply<>::Ok()), load_(Reply<>::Ok().AfterFrames(10)), show_(Reply<adnet::ShowPlan>::Ok({})) {
    SettingsSection ads("ads");
    SettingsSection section = ads.Sub("adnet_a");
    section.ReadReply("start", start_);
    section.ReadReply("load", load_);
    adnet::ReadShowPlan(section, show_);
    section.Read("adapter", adapterClassName);
    // The setting is read through an int copy of the 64-bit member and written back only when Read
    // returns true, so otherwise the default of 100 stays.
    int paid = static_cast<int>(bannerPaidMicros);
    if (section.Read("bannerPaidMicros", paid, -1)) bannerPaidMicros = paid;
    section.ReportUnknown();
}

Network& Network::Get() {
    return engine::Engine::Instance().GetSystem<Network>();
}

void Network::SetPauseAppOnBackground(bool pause) {
    Calls::Report(kVendor, "SetPauseAppOnBackground", {{"pause", pause}});
}

void Network::SetRequestConfiguration(const RequestConfiguration& configuration) {
    Calls::Report(kVendor, "SetRequestConfiguration",
                  {{"childDirected", static_cast<int64_t>(configuration.childDirected)}});
    configuration_ = configuration;
}

void Network::Initialize(std::function<void()> onComplete) {
    Calls::Report(kVendor, "Initialize");
    // The flag is set before onComplete runs, so a callback that asks Initialized() already gets
    // true. An empty onComplete is allowed.
    Answer<std::monostate>(
        start_.Take(),
        [this, onComplete = std::move(onComplete)](const std::monostate&) {
            initialized_ = true;
            if (onComplete) onComplete();
        },
        nullptr);
}

template <class Ad>
void Network::Load(std::string_view operation, std::string_view unitId, LoadCallback<Ad> callback) {
    // The unit id is copied because the view may be gone when the answer comes. The adapter name
    // is copied too, so a change to adapterClassName during the wait doesn't touch this ad. The
    // callback tells three outcomes apart: an ad without an error, an error without an ad, or
    // neither when the load was cancelled.
    Answer<std::monostate>(
        load_.Take(),
        [unit = std::string(unitId), callback, adapter = adapterClassName](const std::monostate&) {
            if (callback) callback(std::make_shared<Ad>(unit, ResponseInfo{adapter}), std::nullopt);
        },
        [callback](const SdkError& error) {
            if (callback) callback(nullptr, AdError{static_cast<int32_t>(error.code), error.message});
        },
        [callback] {
            if (callback) callback(nullptr, std::nullopt);
        });
    (void)operation;
}

void Network::LoadInterstitial(std::string_view unitId, const AdRequest& /*request*/,
                               LoadCallback<InterstitialAd> callback) {
    Calls::Report(kVendor, "LoadInterstitial", {{"unit", unitId}});
    Load<InterstitialAd>("LoadInterstitial", unitId, std::move(callback));
}

void Network::LoadRewarded(std::string_view unitId, const AdRequest& /*request*/,
                           LoadCallback<RewardedAd> callback) {
    Calls::Report(kVendor, "LoadRewarded", {{"unit", unitId}});
    Load<RewardedAd>("LoadRewarded", unitId, std::move(callback));
}

void Network::LoadAppOpen(std::string_view unitId, Orientation orientation, const AdRequest& /*request*/,
                          LoadCallback<AppOpenAd> callback) {
    Calls::Report(kVendor, "LoadAppOpen",
                  {{"unit", unitId},
                   {"orientation", orientation == Orientation::Landscape ? "landscape" : "portrait"}});
    // The orientation goes into the report above and is not passed on to the ad.
    Load<AppOpenAd>("LoadAppOpen", unitId, std::move(callback));
}

std::shared_ptr<BannerView> Network::CreateBannerView(std::string_view unitId, const AdSize& size,
                                                      Anchor anchor) {
    Calls::Report(kVendor, "CreateBannerView",
                  {{"unit", unitId}, {"size", SizeText(size)}, {"anchor", AnchorName(anchor)}});
    // The network keeps no reference, so the caller must hold the view. It has to be owned by a
    // shared_ptr, because BannerView::Load calls shared_from_this.
    return std::make_shared<BannerView>(std::string(unitId), size, anchor);
}

// ---- full-screen ads ----

namespace {

// How a player reads the ad's kind.
std::string KindText(const std::string& kind) {
    if (kind == "Rewarded") return "rewarded ad";
    if (kind == "AppOpen") return "app-open ad";
    return "interstitial";
}

}  // namespace

// Takes the ad off the screen without raising closed. The flag stops an opening or a timed close
// that is still scheduled, since those tasks keep the object alive and test it when they run.
void FullScreenAd::Destroy() {
    Calls::Report(kVendor, "Destroy", {{"kind", kind_}, {"unit", unitId_}});
    destroyed_ = true;
    placeholder_.reset();
}

void FullScreenAd::Play(std::function<void()> earned) {
    Calls::Report(kVendor, "Show", {{"kind", kind_}, {"unit", unitId_}});
    // Taken before the state check, so a refused show uses up a show reply as well. The refusal
    // then arrives at that reply's timing instead of inside the call.
    const Reply<adnet::ShowPlan> reply = Network::Get().show_.Take();
    auto self = shared_from_this();
    if (destroyed_ || shown_) {
        Scheduler::Get().Schedule(reply.timing, [self] {
            self->failedToShow.Raise(AdError{1, "The ad was already shown or released"});
        });
        return;
    }
    // Set before the outcome is known, so an ad whose show fails can't be shown again and a new
    // one has to be loaded.
    shown_ = true;
    // The later steps build their own Timing, so the thread choice is carried along to make the
    // close and a late reward run where the opening did.
    const bool worker = reply.timing.workerThread;
    Answer<adnet::ShowPlan>(
        reply,
        [self, earned, worker](const adnet::ShowPlan& plan) {
            if (self->destroyed_) return;
            self->opened.Raise();
            // An amount of 0 still raises paid; only a negative one means that no impression is
            // reported.
            if (plan.paidMicros >= 0) self->paid.Raise(AdValue{plan.paidMicros, plan.currency});
            // The player who closes the ad before its end earns nothing.
            const std::weak_ptr<FullScreenAd> weak = self;
            // The ad owns the placeholder and the placeholder holds this callback, so a strong
            // pointer here would form a cycle and keep the ad alive for as long as the placeholder
            // stood.
            self->placeholder_ = adnet::Placeholder::FullScreen("Ad network A", KindText(self->kind_), [weak] {
                const std::shared_ptr<FullScreenAd> ad = weak.lock();
                if (ad == nullptr || ad->destroyed_ || ad->closed_) return;
                ad->closed_ = true;
                ad->placeholder_.reset();
                ad->closed.Raise();
            });
            // With a negative time no close is scheduled, and the ad stays up until the player
            // closes it or Destroy is called.
            if (plan.closeAfterSeconds < 0.0) return;
            Timing close;
            close.seconds = plan.closeAfterSeconds;
            close.workerThread = worker;
            // With closeAfterSeconds 1 and rewardDelaySeconds 0.5, BeforeClose gives the reward
            // and then closed, both at 1 s after the opening. AfterClose gives closed at 1 s and
            // the reward at 1.5 s.
            Scheduler::Get().Schedule(close, [self, earned, plan, worker] {
                // If the player closed the ad first, closed has already been raised, and leaving
                // here is what withholds the reward.
                if (self->destroyed_ || self->closed_) return;
                self->closed_ = true;
                self->placeholder_.reset();
                if (plan.reward == adnet::RewardAt::BeforeClose && earned) earned();
                self->closed.Raise();
                if (plan.reward != adnet::RewardAt::AfterClose || !earned) return;
                Timing late;
                late.seconds = plan.rewardDelaySeconds;
                late.workerThread = worker;
                Scheduler::Get().Schedule(late, [earned] { earned(); });
            });
        },
        [self](const SdkError& error) {
            if (!self->destroyed_)
                self->failedToShow.Raise(AdError{static_cast<int32_t>(error.code), error.message});
        });
}

// ---- banner views ----

void BannerView::Load(const AdRequest& request) {
    std::vector<CallArg> args{{"unit", unitId_}};
    for (const auto& [key, value] : request.extras) args.emplace_back(key, value);
    Calls::Report(kVendor, "LoadBanner", std::move(args));
    auto self = shared_from_this();
    // Banner loads draw on the same load script as the full-screen loads, so both kinds use up its
    // replies.
    Answer<std::monostate>(
        Network::Get().load_.Take(),
        [self](const std::monostate&) {
            if (!self->destroyed_) self->loaded.Raise();
        },
        [self](const SdkError& error) {
            if (!self->destroyed_)
                self->loadFailed.Raise(AdError{static_cast<int32_t>(error.code), error.message});
        },
        [self] {
            // The event has no form for "neither", so a cancelled load arrives as a failure with
            // code 0 and an empty message.
            if (!self->destroyed_) self->loadFailed.Raise(AdError{0, ""});
        });
}

void BannerView::Show() {
    Calls::Report(kVendor, "ShowBanner", {{"unit", unitId_}});
    if (destroyed_) return;
    shown_ = true;
    // A repeated Show keeps the strip that is already up, yet still raises paid below. The strip
    // knows just two places, so the six anchors fold into top or bottom. Its height is three times
    // the ad's, so 250 becomes 750, and a size without a height, such as an adaptive one, gets
    // 150.
    if (strip_ == nullptr) {
        const bool top = anchor_ == Anchor::Top || anchor_ == Anchor::TopLeft || anchor_ == Anchor::TopRight;
        // A banner 50 units high on a 360-unit-wide phone.
        const float height = size_.height > 0 ? static_cast<float>(size_.height) * 3.0f : 150.0f;
        strip_ = adnet::Placeholder::Banner("Ad network A", "banner", top ? adnet::StripAnchor::Top : adnet::StripAnchor::Bottom,
                                            height);
    }
    if (const int64_t micros = Network::Get().bannerPaidMicros; micros >= 0)
        paid.Raise(AdValue{micros, "USD"});
}

// Leaves destroyed_ alone, so a later Show builds a new strip and raises paid again.
void BannerView::Hide() {
    Calls::Report(kVendor, "HideBanner", {{"unit", unitId_}});
    shown_ = false;
    strip_.reset();
}

void BannerView::Destroy() {
    Calls::Report(kVendor, "DestroyBanner", {{"unit", unitId_}});
    shown_ = false;
    destroyed_ = true;
    strip_.reset();
}

ResponseInfo BannerView::GetResponseInfo() const {
    // Read at the time of the call, whereas a full-screen ad keeps the name that was current when
    // its load was requested.
    return {Network::Get().adapterClassName};
}

}  // namespace sdk::adnet_a
