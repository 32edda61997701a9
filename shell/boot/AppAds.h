#pragma once
// AppAds: what the app's start-up and its scene switches ask of the ads beyond the ads manager: the two
// ad networks' start-up (AdMob, AppLovin MAX) and hiding the collapsible banners. Reached through
// Nimbo::Seam<AppAds>; the boot scene installs the shipped calls (NetworkAppAds). The default is a game
// without those two networks: AdMob cannot start (false), MAX reports ready at once, and there is no
// collapsible banner to hide. Main thread only; tokens finish on the main thread.
#include <memory>

#include "framework/rx/WaitToken.h"

class AppAds {
public:
    virtual ~AppAds() = default;

    // Starts the AdMob network (AdsService::Initialize): true once it is ready to load.
    virtual std::shared_ptr<WaitToken<bool>> InitializeAdmob() { return WaitToken<bool>::CreateHasResulted(false); }
    // Loads every AdMob app-open placement that is not ready.
    virtual void LoadAdmobAppOpenNotReady() {}
    // Starts the AppLovin MAX SDK once (InitializeFromExternal); ends when the SDK reports itself initialised.
    virtual std::shared_ptr<WaitToken<>> InitializeAppLovinFromExternal() { return WaitToken<>::CreateHasResulted(); }

    // CollapsibleBannerAdsManager::HideAll().
    virtual void HideAllCollapsibleBanners() {}
};
