#pragma once
// BoosterFlow: how the player pays for one use of a booster, one flow for every mode, keyed by the
// booster's item (BoosterType: its owned count in the preferences, PrefData::GetBoosterAmount). A mode's
// own components decide which ways to offer and when (its bar, its popup or purchase window, its prices,
// texts and ad tags) and what the booster does; the flow pays, then runs the mode's `use`:
//   Owned      one owned booster (refused while the count is 0 or less);
//   Coins      `price` coins through the coin door (refused while the balance is below it: the mode
//              opens its more-coins popup);
//   WatchedAd  a rewarded ad watched to its end, by the mode's rewarded-ad button (RewardedAdButton runs
//              its action only then), pays: nothing is counted.
// A refused payment changes nothing and `use` does not run. WatchAdAndUse shows the ad itself, through the
// game's ads (GameAds), for a mode that has no such button.
//
//     if (BoosterFlow::Use(BoosterType::Hammer, BoosterFlow::Way::Coins, 500, [this] { Aim(); }) ==
//         BoosterFlow::Result::NotEnoughCoins)
//         OpenMoreCoins();
//
// Main thread only.
#include <functional>

#include "data/prefs/BoosterType.h"
#include "meta/common/RewardedAdButton.h"

namespace BoosterFlow {

enum class Way { Owned, Coins, WatchedAd };
enum class Result { Used, NoneOwned, NotEnoughCoins, AdNotWatched };

// The owned count of `booster`.
int Owned(BoosterType booster);
// Pays for one use of `booster` the given way and runs `use`; see above.
Result Use(BoosterType booster, Way way, int price, const std::function<void()>& use);
// A rewarded ad tagged `tag`; on Finished the booster is used (Way::WatchedAd). `done` receives Used or
// AdNotWatched once the ad has answered, which may be in the call or frames later.
void WatchAdAndUse(BoosterType booster, const AdTag& tag, std::function<void()> use,
                   std::function<void(Result)> done = {});

}  // namespace BoosterFlow
