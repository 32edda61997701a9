#pragma once
// Raw access to a Decimal's magnitude for the runtime's own number code (Decimal, BigInteger, number
// text). Internal to runtime/.
#include "runtime/Decimal.h"

namespace runtime {

namespace detail {

// 128-bit arithmetic of GCC and Clang (__extension__ keeps -Wpedantic quiet about the type).
__extension__ typedef unsigned __int128 U128;

enum class RoundingMode { HalfEven, HalfAwayFromZero, ToZero, Floor, Ceiling };

}  // namespace detail

struct DecimalAccess {
    // `magnitude` must be below 2^96 and `scale` within 0..28; a zero magnitude is stored as positive.
    static Decimal Make(detail::U128 magnitude, int scale, bool negative) noexcept;
    static detail::U128 Magnitude(const Decimal& value) noexcept;
    // Rounds to at most `decimals` places by `mode`; `decimals` within 0..28.
    static Decimal RoundTo(const Decimal& value, int decimals, detail::RoundingMode mode);
};

}  // namespace runtime
