#pragma once
// FrameworkGameAds: the game's ads (GameAds) over the ads framework's facade (AdsManager): an
// interstitial with no placement name (after its countdown when a delay is given) or tagged with where
// and reason, and a rewarded ad tagged with where and reason. The framework's results map onto the game's: NoAdsServiceReady is NoAd,
// Pending (another full-screen ad on screen) and NotEnoughCondition are NotEnoughCondition, Failed,
// Skipped and Finished keep their names, and a show that ended without a result (canceled, faulted) is
// Failed; without an ads manager every show is NoAd at once. The medium rectangle shows at the bottom
// centre and the collapsible banner at its default place, through the facade's view managers (nothing
// without an ads manager); their show results are not waited for. Each full-screen show's result is
// logged as the game gets it ("Ads: interstitial Skipped", "Ads: rewarded result_popup/revive Finished").
// The game's start-up installs it (Install(), through shell/AppStart), unless the run already has a
// GameAds (a test's double, a script's stand-in). Main thread only.
#include "meta/common/GameAds.h"

class FrameworkGameAds final : public GameAds {
public:
    // Installs a FrameworkGameAds for the current run when none is installed.
    static void Install();

    void ShowInterstitial(float delaySeconds, Done done) override;
    void ShowTaggedInterstitial(std::string_view where, std::string_view reason, Done done) override;
    void ShowRewarded(std::string_view where, std::string_view reason, Done done) override;
    void ShowMRec() override;
    void HideAllMRec() override;
    void ShowCollapsibleBanner() override;
    void HideAllCollapsibleBanner() override;
};
