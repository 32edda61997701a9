#pragma once
// GameAds: the ads the game shows around its popups and between rounds, in every mode and the meta
// panels, reached through Nimbo::Seam<GameAds> (framework/common/Seam.h). The boot scene installs the
// implementation over the ads framework (FrameworkGameAds); the default has no ad network: every show
// answers NoAd at once and the banner and medium-rectangle calls do nothing.
//
// A show's callback runs exactly once on the main thread, possibly inside the call (an answer known at
// once) or frames later; the caller must check that what it acts on still exists. A rewarded ad's
// reward is granted by the caller only on Finished. Main thread only.
#include <functional>
#include <string_view>

class GameAds {
public:
    // The show results the game tells apart (the ads framework's results mapped onto them).
    enum class Result { NoAd, NotEnoughCondition, Failed, Skipped, Finished };
    using Done = std::function<void(Result)>;

    virtual ~GameAds() = default;

    // An interstitial with no placement name; `delaySeconds` > 0 shows its countdown first.
    virtual void ShowInterstitial(float /*delaySeconds*/, Done done) { done(Result::NoAd); }
    // An interstitial tagged with where and reason, at once (the drop-ball mode's between levels).
    virtual void ShowTaggedInterstitial(std::string_view /*where*/, std::string_view /*reason*/, Done done) {
        done(Result::NoAd);
    }
    // A rewarded ad tagged with where and reason (they come back in the ads' analytics events).
    virtual void ShowRewarded(std::string_view /*where*/, std::string_view /*reason*/, Done done) {
        done(Result::NoAd);
    }
    // The medium-rectangle ad at the bottom centre / every medium-rectangle ad hidden.
    virtual void ShowMRec() {}
    virtual void HideAllMRec() {}
    // The default collapsible banner / every collapsible banner hidden.
    virtual void ShowCollapsibleBanner() {}
    virtual void HideAllCollapsibleBanner() {}
};
