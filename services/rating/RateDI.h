#pragma once
// RateDI: the rating prompt's counters, the 32-bit numbers "comboCount" and "openCount" of the save node
// "rate" in the default save database (missing: 0). Main thread only.
#include <cstdint>

namespace RateSystem {

class RateDI final {
public:
    RateDI() = delete;

    static int32_t ComboCount();
    static void SetComboCount(int32_t value);
    static int32_t OpenCount();
};

}  // namespace RateSystem
