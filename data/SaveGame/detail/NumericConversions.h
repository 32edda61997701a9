#pragma once
// Narrowing conversions with every out-of-range case defined (a plain cast of an out-of-range double is
// undefined behaviour in C++).
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

namespace Nimbo::SaveGameSystem::detail {

// Truncated toward zero into T; values beyond its range clamp to its limits; NaN gives 0.
template <std::signed_integral T>
T TruncateClamped(double value) noexcept {
    if (std::isnan(value)) return 0;
    constexpr double kLow = static_cast<double>(std::numeric_limits<T>::min());  // -2^(bits-1), exact
    if (value <= kLow) return std::numeric_limits<T>::min();
    if (value >= -kLow) return std::numeric_limits<T>::max();
    return static_cast<T>(value);  // |value| < 2^(bits-1): the truncated value fits
}

// A negative value converts through the signed 64-bit value (two's complement); a positive one is truncated
// and clamped to the unsigned range; NaN gives 0.
inline std::uint64_t TruncateToUnsigned(double value) noexcept {
    if (std::isnan(value)) return 0;
    if (value < 0) return static_cast<std::uint64_t>(TruncateClamped<std::int64_t>(value));
    constexpr double kLimit = 18446744073709551616.0;  // 2^64
    if (value >= kLimit) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(value);
}

// The nearest float, ±infinity beyond the float range (IEEE round to nearest, ties to even).
inline float NarrowToFloat(double value) noexcept {
    constexpr double kMax = static_cast<double>(std::numeric_limits<float>::max());
    if (std::isnan(value) || std::fabs(value) <= kMax) return static_cast<float>(value);
    // Halfway between the largest float and the next power of two: from here on the value rounds to infinity.
    constexpr double kOverflow = kMax + 0x1p103;
    const float limit = std::fabs(value) < kOverflow ? std::numeric_limits<float>::max()
                                                     : std::numeric_limits<float>::infinity();
    return value < 0 ? -limit : limit;
}

// The one approximate equality of floats: |a - b| < max(1e-6 × max(|a|, |b|), 8 × the smallest positive
// float), computed in single precision.
inline bool Approximately(float a, float b) noexcept {
    const float scale = 0.000001f * std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(scale, std::numeric_limits<float>::denorm_min() * 8.0f);
}

}  // namespace Nimbo::SaveGameSystem::detail

namespace Nimbo::SaveGameSystem::detail {

// value + 1, wrapping from the largest value to the smallest (sequences read from a damaged document may
// stand at the limit; signed overflow would be undefined).
constexpr std::int64_t WrappingIncrement(std::int64_t value) noexcept {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(value) + 1u);
}

}  // namespace Nimbo::SaveGameSystem::detail
