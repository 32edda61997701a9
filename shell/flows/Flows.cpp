// The shell's payment flows: boosters and revives, over the coin door and the game's ads.
#include "data/prefs/CoinBalance.h"
#include "data/prefs/PrefData.h"
#include "framework/common/Seam.h"
#include "meta/common/GameAds.h"
#include "shell/flows/BoosterFlow.h"
#include "shell/flows/ReviveFlow.h"
#include "shell/flows/RewardedAd.h"

namespace ShellFlows {

// Reduces the ad's result to one bool: Finished gives true, every other result gives false. An
// empty `answer` is allowed.
void WatchRewarded(const AdTag& tag, std::function<void(bool finished)> answer) {
    Nimbo::Seam<GameAds>::Get().ShowRewarded(tag.where, tag.reason,
                                             [answer = std::move(answer)](GameAds::Result result) {
                                                 if (answer) answer(result == GameAds::Result::Finished);
                                             });
}

}  // namespace ShellFlows

namespace BoosterFlow {

int Owned(BoosterType booster) {
    return PrefData::GetBoosterAmount(booster);
}

Result Use(BoosterType booster, Way way, int price, const std::function<void()>& use) {
    switch (way) {
        case Way::Owned: {
            const int owned = Owned(booster);
            // With one owned, the count is written as 0 and `use` runs; the next call stops here.
            if (owned <= 0) return Result::NoneOwned;
            (void)PrefData::SetBoosterAmount(booster, owned - 1);
            break;
        }
        case Way::Coins:
            // The spend is itself the test, so a refusal returns before `use` can run.
            if (!CoinBalance::TrySpend(price)) return Result::NotEnoughCoins;
            break;
        case Way::WatchedAd:
            break;
    }
    // Reached only once the way is paid. An empty `use` still costs the payment and reports Used.
    if (use) use();
    return Result::Used;
}

void WatchAdAndUse(BoosterType booster, const AdTag& tag, std::function<void()> use,
                   std::function<void(Result)> done) {
    // The callbacks are moved into the closure because the ad may answer after this call has
    // returned; whatever they refer to must still exist then.
    ShellFlows::WatchRewarded(tag, [booster, use = std::move(use), done = std::move(done)](bool finished) {
        // The price of 0 is never read, since the WatchedAd case spends nothing.
        const Result result = finished ? Use(booster, Way::WatchedAd, 0, use) : Result::AdNotWatched;
        // Runs after `use`, so `done` sees the booster already applied.
        if (done) done(result);
    });
}

}  // namespace BoosterFlow

namespace ReviveFlow {

Result Revive(Way way, int price, const std::function<void()>& revive) {
    // The way is tested first, so a watched ad never reaches the spend.
    if (way == Way::Coins && !CoinBalance::TrySpend(price)) return Result::NotEnoughCoins;
    if (revive) revive();
    return Result::Revived;
}

void WatchAdAndRevive(const AdTag& tag, std::function<void()> revive, std::function<void(Result)> done) {
    ShellFlows::WatchRewarded(tag, [revive = std::move(revive), done = std::move(done)](bool finished) {
        const Result result = finished ? Revive(Way::WatchedAd, 0, revive) : Result::AdNotWatched;
        if (done) done(result);
    });
}

}  // namespace ReviveFlow
