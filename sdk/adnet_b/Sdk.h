#pragma once
// The stand-in of the second ad network's SDK ("adnet_b"): one process-wide SDK whose ad events go out on
// event lists per format, each naming the ad unit it is about. Interstitial, app-open and rewarded ads
// are loaded and shown by ad-unit id; banners and MRecs are made by id at an anchor (and load at once),
// then shown and hidden. Revenue goes out per format on its own list. Deterministic on the engine clock;
// every call is reported to sdk::Calls (vendor "adnet_b"); one per engine instance.
//
// Answers (Script per call, standing replies from the settings' "ads"."adnet_b" section):
// - start:  InitializeSdk raises sdkInitialized with the configuration (its consent-dialog state, also
//           "consent": "unknown" | "applies" | "doesNotApply" in the settings). Default: at the next frame,
//           "doesNotApply". A never reply: the SDK never reports ready.
// - load:   every load, and the load of a made banner or MRec: a value raises loaded, an error loadFailed
//           with its code and message. Default: 10 frames.
// - show:   a full-screen show (adnet::ShowPlan): displayed (and its revenue) at the reply's timing,
//           received reward for rewarded ads as the plan says, hidden when it closes; an error reply raises
//           displayFailed. Showing a unit that is not loaded raises displayFailed (-24, "Ad not ready").
// Settings members beside the replies: "networkName" (the ad source of every ad info) and the show
// plan's members (sdk/adnet/ShowPlanSettings.h); "viewPaidMicros" (a banner's or MRec's revenue at each
// show; below 0: none). While a full-screen ad is on screen a plain placeholder covers the screen, and a
// shown view is a labelled strip at the bottom (adnet/Placeholder.h); the placeholder's Close closes the ad
// early (a rewarded ad closed so earns nothing). Calls on the main thread; events where the reply's timing
// says.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineSystem.h"
#include "sdk/adnet/EventList.h"
#include "sdk/adnet/Placeholder.h"
#include "sdk/adnet/ShowPlan.h"
#include "sdk/core/Script.h"

namespace sdk::adnet_b {

enum class ConsentDialogState : int32_t { Unknown = 0, Applies = 1, DoesNotApply = 2 };
// "Unknown", "Applies", "DoesNotApply"; the number for another value.
std::string Name(ConsentDialogState state);

struct Configuration {
    ConsentDialogState consentDialogState = ConsentDialogState::DoesNotApply;
};

struct AdInfo {
    std::string adUnitIdentifier;
    std::string format;  // "INTER", "REWARDED", "APPOPEN", "BANNER", "MREC"
    std::string networkName;
    double revenue = 0.0;  // of this impression, in dollars
};
struct ErrorInfo {
    int32_t code = 0;
    std::string message;
};
struct Reward {
    std::string label;
    int32_t amount = 0;
};

// The SDK's anchors (its own numbering: Centered comes before CenterLeft).
enum class Anchor : int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8
};
std::string Name(Anchor anchor);

struct FullScreenEvents {
    adnet::EventList<std::string, AdInfo> loaded;
    adnet::EventList<std::string, ErrorInfo> loadFailed;
    adnet::EventList<std::string, AdInfo> displayed;
    adnet::EventList<std::string, ErrorInfo, AdInfo> displayFailed;
    adnet::EventList<std::string, AdInfo> hidden;
    adnet::EventList<std::string, AdInfo> revenuePaid;
};
struct RewardedEvents : FullScreenEvents {
    adnet::EventList<std::string, Reward, AdInfo> receivedReward;
};
struct ViewEvents {
    adnet::EventList<std::string, AdInfo> loaded;
    adnet::EventList<std::string, ErrorInfo> loadFailed;
    adnet::EventList<std::string, AdInfo> expanded;
    adnet::EventList<std::string, AdInfo> collapsed;
    adnet::EventList<std::string, AdInfo> revenuePaid;
};

class Sdk final : public engine::EngineSystem {
public:
    Sdk();
    static Sdk& Get();

    adnet::EventList<Configuration> sdkInitialized;
    FullScreenEvents interstitial;
    FullScreenEvents appOpen;
    RewardedEvents rewarded;
    ViewEvents banner;
    ViewEvents mRec;
    adnet::EventList<std::string, AdInfo> crossPromoRevenuePaid;
    adnet::EventList<std::string, AdInfo> rewardedInterstitialRevenuePaid;

    void SetSdkKey(std::string_view key);
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }

    void LoadInterstitial(std::string_view adUnitId);
    void ShowInterstitial(std::string_view adUnitId);
    void LoadAppOpen(std::string_view adUnitId);
    void ShowAppOpen(std::string_view adUnitId);
    void LoadRewarded(std::string_view adUnitId);
    void ShowRewarded(std::string_view adUnitId);

    void CreateBanner(std::string_view adUnitId, Anchor anchor);
    void ShowBanner(std::string_view adUnitId);
    void HideBanner(std::string_view adUnitId);
    void DestroyBanner(std::string_view adUnitId);
    void CreateMRec(std::string_view adUnitId, Anchor anchor);
    void ShowMRec(std::string_view adUnitId);
    void HideMRec(std::string_view adUnitId);
    void DestroyMRec(std::string_view adUnitId);
    // Whether a banner or MRec of that unit is on screen now.
    bool IsViewShown(std::string_view adUnitId) const;

    void ShowMediationDebugger();

    Script<Configuration>& StartScript() { return start_; }
    Script<>& LoadScript() { return load_; }
    Script<adnet::ShowPlan>& ShowScript() { return show_; }
    std::string networkName = "House";
    int64_t viewPaidMicros = 100;

private:
    void LoadFullScreen(FullScreenEvents& events, std::string_view format, std::string_view adUnitId);
    void ShowFullScreen(FullScreenEvents& events, std::string_view format, std::string_view adUnitId,
                        RewardedEvents* rewardedEvents);
    void CreateView(ViewEvents& events, std::string_view format, std::string_view adUnitId, Anchor anchor);
    void ShowView(ViewEvents& events, std::string_view format, std::string_view adUnitId);
    AdInfo Info(std::string_view adUnitId, std::string_view format, int64_t micros) const;

    Script<Configuration> start_;
    Script<> load_;
    Script<adnet::ShowPlan> show_;
    bool initialized_ = false;
    std::string sdkKey_;
    std::map<std::string, bool, std::less<>> loadedUnits_;  // full-screen units loaded and not yet shown
    std::map<std::string, bool, std::less<>> shownViews_;
    // What is on screen (adnet/Placeholder.h): a full-screen ad until it closes, each shown view.
    struct Showing {
        bool closed = false;
        std::unique_ptr<adnet::Placeholder> placeholder;
    };
    std::vector<std::shared_ptr<Showing>> neverClosed_;  // ads whose plan never closes them
    std::map<std::string, std::unique_ptr<adnet::Placeholder>, std::less<>> viewStrips_;
};

}  // namespace sdk::adnet_b
