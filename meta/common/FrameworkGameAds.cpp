#include "meta/common/FrameworkGameAds.h"

#include <memory>

#include "ads/AdsManager.h"
#include "framework/common/Seam.h"

namespace {

using Nimbo::AdsSystem::AdsManager;
using Result = GameAds::Result;

template <class ShowResult>
Result Map(ShowResult result) {
    switch (result) {
        case ShowResult::NoAdsServiceReady:
            return Result::NoAd;
        case ShowResult::Failed:
            return Result::Failed;
        case ShowResult::Skipped:
            return Result::Skipped;
        case ShowResult::Finished:
            return Result::Finished;
        case ShowResult::Null:
        case ShowResult::Pending:
        case ShowResult::NotEnoughCondition:
            return Result::NotEnoughCondition;
    }
    return Result::Failed;
}

// Calls `done` once, when the show's token ends.
template <class Token>
void Answer(const std::shared_ptr<Token>& token, GameAds::Done done) {
    if (token == nullptr) {
        done(Result::Failed);
        return;
    }
    (void)token->OnFinish([done = std::move(done)](const std::shared_ptr<Token>& finished) {
        done(finished->HasResulted() ? Map(finished->Result()) : Result::Failed);
    });
}

}  // namespace

void FrameworkGameAds::Install() {
    if (Nimbo::Seam<GameAds>::Installed() == nullptr)
        Nimbo::Seam<GameAds>::Install(std::make_shared<FrameworkGameAds>());
}

void FrameworkGameAds::ShowInterstitial(float delaySeconds, Done done) {
    Nimbo::AdsSystem::InterstitialAdsManager* interstitial = AdsManager::Interstitial();
    if (interstitial == nullptr) {
        done(Result::NoAd);
        return;
    }
    Answer(delaySeconds > 0.0f ? interstitial->ShowDelay(delaySeconds) : interstitial->Show(), std::move(done));
}

void FrameworkGameAds::ShowTaggedInterstitial(std::string_view where, std::string_view reason, Done done) {
    Nimbo::AdsSystem::InterstitialAdsManager* interstitial = AdsManager::Interstitial();
    if (interstitial == nullptr) {
        done(Result::NoAd);
        return;
    }
    Answer(interstitial->Show(where, reason), std::move(done));
}

void FrameworkGameAds::ShowRewarded(std::string_view where, std::string_view reason, Done done) {
    Nimbo::AdsSystem::RewardedAdsManager* rewarded = AdsManager::Rewarded();
    if (rewarded == nullptr) {
        done(Result::NoAd);
        return;
    }
    Answer(rewarded->Show(where, reason), std::move(done));
}

void FrameworkGameAds::ShowMRec() {
    if (Nimbo::AdsSystem::MRecAdsManager* mrec = AdsManager::MRec())
        (void)mrec->Show(Nimbo::AdsSystem::MRecPosition::BottomCenter);
}

void FrameworkGameAds::HideAllMRec() {
    if (Nimbo::AdsSystem::MRecAdsManager* mrec = AdsManager::MRec()) mrec->HideAll();
}

void FrameworkGameAds::ShowCollapsibleBanner() {
    if (Nimbo::AdsSystem::CollapsibleBannerAdsManager* banner = AdsManager::CollapsibleBanner()) (void)banner->Show();
}

void FrameworkGameAds::HideAllCollapsibleBanner() {
    if (Nimbo::AdsSystem::CollapsibleBannerAdsManager* banner = AdsManager::CollapsibleBanner()) banner->HideAll();
}
