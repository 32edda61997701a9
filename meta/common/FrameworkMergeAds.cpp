/*
 * Passes the merge game's ad calls on to the managers that AdsManager hands out, looked up again
 * on each call. A full-screen show goes through Answer, which waits for the show's token to end
 * and turns its result into the game's own with Map. The banner and medium-rectangle calls have no
 * callback and drop what the framework returns.
 */
#include "meta/common/FrameworkMergeAds.h"

#include <memory>

#include "ads/AdsManager.h"
#include "framework/common/Seam.h"

namespace {

using Nimbo::AdsSystem::AdsManager;
using Result = MergeAds::Result;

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
    // Reached only by a value outside the enumerators above; it counts as a failure, so no reward
    // is granted for it.
    return Result::Failed;
}

// Calls `done` once, when the show's token ends.
template <class Token>
void Answer(const std::shared_ptr<Token>& token, MergeAds::Done done) {
    // Without a token there is no end to wait for, so the answer is given here and the caller is
    // not left waiting.
    if (token == nullptr) {
        done(Result::Failed);
        return;
    }
    (void)token->OnFinish([done = std::move(done)](const std::shared_ptr<Token>& finished) {
        done(finished->HasResulted() ? Map(finished->Result()) : Result::Failed);
    });
}

}  // namespace

void FrameworkMergeAds::Install() {
    if (Nimbo::Seam<MergeAds>::Installed() == nullptr) Nimbo::Seam<MergeAds>::Install(std::make_shared<FrameworkMergeAds>());
}

void FrameworkMergeAds::ShowInterstitial(float delaySeconds, Done done) {
    Nimbo::AdsSystem::InterstitialAdsManager* interstitial = AdsManager::Interstitial();
    if (interstitial == nullptr) {
        done(Result::NoAd);
        return;
    }
    // A delay of zero or less skips the countdown.
    Answer(delaySeconds > 0.0f ? interstitial->ShowDelay(delaySeconds) : interstitial->Show(), std::move(done));
}

void FrameworkMergeAds::ShowRewarded(std::string_view where, std::string_view reason, Done done) {
    Nimbo::AdsSystem::RewardedAdsManager* rewarded = AdsManager::Rewarded();
    if (rewarded == nullptr) {
        done(Result::NoAd);
        return;
    }
    // `done` may already run inside this call, so nothing follows it.
    Answer(rewarded->Show(where, reason), std::move(done));
}

void FrameworkMergeAds::ShowMRec() {
    if (Nimbo::AdsSystem::MRecAdsManager* mrec = AdsManager::MRec())
        (void)mrec->Show(Nimbo::AdsSystem::MRecPosition::BottomCenter);
}

void FrameworkMergeAds::HideAllMRec() {
    if (Nimbo::AdsSystem::MRecAdsManager* mrec = AdsManager::MRec()) mrec->HideAll();
}

void FrameworkMergeAds::ShowCollapsibleBanner() {
    if (Nimbo::AdsSystem::CollapsibleBannerAdsManager* banner = AdsManager::CollapsibleBanner()) (void)banner->Show();
}

void FrameworkMergeAds::HideAllCollapsibleBanner() {
    if (Nimbo::AdsSystem::CollapsibleBannerAdsManager* banner = AdsManager::CollapsibleBanner()) banner->HideAll();
}
