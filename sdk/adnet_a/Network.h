#pragma once
// The stand-in of the first ad network's SDK ("adnet_a"): start-up, full-screen ads (interstitial,
// rewarded, app-open) loaded as objects with their own events, and banner views. Deterministic on the
// engine clock; every call is reported to sdk::Calls (vendor "adnet_a"); one per engine instance.
//
// Answers (Script per call, standing replies from the settings' "ads"."adnet_a" section):
// - start:  Initialize's completion. A value completes it; a throw reply throws SdkException from
//           Initialize; never: no completion. Default: at the next frame.
// - load:   every full-screen load and banner load. A value: the ad loaded (full-screen: the callback gets
//           the ad); an error: the load failed with the reply's code and message; a cancel: the callback
//           gets neither an ad nor an error. Default: 10 frames.
// - show:   what a shown full-screen ad does (adnet::ShowPlan): opens at the reply's timing (an error
//           reply: fails to show with its code and message; never: nothing happens), reports the paid
//           impression at the opening, grants a rewarded ad's reward and closes as the plan says.
//           Default: opens at the next frame, closes 1 s later, rewarded before the close.
// While a full-screen ad is on screen a plain placeholder covers the screen, and a shown banner view is a
// labelled strip at its anchor (adnet/Placeholder.h); the placeholder's Close closes the ad early (a
// rewarded ad closed so earns nothing).
// A reply "on a worker thread" raises its callbacks and events there. Settings members beside the
// three replies: "adapter" (the mediation adapter class name of every response), the show plan's
// "closeAfterSeconds", "reward" ("beforeClose", "afterClose", "never"), "rewardDelaySeconds",
// "paidMicros", "currency", and "bannerPaidMicros" (reported at each banner show; below 0: none).
// Main thread for calls; events come where the reply's timing says.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/EngineSystem.h"
#include "sdk/adnet/EventList.h"
#include "sdk/adnet/Placeholder.h"
#include "sdk/adnet/ShowPlan.h"
#include "sdk/core/Script.h"

namespace sdk::adnet_a {

// The unit ids this network publishes for tests.
struct TestUnits {
    static constexpr std::string_view interstitial = "adnet-a/test/interstitial";
    static constexpr std::string_view rewarded = "adnet-a/test/rewarded";
    static constexpr std::string_view banner = "adnet-a/test/banner";
    static constexpr std::string_view native = "adnet-a/test/native";
    static constexpr std::string_view appOpen = "adnet-a/test/app-open";
    static constexpr std::string_view collapsibleBanner = "adnet-a/test/collapsible-banner";
};

enum class ChildDirected : int32_t { Unspecified = -1, No = 0, Yes = 1 };
struct RequestConfiguration {
    ChildDirected childDirected = ChildDirected::Unspecified;
};

struct AdRequest {
    std::map<std::string, std::string> extras;
};
struct AdError {
    int32_t code = 0;
    std::string message;
};
struct AdValue {
    int64_t micros = 0;
    std::string currency;
};
struct ResponseInfo {
    std::string mediationAdapterClassName;
};

enum class Orientation { Portrait, Landscape };
enum class Anchor { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

struct AdSize {
    bool anchoredAdaptive = false;
    int32_t width = 0;
    int32_t height = 0;
    Orientation orientation = Orientation::Portrait;

    static AdSize Fixed(int32_t w, int32_t h) { return {false, w, h, Orientation::Portrait}; }
    // The full width of the screen at the network's height for the orientation.
    static AdSize AnchoredAdaptive(Orientation o) { return {true, 0, 0, o}; }
};

class Network;

// A loaded full-screen ad. Show it once; Destroy releases it (no event after that).
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;

    const std::string& UnitId() const { return unitId_; }
    const std::string& Kind() const { return kind_; }
    ResponseInfo GetResponseInfo() const { return responseInfo_; }
    bool IsDestroyed() const { return destroyed_; }
    void Destroy();

