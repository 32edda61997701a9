#pragma once
// AdsSetup: the ads objects of the boot scene, built from the designer data "Database/Ads"
// (resources/Database/Ads.json) and the player's sdk settings.
//
// It builds one object "AdsManager", inactive (the boot activates it when the networks may start; the
// facade then keeps it across scene loads) holding:
// - the facade, with autoInitializeOnStart off (the boot initialises it) and adsCheckingInterval;
// - the networks of "networks" in that order (the priority order of every selection): "fake", "admob",
//   "applovin", each with its settings and placements ({"name", "key"} per placement, in priority order;
//   a format the data leaves out keeps the network's own list);
// - the show conditions of each format ("formats"."<format>"."conditions"), one shared component per
//   condition kind, listed in the format manager in the order given; the interstitial's
//   defaultShowDelayDuration and the view formats' allowMultiple;
// - the automatic app-open component ("autoShowAppOpen", absent: none), the automatic MRec under each
//   window named in "autoShowMRecWindows" (from the window's next build on), the watched-ads counter
//   ("recordTotalAdsWatched"), the failure toast of rewarded ads ("toastWhenShowRewardAdsFailed") and the
//   overlays around full-screen ads ("overlay": "full" overlay and delay notice, "overlay" alone,
//   "notice" alone, "none").
//
// The sdk settings' "ads" section may override the fake network's modes ("fake": {"activeMode": "on" |
// "off" | "onlyOnEditor", "showMode": "normal" | "silent", "delayShowAds", "delayShowNative"}) and
// carries the second network's SDK key ("applovin": {"sdkKey"}), which the designer data never holds.
//
// The data is checked whole. A member of the wrong kind, an unknown member, network, format or condition
// is logged as a warning with its place ("Ads setup: Database/Ads: networks[3]: unknown network
// \"adnet\"; left out") and left out, the rest builds. A missing file or one that is not a JSON object
// is logged as an error and builds the facade with the fake network alone on its defaults (then still
// open to the sdk settings). Main thread; call it while building the boot scene.
#include <string_view>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "runtime/Json.h"

namespace Nimbo::AdsSystem {

class AdsManager;

namespace AdsServices::Fake {
class FakeAdsService;
}  // namespace AdsServices::Fake
namespace AdsServices::Admob {
class AdmobAdsService;
}  // namespace AdsServices::Admob
namespace AdsServices::AppLovin {
class AppLovinAdsService;
}  // namespace AdsServices::AppLovin

// What Build made; a network the data does not list is null.
struct AdsObjects {
    engine::Ref<engine::SceneObject> object;
    engine::Ref<AdsManager> manager;
    engine::Ref<AdsServices::Fake::FakeAdsService> fake;
    engine::Ref<AdsServices::Admob::AdmobAdsService> admob;
    engine::Ref<AdsServices::AppLovin::AppLovinAdsService> appLovin;
};

class AdsSetup final {
public:
    AdsSetup() = delete;

    static constexpr std::string_view dataPath = "Database/Ads";
    static constexpr std::string_view logPrefix = "Ads setup: ";

    // From the resource dataPath and the current sdk settings.
    static AdsObjects Build();
    // From `dataText` (named `origin` in log lines) and an sdk settings "ads" section (null: none).
    static AdsObjects Build(std::string_view dataText, std::string_view origin, const runtime::Json& sdkAds,
                            std::string_view sdkOrigin);
};

}  // namespace Nimbo::AdsSystem
