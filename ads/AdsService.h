#pragma once
// AdsService: the component of one ad network, on an object of the boot scene. It offers one placement
// service per format through seven virtual getters; each starts as the not-supported service of its
// format, and a network overrides the getters of the formats it serves.
//
// A network provides ServiceId, ExecuteInitialize (a token that ends true when the network is ready to
// load, false when it cannot start; never canceled or faulted) and ExecuteTerminate. Main thread.
#include <memory>
#include <string>
#include <vector>

#include "ads/placements/FullScreenAdsService.h"
#include "ads/placements/NativeAdsService.h"
#include "ads/placements/ViewAdsService.h"
#include "engine/Component.h"
#include "framework/rx/WaitToken.h"

namespace Nimbo::AdsSystem {

class AdsService : public engine::Component {
public:
    ~AdsService() override;

    // The network id ("admob", "applovin", "fake"); ids compare as exact text.
    virtual std::string ServiceId() const = 0;

    // Gives each sub-service its back-reference, then starts the network (ExecuteInitialize()). Every call
    // starts it again. The token ends with the network's answer, or false (logged) when the network has
    // not answered within AdsConst::silentStartLimitSeconds of real time; an answer after that is ignored.
    std::shared_ptr<WaitToken<bool>> Initialize();
    // ExecuteTerminate(); an exception is logged.
    void Terminate();
    // The seven sub-services in the order Banner, Interstitial, Rewarded, AppOpen, Native, MRec,
    // CollapsibleBanner (through the getters), built on first use.
    const std::vector<SubAdsService*>& GetAllSubAdsService();

    virtual InterstitialAdsService& Interstitial() { return *interstitial_; }
    virtual RewardedAdsService& Rewarded() { return *rewarded_; }
    virtual BannerAdsService& Banner() { return *banner_; }
    virtual AppOpenAdsService& AppOpen() { return *appOpen_; }
    virtual NativeAdsService& Native() { return *native_; }
    virtual MRecAdsService& MRec() { return *mRec_; }
    virtual CollapsibleBannerAdsService& CollapsibleBanner() { return *collapsibleBanner_; }

protected:
    AdsService();

    virtual std::shared_ptr<WaitToken<bool>> ExecuteInitialize() = 0;
    virtual void ExecuteTerminate() = 0;

private:
    std::unique_ptr<InterstitialAdsService> interstitial_;
    std::unique_ptr<RewardedAdsService> rewarded_;
    std::unique_ptr<BannerAdsService> banner_;
    std::unique_ptr<AppOpenAdsService> appOpen_;
    std::unique_ptr<NativeAdsService> native_;
    std::unique_ptr<MRecAdsService> mRec_;
    std::unique_ptr<CollapsibleBannerAdsService> collapsibleBanner_;
    std::vector<SubAdsService*> internal_ListSubAdsService;
};

}  // namespace Nimbo::AdsSystem
