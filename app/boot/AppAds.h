#pragma once
// AppAds: what the app's start-up and its scene switches ask of the ads: the two ad networks' start-up, the
// ads manager's initialisation, the app-open ad at launch, hiding the collapsible banners. Reached through
// Nimbo::Seam<AppAds>; the game's ads install the real calls. The default is a game without ad networks:
// the first network cannot start (false), the second reports ready at once, the ads manager is initialised
// at once and never has an app-open ad ready, and there is no banner to hide. Main thread only; tokens
// finish on the main thread.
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

    // AdsManager::Initialize().
    virtual void InitializeAdsManager() {}
    // The ads manager exists and has reported initialised.
    virtual bool IsAdsManagerInitialized() { return true; }
    // AppOpenAdsManager::IsAnyReady().
    virtual bool IsAnyAppOpenReady() { return false; }
    // AppOpenAdsManager::Show() without a placement name: ends when the show is over.
    virtual std::shared_ptr<WaitToken<>> ShowAppOpen() { return WaitToken<>::CreateHasResulted(); }

    // CollapsibleBannerAdsManager::HideAll().
    virtual void HideAllCollapsibleBanners() {}
};
