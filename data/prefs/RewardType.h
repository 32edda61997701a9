#pragma once
// RewardType: what a reward entry of the merge meta pays (daily reward, lucky wheel, missions). Stored as its
// number in the indexed reward slots of PrefData; defined here, below the meta layer that pays it, for that
// reason.
#include <cstdint>

enum class RewardType : std::int32_t {
    Coin = 0,
    BoosterBomb = 1,
    BoosterLevelUp = 2,
    BoosterReroll = 3,
    BoosterBigBall = 4,
    RemoveAds = 5,
    Background2 = 6,
    Ball3 = 7,
};
