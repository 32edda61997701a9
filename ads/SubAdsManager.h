#pragma once
// SubAdsManager: the base of the seven format managers, plain objects held by the facade (AdsManager).
// SubFullScreenAdsManager: the base of the interstitial, rewarded and app-open managers, with the flag of
// a show under way and the times of the last show (all start at -999, so that every capping rule on the
// time since the last show passes until the first one).
#include <memory>

namespace Nimbo::AdsSystem {

class AdsManager;

class SubAdsManager {
public:
    virtual ~SubAdsManager() = default;
    SubAdsManager(const SubAdsManager&) = delete;
    SubAdsManager& operator=(const SubAdsManager&) = delete;

    // Starts loading every placement of the format that is not ready (the facade's reload pass).
    virtual void LoadAllPlacementNotReady() = 0;
    // Each frame once the facade is initialised.
    virtual void OnUpdate() {}

    // The facade that owns this manager; set when the facade is created. Plain pointer: the facade owns
    // this object.
    Nimbo::AdsSystem::AdsManager* AdsManager = nullptr;

protected:
    SubAdsManager() = default;
};

class SubFullScreenAdsManager : public SubAdsManager {
public:
    // A show was handed to a network (or an interstitial's visible delay runs) and has not ended.
    bool IsShowing = false;

    // A network says that the ad of the show under way is on screen with the player (a cell's display
    // report, or the fake network's placeholder opened): from then on the show waits for the network's
    // answer however long the player takes. Before it, a network silent for
    // AdsConst::silentShowLimitSeconds ends the show Failed (FullScreenAdsManager.h).
    void NotifyShowOnScreen() {
        if (showOnScreen_) *showOnScreen_ = true;
    }

    // When a show was handed to a network: real time since start-up (s), NimboRx::UnscaledAppTime (s) and
    // frame number.
    float LastRealTimeStartShow = -999.0f;
    float LastUnscaledAppTimeStartShow = -999.0f;
    float LastFrameStartShow = -999.0f;
    // When the show's token finished, whatever the result.
    float LastRealTimeEndShow = -999.0f;
    float LastUnscaledTimeEndShow = -999.0f;
    float LastFrameEndShow = -999.0f;
    // When a show finished with an ad displayed (the three values above, copied).
    float LastRealTimeEndShowSuccess = -999.0f;
    float LastUnscaledTimeEndShowSuccess = -999.0f;
    float LastFrameEndShowSuccess = -999.0f;

protected:
    // The show under way's on-screen flag, shared with its silence watch; null between shows.
    std::shared_ptr<bool> showOnScreen_;
};

}  // namespace Nimbo::AdsSystem
