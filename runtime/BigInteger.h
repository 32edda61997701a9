#pragma once
// Signed whole number of unlimited size.
//
// Division truncates toward zero and the remainder takes the dividend's sign (-7 / 2 = -3, -7 % 2 = -1);
// a zero divisor throws DivideByZeroException. Conversions to fixed-size kinds throw OverflowException
// when the value does not fit; conversions to floating point round to nearest and give ±infinity
// beyond the range. Texts are plain decimal digits with a leading "-" when negative.
//
// A plain value type: no shared state, safe to use from any thread. Small values need no heap memory.
#include "runtime/NumberStyles.h"

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

class Decimal;

class BigInteger {
public:
    BigInteger() noexcept;
    template <std::signed_integral T>
    BigInteger(T value) noexcept  // NOLINT(google-explicit-constructor): numeric widening
        : BigInteger(static_cast<std::int64_t>(value), SignedTag{}) {}
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>) BigInteger(T value)
    noexcept  // NOLINT(google-explicit-constructor): numeric widening
        : BigInteger(static_cast<std::uint64_t>(value), UnsignedTag{}) {}
    BigInteger(const BigInteger& other);
    BigInteger(BigInteger&& other) noexcept;
    BigInteger& operator=(const BigInteger& other);
    BigInteger& operator=(BigInteger&& other) noexcept;
    ~BigInteger();

    // The whole part, truncated toward zero. FromDouble throws OverflowException for NaN and infinities.
    static BigInteger FromDecimal(const Decimal& value);
    static BigInteger FromDouble(double value);

    // Invariant parse: digits with, by default, optional surrounding white space and a leading sign.
    // Throws FormatException for any other text (including an empty one).
    static BigInteger Parse(std::string_view text, NumberStyles styles = NumberStyles::Integer);
    static std::optional<BigInteger> TryParse(std::string_view text,
                                              NumberStyles styles = NumberStyles::Integer) noexcept;

    std::string ToString() const;

    std::int32_t ToInt32() const;
    std::int64_t ToInt64() const;
    std::uint64_t ToUInt64() const;
    // Throws OverflowException beyond ±(2^96 − 1).
    Decimal ToDecimal() const;
    double ToDouble() const noexcept;
    float ToFloat() const noexcept;

    bool IsZero() const noexcept;
    // -1, 0 or 1.
    int Sign() const noexcept;
    static BigInteger Abs(const BigInteger& value);
    // value^exponent; throws ArgumentOutOfRangeException for a negative exponent. Pow(x, 0) is 1.
    static BigInteger Pow(const BigInteger& value, int exponent);

    friend BigInteger operator+(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator-(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator*(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator/(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator%(const BigInteger& a, const BigInteger& b);
    BigInteger operator-() const;
    BigInteger& operator+=(const BigInteger& other);
    BigInteger& operator-=(const BigInteger& other);
    BigInteger& operator*=(const BigInteger& other);
    BigInteger& operator/=(const BigInteger& other);
    BigInteger& operator%=(const BigInteger& other);

    friend bool operator==(const BigInteger& a, const BigInteger& b) noexcept;
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) noexcept;

private:
    struct SignedTag {};
    struct UnsignedTag {};
    BigInteger(std::int64_t value, SignedTag) noexcept;
    BigInteger(std::uint64_t value, UnsignedTag) noexcept;

    friend struct BigIntegerAccess;

    // Storage of the multiprecision integer beneath; its size and alignment are checked where it is used.
    alignas(16) unsigned char storage_[32];
};

}  // namespace runtime
