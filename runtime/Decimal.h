#pragma once
// 128-bit decimal number: a 96-bit unsigned magnitude, a sign and a power-of-ten scale 0..28.
//
// value = (negative ? -1 : 1) × magnitude / 10^scale. The scale is part of the value's text: 1.5 and 1.50
// are equal (==, <=>, Hash) but print as "1.5" and "1.50". A zero is never negative: "-0" parses to 0,
// and results and bit patterns that would carry a negative zero are stored as positive zero.
//
// Arithmetic is exact while the result fits 96 bits at a scale of at most 28; otherwise the result is
// rounded half to even to the most digits that fit. A result beyond ±(2^96 − 1) throws
// OverflowException; a zero divisor throws DivideByZeroException. Division gives 28 to 29 significant
// digits (1 / 3 = 0.3333333333333333333333333333) and drops trailing zeros of an inexact quotient.
// Texts use the invariant culture ("." as decimal point, "-" as sign, no exponent when printed).
//
// A plain value type: no shared state, safe to use from any thread.
#include "runtime/NumberStyles.h"

#include <array>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

enum class MidpointRounding {
    ToEven,        // 2.5 → 2, 3.5 → 4
    AwayFromZero,  // 2.5 → 3, -2.5 → -3
};

class Decimal {
public:
    static constexpr int kMaxScale = 28;

    constexpr Decimal() noexcept = default;

    // Exact conversions from whole numbers (every 64-bit value fits).
    template <std::signed_integral T>
    constexpr Decimal(T value) noexcept  // NOLINT(google-explicit-constructor): numeric widening
        : lo64_(value < 0 ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value)),
          flags_(value < 0 ? kSignMask : 0u) {}
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>) constexpr Decimal(
        T value) noexcept  // NOLINT(google-explicit-constructor): numeric widening
        : lo64_(value) {}

    // From the three magnitude words, low first. Throws ArgumentOutOfRangeException for a scale above 28.
    Decimal(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi, bool negative, int scale);

    // The four 32-bit words: lo, mid, hi of the magnitude, then flags (scale in bits 16..23, sign in bit
    // 31, every other bit 0).
    std::array<std::int32_t, 4> GetBits() const noexcept;
    // The inverse of GetBits. Throws ArgumentException when the flags word has other bits set or a scale
    // above 28.
    static Decimal FromBits(const std::array<std::int32_t, 4>& bits);

    // The double rounded to 15 significant digits (the float to 7), trailing zeros dropped; magnitudes
    // below 1e-28 give 0. Throws OverflowException for NaN, infinities and magnitudes of 2^96 or more.
    static Decimal FromDouble(double value);
    static Decimal FromFloat(float value);

    // Invariant parse under `styles` (see NumberStyles.h). The digits are kept with their scale ("1.50"
    // has scale 2); more digits than fit are rounded half to even. Throws FormatException for a text not
    // of that form and OverflowException for a magnitude beyond 2^96 − 1.
    static Decimal Parse(std::string_view text, NumberStyles styles = NumberStyles::Number);
    // As Parse, but std::nullopt for both failures.
    static std::optional<Decimal> TryParse(std::string_view text,
                                           NumberStyles styles = NumberStyles::Number) noexcept;

    // Invariant text keeping the scale, never in exponent form: "1.50", "-0.001", "0.00", "12".
    std::string ToString() const;

    int Scale() const noexcept { return static_cast<int>((flags_ >> 16) & 0xFFu); }
    bool IsNegative() const noexcept { return (flags_ & kSignMask) != 0; }
    bool IsZero() const noexcept { return lo64_ == 0 && hi_ == 0; }
    // -1, 0 or 1.
    int Sign() const noexcept { return IsZero() ? 0 : (IsNegative() ? -1 : 1); }

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    // a − b × truncate(a / b), exact, with the sign of `a` and the larger of the two scales.
    friend Decimal operator%(const Decimal& a, const Decimal& b);
    Decimal operator-() const noexcept;
    Decimal operator+() const noexcept { return *this; }
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal& operator*=(const Decimal& other) { return *this = *this * other; }
    Decimal& operator/=(const Decimal& other) { return *this = *this / other; }
    Decimal& operator%=(const Decimal& other) { return *this = *this % other; }

    // Numeric comparison: trailing zeros do not count.
    friend bool operator==(const Decimal& a, const Decimal& b) noexcept;
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept;

    // Rounds to `decimals` places (0..28); a value with fewer places is returned unchanged, otherwise the
    // result has exactly `decimals` places. Throws ArgumentOutOfRangeException for other `decimals`.
    static Decimal Round(const Decimal& value, int decimals = 0,
                         MidpointRounding mode = MidpointRounding::ToEven);
    static Decimal Round(const Decimal& value, MidpointRounding mode) { return Round(value, 0, mode); }
    // Whole-number results (scale 0): toward zero, toward minus infinity, toward plus infinity.
    static Decimal Truncate(const Decimal& value);
    static Decimal Floor(const Decimal& value);
    static Decimal Ceiling(const Decimal& value);
    static Decimal Abs(const Decimal& value) noexcept;

    // Whole-number conversions drop the fraction toward zero; OverflowException outside the target range.
    std::int32_t ToInt32() const;
    std::int64_t ToInt64() const;
    std::uint64_t ToUInt64() const;
    // The nearest double or float to the exact value.
    double ToDouble() const;
    float ToFloat() const;

    // Equal values (1.5 and 1.50) hash alike.
    std::size_t Hash() const noexcept;

    static const Decimal Zero;
    static const Decimal One;
    static const Decimal MinusOne;
    static const Decimal MaxValue;  // 79228162514264337593543950335
    static const Decimal MinValue;  // -79228162514264337593543950335

private:
    static constexpr std::uint32_t kSignMask = 0x8000'0000u;

    constexpr Decimal(std::uint64_t lo64, std::uint32_t hi, std::uint32_t flags) noexcept
        : lo64_(lo64), hi_(hi), flags_(flags) {}

    friend struct DecimalAccess;

    std::uint64_t lo64_ = 0;   // low and middle words of the magnitude
    std::uint32_t hi_ = 0;     // high word of the magnitude
    std::uint32_t flags_ = 0;  // scale << 16 | sign << 31
};

inline constexpr Decimal Decimal::Zero{};
inline constexpr Decimal Decimal::One{1};
inline constexpr Decimal Decimal::MinusOne{-1};
inline constexpr Decimal Decimal::MaxValue{~std::uint64_t{0}, ~std::uint32_t{0}, 0u};
inline constexpr Decimal Decimal::MinValue{~std::uint64_t{0}, ~std::uint32_t{0}, Decimal::kSignMask};

}  // namespace runtime

template <>
struct std::hash<runtime::Decimal> {
    std::size_t operator()(const runtime::Decimal& value) const noexcept { return value.Hash(); }
};
