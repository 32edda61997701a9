#pragma once
// RateDI: the rating prompt's counters, the 32-bit numbers of the save node "rate" in the default save
// database (missing: 0): "openCount" (times a rating flow reached the player), "starRated" (the last star
// count recorded) and "comboCount" (kept by the merge game). Main thread only.
#include <cstdint>

namespace RateSystem {

class RateDI final {
public:
    RateDI() = delete;

    static int32_t ComboCount();
    static void SetComboCount(int32_t value);
    static int32_t OpenCount();
    static void SetOpenCount(int32_t value);
    // One more flow reached the player (saturates at the 32-bit limit).
    static void IncreaseOpenCount();
    static int32_t StarRated();
    static void SetStarRated(int32_t value);
};

}  // namespace RateSystem
