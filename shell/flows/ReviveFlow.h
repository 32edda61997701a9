#pragma once
// ReviveFlow: how the player pays for a revive after a game over, one flow for every mode: `price` coins
// through the coin door (refused while the balance is below it: the mode opens its more-coins popup), or a
// rewarded ad watched to its end (by the mode's rewarded-ad button, or WatchAdAndRevive through the game's
// ads). A refused payment changes nothing and `revive` does not run. The mode keeps its own rules around
// it (only an ended game revives, what a revive clears, its price and ad tags). Main thread only.
//
//     if (ReviveFlow::Revive(ReviveFlow::Way::Coins, revivePrice, [this] { ContinueGame(); }) ==
//         ReviveFlow::Result::NotEnoughCoins)
//         OpenMoreCoins();
#include <functional>

#include "meta/common/RewardedAdButton.h"

namespace ReviveFlow {

enum class Way { Coins, WatchedAd };
enum class Result { Revived, NotEnoughCoins, AdNotWatched };

// Pays the given way and runs `revive`.
Result Revive(Way way, int price, const std::function<void()>& revive);
// A rewarded ad tagged `tag`; on Finished, `revive`. `done` receives Revived or AdNotWatched once the ad
// has answered, which may be in the call or frames later.
void WatchAdAndRevive(const AdTag& tag, std::function<void()> revive, std::function<void(Result)> done = {});

}  // namespace ReviveFlow
