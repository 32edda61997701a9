/*
 * Passes the game's ad calls to the ads framework's managers and turns each full-screen show into
 * one answer. A show gives a token; Answer waits for it to end, Map translates its result, and
 * Tell logs it and calls the game back. A missing manager goes straight to Tell with NoAd, so the
 * caller hears back on that path too. Banner and medium-rectangle calls give no answer and do
 * nothing without their manager.
 */
#include "meta/common/FrameworkGameAds.h"

#include <memory>
#include <string>
#include <string_view>

#include "ads/AdsManager.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "framework/common/Seam.h"

namespace {

using Nimbo::AdsSystem::AdsManager;
using Result = GameAds::Result;

// A template, so it takes whichever enum a token's Result() returns, as long as it has these
// enumerators. There is no default case; a value outside the list falls through to Failed.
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

std::string_view NameOf(Result result) {
    switch (result) {
        case Result::NoAd:
            return "NoAd";
        case Result::NotEnoughCondition:
            return "NotEnoughCondition";
        case Result::Failed:
            return "Failed";
        case Result::Skipped:
            return "Skipped";
        case Result::Finished:
            return "Finished";
    }
    return "?";
}

// Logs "Ads: <what> <result>" and calls `done` with the result.
void Tell(const std::string& what, Result result, const GameAds::Done& done) {
    // Logged before the callback runs, so the result stands in the log ahead of anything the
    // callback logs. `done` must hold a function, as it is called without a test.
    engine::Log::Info(engine::Concat({"Ads: ", what, " ", NameOf(result)}));
    done(result);
}

// Calls `done` once, when the show's token ends.
template <class Token>
void Answer(const std::shared_ptr<Token>& token, std::string what, GameAds::Done done) {
    // With no token nothing would ever call back, so the failure is told at once, inside the
    // caller's own call.
    if (token == nullptr) {
        Tell(what, Result::Failed, done);
        return;
    }
    (void)token->OnFinish([what = std::move(what), done = std::move(done)](const std::shared_ptr<Token>& finished) {
        // HasResulted is asked first: a token that was canceled or faulted has ended without a
        // result to map, and counts as Failed.
        Tell(what, finished->HasResulted() ? Map(finished->Result()) : Result::Failed, done);
    });
}

}  // namespace

void FrameworkGameAds::Install() {
    // Installed() is tested, not Get(), which would hand back the default GameAds when none is
    // installed.
    if (Nimbo::Seam<GameAds>::Installed() == nullptr)
        Nimbo::Seam<GameAds>::Install(std::make_shared<FrameworkGameAds>());
}

void FrameworkGameAds::ShowInterstitial(float delaySeconds, Done done) {
    Nimbo::AdsSystem::InterstitialAdsManager* interstitial = AdsManager::Interstitial();
    if (interstitial == nullptr) {
        Tell("interstitial", Result::NoAd, done);
        return;
    }
    // A delay of 0 or less shows at once with no countdown.
    Answer(delaySeconds > 0.0f ? interstitial->ShowDelay(delaySeconds) : interstitial->Show(), "interstitial",
           std::move(done));
}

void FrameworkGameAds::ShowTaggedInterstitial(std::string_view where, std::string_view reason, Done done) {
    Nimbo::AdsSystem::InterstitialAdsManager* interstitial = AdsManager::Interstitial();
    // Built before the manager test so that the NoAd line carries the tag as well.
    std::string what = engine::Concat({"interstitial ", where, "/", reason});
    if (interstitial == nullptr) {
        Tell(what, Result::NoAd, done);
        return;
    }
    Answer(interstitial->Show(where, reason), std::move(what), std::move(done));
}

void FrameworkGameAds::ShowRewarded(std::string_view where, std::string_view reason, Done done) {
    Nimbo::AdsSystem::RewardedAdsManager* rewarded = AdsManager::Rewarded();
    std::string what = engine::Concat({"rewarded ", where, "/", reason});
    if (rewarded == nullptr) {
        Tell(what, Result::NoAd, done);
        return;
    }
    Answer(rewarded->Show(where, reason), std::move(what), std::move(done));
}

void FrameworkGameAds::ShowMRec() {
    // The show's return value is dropped, as ShowMRec has no callback to pass it to.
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