    adnet::EventList<> opened;
    adnet::EventList<AdError> failedToShow;
    adnet::EventList<> closed;
    adnet::EventList<AdValue> paid;

protected:
    FullScreenAd(std::string kind, std::string unitId, ResponseInfo info)
        : kind_(std::move(kind)), unitId_(std::move(unitId)), responseInfo_(std::move(info)) {}
    // Plays the ad by the network's show script; `earned` (rewarded ads) is called with the reward.
    void Play(std::function<void()> earned);

private:
    std::string kind_;
    std::string unitId_;
    ResponseInfo responseInfo_;
    bool shown_ = false;
    bool destroyed_ = false;
    bool closed_ = false;
    // On screen from the opening to the close (adnet/Placeholder.h).
    std::unique_ptr<adnet::Placeholder> placeholder_;
};

class InterstitialAd final : public FullScreenAd {
public:
    InterstitialAd(std::string unitId, ResponseInfo info)
        : FullScreenAd("Interstitial", std::move(unitId), info) {}
    void Show() { Play(nullptr); }
};

class AppOpenAd final : public FullScreenAd {
public:
    AppOpenAd(std::string unitId, ResponseInfo info) : FullScreenAd("AppOpen", std::move(unitId), info) {}
    void Show() { Play(nullptr); }
};

class RewardedAd final : public FullScreenAd {
public:
    RewardedAd(std::string unitId, ResponseInfo info) : FullScreenAd("Rewarded", std::move(unitId), info) {}
    // `onUserEarnedReward` is called when the player has earned the reward.
    void Show(std::function<void()> onUserEarnedReward) { Play(std::move(onUserEarnedReward)); }
};

// A banner view: made at once (not loaded), loaded with a request, shown and hidden at will.
class BannerView final : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::string unitId, AdSize size, Anchor anchor)
        : unitId_(std::move(unitId)), size_(size), anchor_(anchor) {}

    void Load(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    ResponseInfo GetResponseInfo() const;

    const std::string& UnitId() const { return unitId_; }
    const AdSize& Size() const { return size_; }
    Anchor GetAnchor() const { return anchor_; }
    bool IsShown() const { return shown_; }
    bool IsDestroyed() const { return destroyed_; }

    adnet::EventList<> loaded;
    adnet::EventList<AdError> loadFailed;
    adnet::EventList<> opened;
    adnet::EventList<> closed;
    adnet::EventList<AdValue> paid;

private:
    std::string unitId_;
    AdSize size_;
    Anchor anchor_;
    bool shown_ = false;
    bool destroyed_ = false;
    // On screen while the view is shown (adnet/Placeholder.h).
    std::unique_ptr<adnet::Placeholder> strip_;
};

template <class Ad>
using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

class Network final : public engine::EngineSystem {
public:
    Network();
    // The current engine instance's (made on first use).
    static Network& Get();

    void SetPauseAppOnBackground(bool pause);
    void SetRequestConfiguration(const RequestConfiguration& configuration);
    // `onComplete` runs once the SDK is ready (the start script).
    void Initialize(std::function<void()> onComplete);

    void LoadInterstitial(std::string_view unitId, const AdRequest& request,
                          LoadCallback<InterstitialAd> callback);
    void LoadRewarded(std::string_view unitId, const AdRequest& request, LoadCallback<RewardedAd> callback);
    void LoadAppOpen(std::string_view unitId, Orientation orientation, const AdRequest& request,
                     LoadCallback<AppOpenAd> callback);
    std::shared_ptr<BannerView> CreateBannerView(std::string_view unitId, const AdSize& size, Anchor anchor);

    Script<>& StartScript() { return start_; }
    Script<>& LoadScript() { return load_; }
    Script<adnet::ShowPlan>& ShowScript() { return show_; }
    std::string adapterClassName = "net.adnet.mediation.HouseAdapter";
    int64_t bannerPaidMicros = 100;

    bool Initialized() const { return initialized_; }
    const RequestConfiguration& Configuration() const { return configuration_; }

private:
    friend class FullScreenAd;
    friend class BannerView;

    template <class Ad>
    void Load(std::string_view operation, std::string_view unitId, LoadCallback<Ad> callback);

    Script<> start_;
    Script<> load_;
    Script<adnet::ShowPlan> show_;
    RequestConfiguration configuration_;
    bool initialized_ = false;
};

}  // namespace sdk::adnet_a
