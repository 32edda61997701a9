#pragma once
// Which parts of a number text the invariant parsers accept.
#include <cstdint>

namespace runtime {

// Flags combine with `|`. White space is U+0020 and U+0009..U+000D; the sign is "+" or "-" directly
// before the first digit or decimal point; the decimal point is "."; the group separator is ",", accepted
// anywhere after the first digit of the integer part; the exponent is "e" or "E", an optional sign and at
// least one digit.
enum class NumberStyles : std::uint32_t {
    None = 0,
    AllowLeadingWhite = 1u << 0,
    AllowTrailingWhite = 1u << 1,
    AllowLeadingSign = 1u << 2,
    AllowDecimalPoint = 1u << 3,
    AllowThousands = 1u << 4,
    AllowExponent = 1u << 5,

    // Whole numbers: surrounding white space and a sign.
    Integer = AllowLeadingWhite | AllowTrailingWhite | AllowLeadingSign,
    // Floating-point text: Integer plus a decimal point and an exponent.
    Float = Integer | AllowDecimalPoint | AllowExponent,
    // Grouped text without exponent: Integer plus a decimal point and group separators.
    Number = Integer | AllowDecimalPoint | AllowThousands,
    // The default of the floating-point parsers: Float plus group separators.
    FloatWithThousands = Float | AllowThousands,
};

constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) noexcept {
    return static_cast<NumberStyles>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

constexpr NumberStyles operator&(NumberStyles a, NumberStyles b) noexcept {
    return static_cast<NumberStyles>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}

constexpr bool HasStyle(NumberStyles styles, NumberStyles flag) noexcept {
    return (styles & flag) == flag;
}

}  // namespace runtime
