#pragma once
// BoosterType: the booster kinds counted by PrefData ("booster1".."booster7"). The merge boosters use the
// first four; the block-puzzle mode uses DestroyBall (its clear booster) and Split.
#include <cstdint>
#include <string>

enum class BoosterType : std::int32_t {
    DestroyBall = 0,
    LevelUp = 1,
    Reroll = 2,
    BiggestPop = 3,
    Change = 4,
    Hammer = 5,
    Split = 6,
};

// The enumerator's name ("Split"); a value outside the list gives its number in decimal.
std::string BoosterTypeName(BoosterType type);
