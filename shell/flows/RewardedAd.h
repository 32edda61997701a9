#pragma once
// What the shell's flows share of a rewarded ad: one show through the game's ads (GameAds), tagged, whose
// answer reports whether it was watched to its end. The answer may come in the call or frames later, once.
// Main thread only.
#include <functional>

#include "meta/common/RewardedAdButton.h"

namespace ShellFlows {

void WatchRewarded(const AdTag& tag, std::function<void(bool finished)> answer);

}  // namespace ShellFlows
