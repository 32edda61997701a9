/*
 * Implements the arithmetic, parsing, printing, rounding, comparison and conversions of a decimal
 * made of an integer magnitude and a power-of-ten scale. An operation unpacks its operands with
 * DecimalAccess::Magnitude, tries a 128-bit shortcut where one exists, and otherwise works on
 * 256-bit integers that can hold the unrounded intermediate. Wide results of addition,
 * multiplication, division, parsing and floating-point conversion go through Fit, which sheds low
 * digits until 96 bits and scale 28 suffice, or throws. Packing goes through DecimalAccess::Make,
 * which clears the sign of a zero, so later code can rely on IsNegative meaning strictly below
 * zero. The one piece of shared state is the power-of-ten table, built on first use and constant
 * afterwards.
 */
#include "runtime/Decimal.h"

#include "runtime/Exceptions.h"
#include "runtime/detail/DecimalAccess.h"
#include "runtime/detail/NumberBuffer.h"
#include "runtime/detail/NumberScanner.h"

#include <algorithm>
#include <boost/multiprecision/cpp_int.hpp>
#include <charconv>
#include <cmath>
#include <limits>

namespace runtime {

namespace {

using U128 = detail::U128;
using U256 = boost::multiprecision::uint256_t;

// The largest 96-bit value, 79228162514264337593543950335. It has 29 digits, so any 28-digit
// number fits but not every 29-digit one.
constexpr U128 kMaxMagnitude = (U128{1} << 96) - 1;
// Digits read exactly by the parser: more than enough to round any 29-digit result correctly.
constexpr std::size_t kParseDigits = 60;
const char* const kOverflowMessage = "Value was either too large or too small for a Decimal.";

// 10^0 .. 10^77, every power of ten below 2^256.
const U256& Pow10(int exponent) {
    // A function-local static is initialised once even when several threads arrive together. The
    // index is not checked: callers must keep the exponent within 0..77.
    static const std::array<U256, 78> table = [] {
        std::array<U256, 78> powers{};
        powers[0] = 1;
        for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10u;
        return powers;
    }();
    return table[static_cast<std::size_t>(exponent)];
}

// Built from two 64-bit halves, high half first, so that the shift makes room for the low one.
U256 ToU256(U128 value) {
    U256 result = static_cast<std::uint64_t>(value >> 64);
    result <<= 64;
    result |= static_cast<std::uint64_t>(value);
    return result;
}

// Keeps the low 128 bits and silently drops the rest, so callers must first know that the value
// fits.
U128 ToU128(const U256& value) {
    const auto low = static_cast<std::uint64_t>(value & std::numeric_limits<std::uint64_t>::max());
    const auto high = static_cast<std::uint64_t>(value >> 64);
    return (U128{high} << 64) | low;
}

// Rounds `quotient` (with `remainder` out of `divisor` left over, and `sticky` for anything non-zero
// beyond that) by `mode`; true when it must go up by one unit in magnitude.
bool RoundsUp(const U256& quotient, const U256& remainder, const U256& divisor, bool sticky, bool negative,
              detail::RoundingMode mode) {
    // An exact quotient is never moved, whatever the mode.
    const bool inexact = remainder != 0 || sticky;
    if (!inexact) return false;
    switch (mode) {
        case detail::RoundingMode::ToZero:
            return false;
        case detail::RoundingMode::Floor:
            // The quotient is a magnitude, so going toward minus infinity enlarges it only for
            // negative values: -2.5 has quotient 2 and becomes -3, while 2.5 stays at 2. Ceiling
            // is the mirror image.
            return negative;
        case detail::RoundingMode::Ceiling:
            return !negative;
        case detail::RoundingMode::HalfEven:
        case detail::RoundingMode::HalfAwayFromZero: {
            // Compares the remainder with half the divisor without dividing. The divisors used
            // here are powers of ten from 10 up, hence even, so a remainder below half is at least
            // one whole unit below it and a sticky fraction cannot lift it to the tie.
            const U256 twice = remainder * 2u;
            if (twice > divisor) return true;
            if (twice < divisor) return false;
            // The remainder is exactly half, so any non-zero digit beyond it puts the value above
            // the tie. Without this check, a quotient cut off earlier could be rounded down as a
            // false tie.
            if (sticky) return true;
            // A true tie: half-even goes up only from an odd quotient, so 25 / 10 stays at 2 and
            // 35 / 10 becomes 4.
            return mode == detail::RoundingMode::HalfAwayFromZero || (quotient & 1u) != 0;
        }
    }
    return false;
}

}  // namespace

// Packs the parts without checking them: the magnitude must fit 96 bits and the scale must be
// 0..28, or bits are lost or land in the wrong field of the flags word.
Decimal DecimalAccess::Make(U128 magnitude, int scale, bool negative) noexcept {
    // Results such as 1 - 1 or -0.4 truncated reach this point with a sign but no magnitude;
    // dropping the sign here keeps negative zero out of comparison, hashing and printing.
    const bool isNegative = negative && magnitude != 0;
    return Decimal(static_cast<std::uint64_t>(magnitude), static_cast<std::uint32_t>(magnitude >> 64),
                   static_cast<std::uint32_t>(scale) << 16 | (isNegative ? Decimal::kSignMask : 0u));
}

U128 DecimalAccess::Magnitude(const Decimal& value) noexcept {
    return (U128{value.hi_} << 64) | value.lo64_;
}

namespace {

// The decimal nearest to (negative ? -1 : 1) × (magnitude + a sticky fraction below one unit) / 10^scale
// that fits 96 bits at a scale of at most 28, rounded half to even. `scale` may be negative. A sticky
// value must come with at least one digit beyond scale 28 or beyond 96 bits, so that rounding sees it.
Decimal Fit(U256 magnitude, int scale, bool negative, bool sticky = false) {
    // A negative scale means trailing zeros still to be written out: magnitude 5 at scale -3
    // becomes 5000 at scale 0. With a non-zero magnitude, 10^30 or more is already beyond 96 bits,
    // so the limit also keeps the multiplication small.
    if (scale < 0) {
        if (magnitude == 0) return DecimalAccess::Make(0, 0, false);
        if (-scale > 29) throw OverflowException(kOverflowMessage);
        magnitude *= Pow10(-scale);
        scale = 0;
    }
    const U256 max = ToU256(kMaxMagnitude);
    // At least the digits beyond scale 28 must go; the loop below raises the count until the
    // truncated quotient fits 96 bits as well.
    int drop = std::max(0, scale - Decimal::kMaxScale);
    if (drop > 77) {
        // Far below the smallest unit: the value rounds to zero.
        return DecimalAccess::Make(0, Decimal::kMaxScale, false);
    }
    while (drop < 77 && magnitude / Pow10(drop) > max) ++drop;
    // Each pass divides the original magnitude again instead of the rounded quotient, so the value
    // is rounded only once. A second pass is needed when rounding up carries past 96 bits.
    for (;; ++drop) {
        // Only fractional digits may be dropped. For MaxValue + 0.5 the magnitude is
        // 792281625142643375935439503355 at scale 1; dropping one digit leaves a tie on an odd
        // quotient, which rounds up to 2^96, and a second drop would exceed the scale, so it
        // overflows.
        if (drop > scale) throw OverflowException(kOverflowMessage);
        if (drop == 0) return DecimalAccess::Make(ToU128(magnitude), scale, negative);
        const U256& divisor = Pow10(drop);
        U256 quotient = magnitude / divisor;
        const U256 remainder = magnitude % divisor;
        if (RoundsUp(quotient, remainder, divisor, sticky, negative, detail::RoundingMode::HalfEven))
            ++quotient;
        if (quotient <= max) return DecimalAccess::Make(ToU128(quotient), scale - drop, negative);
    }
}

// Drops trailing zeros while the scale is above `minScale`.
Decimal StripZeros(const Decimal& value, int minScale) {
    // The numeric value is unchanged: 1.500 with minScale 0 becomes 1.5. A zero loses its digits
    // down to minScale too, since 0 % 10 is 0.
    U128 magnitude = DecimalAccess::Magnitude(value);
    int scale = value.Scale();
    while (scale > minScale && magnitude % 10 == 0) {
        magnitude /= 10;
        --scale;
    }
    return DecimalAccess::Make(magnitude, scale, value.IsNegative());
}

// Both magnitudes brought to the larger scale.
struct Aligned {
    U256 a;
    U256 b;
    int scale;
};

// The operand with the larger scale is multiplied by 10^0 and stays as it is; the other grows by
// at most 10^28. Both stay below 2^190, so a sum of the two cannot overflow 256 bits. For example,
// 1.5 and 2.25 become 150 and 225 at scale 2.
Aligned Align(const Decimal& a, const Decimal& b) {
    const int scale = std::max(a.Scale(), b.Scale());
    return {ToU256(DecimalAccess::Magnitude(a)) * Pow10(scale - a.Scale()),
            ToU256(DecimalAccess::Magnitude(b)) * Pow10(scale - b.Scale()), scale};
}

// Serves both addition and subtraction: negateB flips the sign of b, after which equal signs add
// magnitudes and opposite signs subtract the smaller from the larger and keep the larger one's
// sign. 1.5 - 2.25 gives 225 - 150 = 75 at scale 2 with b's flipped sign, -0.75.
Decimal AddSigned(const Decimal& a, const Decimal& b, bool negateB) {
    const bool negativeA = a.IsNegative();
    const bool negativeB = b.IsNegative() != negateB;
    if (a.Scale() == b.Scale()) {
        // Common case: no alignment, and the 97-bit result fits 128 bits.
        const U128 ma = DecimalAccess::Magnitude(a);
        const U128 mb = DecimalAccess::Magnitude(b);
        if (negativeA == negativeB) {
            const U128 sum = ma + mb;
            if (sum <= kMaxMagnitude) return DecimalAccess::Make(sum, a.Scale(), negativeA);
            // The sum needs a 97th bit, so a fractional digit is rounded away, or Fit throws when
            // the scale is 0.
            return Fit(ToU256(sum), a.Scale(), negativeA);
        }
        // Unsigned subtraction would wrap if the smaller magnitude came first. Equal magnitudes
        // give zero, whose sign Make discards.
        if (ma >= mb) return DecimalAccess::Make(ma - mb, a.Scale(), negativeA);
        return DecimalAccess::Make(mb - ma, a.Scale(), negativeB);
    }
    const Aligned aligned = Align(a, b);
    if (negativeA == negativeB) return Fit(aligned.a + aligned.b, aligned.scale, negativeA);
    if (aligned.a >= aligned.b) return Fit(aligned.a - aligned.b, aligned.scale, negativeA);
    return Fit(aligned.b - aligned.a, aligned.scale, negativeB);
}

std::string MagnitudeDigits(U128 magnitude) {
    // At most two 19-digit chunks below 10^19 each: 128-bit division only once.
    constexpr std::uint64_t kChunk = 10'000'000'000'000'000'000ull;
    std::array<char, 48> text{};
    char* end = text.data() + text.size();
    if (magnitude <= std::numeric_limits<std::uint64_t>::max()) {
        const auto result = std::to_chars(text.data(), end, static_cast<std::uint64_t>(magnitude));
        return std::string(text.data(), result.ptr);
    }
    // The high part is at most 7922816251, because a magnitude is below 2^96. For 10^20 the parts
    // are 10 and 0, and the low part must be padded to nineteen zeros or the text would read
    // "100".
    const auto high = static_cast<std::uint64_t>(magnitude / kChunk);
    const auto low = static_cast<std::uint64_t>(magnitude % kChunk);
    char* p = std::to_chars(text.data(), end, high).ptr;
    const auto lowEnd = std::to_chars(p, end, low).ptr;
    // Left-pad the low chunk to its 19 digits.
    const auto lowLength = lowEnd - p;
    std::string digits(text.data(), p);
    digits.append(static_cast<std::size_t>(19 - lowLength), '0');
    digits.append(p, lowEnd);
    return digits;
}

Decimal FromFloating(double value, int significantDigits, bool isFloat) {
    // The literal is not representable as a double and rounds to 2^96, so this test rejects
    // exactly the magnitudes from 2^96 up. NaN and the infinities are caught first.
    if (!std::isfinite(value) || std::fabs(value) >= 79228162514264337593543950335.0) {
        throw OverflowException(kOverflowMessage);
    }
    if (std::fabs(value) < 1e-28) return Decimal::Zero;
    // A float arrives widened to double, which is lossless, so casting it back restores the same
    // float before its digits are taken.
    const detail::NumberBuffer buffer =
        isFloat ? detail::FloatingDigits(static_cast<float>(value), significantDigits)
                : detail::FloatingDigits(value, significantDigits);
    U256 magnitude = 0;
    for (const char digit : buffer.digits) magnitude = magnitude * 10u + static_cast<unsigned>(digit - '0');
    // buffer.scale places the decimal point counted from the first digit: digits "125" with
    // buffer.scale 1 mean 1.25, scale 2. Large values give a negative scale, which Fit turns into
    // trailing zeros.
    const int scale = static_cast<int>(buffer.digits.size()) - buffer.scale;
    return Fit(magnitude, scale, buffer.negative);
}

}  // namespace

// Make does not check its scale, so the range is enforced here before anything is packed.
Decimal::Decimal(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi, bool negative, int scale) {
    if (scale < 0 || scale > kMaxScale) {
        throw ArgumentOutOfRangeException("Decimal's scale value must be between 0 and 28, inclusive.");
    }
    *this = DecimalAccess::Make((U128{hi} << 64) | (U128{mid} << 32) | lo, scale, negative);
}

std::array<std::int32_t, 4> Decimal::GetBits() const noexcept {
    return {static_cast<std::int32_t>(static_cast<std::uint32_t>(lo64_)),
            static_cast<std::int32_t>(static_cast<std::uint32_t>(lo64_ >> 32)),
            static_cast<std::int32_t>(hi_), static_cast<std::int32_t>(flags_)};
}

// The mask covers bits 0..15 and 24..30, which must be zero. The scale field can hold up to 255
// and so needs its own check. A flags word of 0x80020000 means negative with scale 2.
Decimal Decimal::FromBits(const std::array<std::int32_t, 4>& bits) {
    const auto flags = static_cast<std::uint32_t>(bits[3]);
    const std::uint32_t scale = (flags >> 16) & 0xFFu;
    if ((flags & 0x7F00'FFFFu) != 0 || scale > static_cast<std::uint32_t>(kMaxScale)) {
        throw ArgumentException(
            "Decimal bits must hold a scale of 0 to 28 and a sign bit only in the flags word.");
    }
    return Decimal(static_cast<std::uint32_t>(bits[0]), static_cast<std::uint32_t>(bits[1]),
                   static_cast<std::uint32_t>(bits[2]), (flags & kSignMask) != 0, static_cast<int>(scale));
}

Decimal Decimal::FromDouble(double value) {
    return FromFloating(value, 15, false);
}

Decimal Decimal::FromFloat(float value) {
    return FromFloating(value, 7, true);
}

// Running out of memory is reported as std::nullopt too. The function is noexcept, so an exception
// of any other type would end the program.
std::optional<Decimal> Decimal::TryParse(std::string_view text, NumberStyles styles) noexcept {
    try {
        return Parse(text, styles);
    } catch (const FormatException&) {
        return std::nullopt;
    } catch (const OverflowException&) {
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

Decimal Decimal::Parse(std::string_view text, NumberStyles styles) {
    const auto scanned = detail::ScanNumber(text, styles, kParseDigits);
    if (!scanned) throw FormatException();
    // The scanner's exponent applies to the digits read as a whole number, so its negation is the
    // scale: 150 with exponent -2 is 1.50 at scale 2.
    const std::int64_t scale = -scanned->exponent;
    const auto digitCount = static_cast<std::int64_t>(scanned->digits.size());
    // The limit is 28 digits because 10^28 - 1 is below 2^96, while a 29-digit number may not be.
    // No rounding can be needed here, so the written scale is kept as it is.
    if (digitCount <= 28 && scale >= 0 && scale <= kMaxScale) {
        // Common case: the digits fit 96 bits as they stand.
        U128 small = 0;
        for (const char digit : scanned->digits) small = small * 10 + static_cast<unsigned>(digit - '0');
        return DecimalAccess::Make(small, static_cast<int>(scale), scanned->negative);
    }
    // Sixty digits stay below 2^200, so the accumulation cannot overflow 256 bits.
    U256 magnitude = 0;
    for (const char digit : scanned->digits) magnitude = magnitude * 10u + static_cast<unsigned>(digit - '0');
    if (scale - digitCount > kMaxScale + 1) {
        // Every digit lies more than one place below the smallest unit: the value rounds to zero.
        return DecimalAccess::Make(0, kMaxScale, false);
    }
    // More than 30 places before the decimal point cannot fit, and stopping here keeps Fit's
    // multiplication within 256 bits. "1e30" has 1 + 30 = 31 places and throws here; "1e29" passes
    // and is rejected by Fit instead.
    if (scale < 0 && digitCount > 0 && digitCount - scale > 30) throw OverflowException(kOverflowMessage);
    // The checks above bound the scale; a zero with a huge exponent ("0e999") keeps no scale.
    const int boundedScale = static_cast<int>(std::clamp<std::int64_t>(scale, -30, 2 * kMaxScale + 40));
    return Fit(magnitude, boundedScale, scanned->negative, scanned->droppedNonZero);
}

std::string Decimal::ToString() const {
    std::string digits = MagnitudeDigits(DecimalAccess::Magnitude(*this));
    const auto scale = static_cast<std::size_t>(Scale());
    if (scale > 0) {
        // Pads so that one digit remains before the point: magnitude 1 at scale 3 becomes "0001"
        // and then "0.001".
        if (digits.size() <= scale) digits.insert(0, scale - digits.size() + 1, '0');
        digits.insert(digits.size() - scale, 1, '.');
    }
    if (IsNegative()) digits.insert(0, 1, '-');
    return digits;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    return AddSigned(a, b, false);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    return AddSigned(a, b, true);
}

// Magnitudes multiply and scales add, so 1.5 * 1.50 is 15 * 150 = 2250 at scale 3, printed as
// 2.250.
Decimal operator*(const Decimal& a, const Decimal& b) {
    const U128 ma = DecimalAccess::Magnitude(a);
    const U128 mb = DecimalAccess::Magnitude(b);
    const bool negative = a.IsNegative() != b.IsNegative();
    const int scale = a.Scale() + b.Scale();
    // Two 64-bit factors give at most 128 bits, so this product is exact. If it exceeds 96 bits,
    // control falls through to the wide path for rounding.
    if ((ma >> 64) == 0 && (mb >> 64) == 0 && scale <= Decimal::kMaxScale) {
        const U128 product =
            static_cast<U128>(static_cast<std::uint64_t>(ma)) * static_cast<std::uint64_t>(mb);
        if (product <= kMaxMagnitude) return DecimalAccess::Make(product, scale, negative);
    }
    // Two 96-bit factors give at most 192 bits, and the scale can reach 56; Fit reduces both in a
    // single rounding.
    return Fit(ToU256(ma) * ToU256(mb), scale, negative);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    if (b.IsZero()) throw DivideByZeroException();
    const U256 dividend = ToU256(DecimalAccess::Magnitude(a));
    const U256 divisor = ToU256(DecimalAccess::Magnitude(b));
    const bool negative = a.IsNegative() != b.IsNegative();
    const int naturalScale = a.Scale() - b.Scale();

    // Quotient digits down to scale 29 (one guard digit beyond the last place kept), fewer when the
    // scaled dividend would not fit 256 bits; the quotient then has far more than 96 bits anyway.
    int extra = Decimal::kMaxScale + 1 - naturalScale;
    while (extra > 0 && dividend > (std::numeric_limits<U256>::max() / Pow10(extra))) --extra;
    // For 1 / 3 the dividend becomes 10^29 and the quotient is twenty-nine 3s at scale 29; Fit
    // then drops the guard digit and leaves twenty-eight 3s at scale 28.
    const U256 scaled = dividend * Pow10(extra);
    const U256 quotient = scaled / divisor;
    // Records that the quotient was cut short, so that a guard digit of exactly 5 is not mistaken
    // for a tie.
    const bool sticky = scaled % divisor != 0;
    const Decimal result = Fit(quotient, naturalScale + extra, negative, sticky);

    // An exact quotient keeps the natural scale (3.00 / 1 = 3.00); an inexact one drops its trailing zeros.
    const int wholeShift = std::max(0, -naturalScale);
    const bool exactAtNaturalScale = (dividend * Pow10(wholeShift)) % divisor == 0;
    // Fit returns far more places than an exact quotient needs, so the surplus zeros are removed
    // here. 1.00 / 4 is exact at scale 2 (100 is a multiple of 4) and gives 0.25; 1.00 / 8 is not,
    // so all trailing zeros may go and 0.125 remains.
    return StripZeros(result, exactAtNaturalScale ? std::max(naturalScale, 0) : 0);
}

// On a common scale the integer remainder is the decimal remainder, with no quotient to round.
// -7.5 % 2 takes 75 % 20 = 15 at scale 1 and the sign of a, giving -1.5.
Decimal operator%(const Decimal& a, const Decimal& b) {
    if (b.IsZero()) throw DivideByZeroException();
    const Aligned aligned = Align(a, b);
    // The remainder is below both aligned magnitudes, and one of them is unscaled, so it fits 96 bits.
    return DecimalAccess::Make(ToU128(aligned.a % aligned.b), aligned.scale, a.IsNegative());
}

Decimal Decimal::operator-() const noexcept {
    return DecimalAccess::Make(DecimalAccess::Magnitude(*this), Scale(), !IsNegative());
}

bool operator==(const Decimal& a, const Decimal& b) noexcept {
    return (a <=> b) == 0;
}

// Signs decide first, so magnitudes are compared only between two non-zero values on the same side
// of zero. Different scales are aligned, which makes 1.5 and 1.50 equal.
std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept {
    const int signA = a.Sign();
    const int signB = b.Sign();
    if (signA != signB) return signA <=> signB;
    if (signA == 0) return std::strong_ordering::equal;
    std::strong_ordering magnitudeOrder = std::strong_ordering::equal;
    if (a.Scale() == b.Scale()) {
        magnitudeOrder = DecimalAccess::Magnitude(a) <=> DecimalAccess::Magnitude(b);
    } else {
        const Aligned aligned = Align(a, b);
        magnitudeOrder = aligned.a < aligned.b   ? std::strong_ordering::less
                         : aligned.a > aligned.b ? std::strong_ordering::greater
                                                 : std::strong_ordering::equal;
    }
    // Between two negatives the larger magnitude is the smaller number, so the order is reversed;
    // comparing 0 with an ordering yields its opposite.
    return signA > 0 ? magnitudeOrder : 0 <=> magnitudeOrder;
}

// Expects decimals in 0..28, which Round checks and the whole-number functions meet by passing 0.
// Half-even at two places turns 2.675 into 267 remainder 5, odd, hence 2.68, and 2.665 into 2.66.
Decimal DecimalAccess::RoundTo(const Decimal& value, int decimals, detail::RoundingMode mode) {
    if (value.Scale() <= decimals) return value;
    const U256 magnitude = ToU256(Magnitude(value));
    const U256& divisor = Pow10(value.Scale() - decimals);
    U256 quotient = magnitude / divisor;
    const U256 remainder = magnitude % divisor;
    // The divisor is at least 10 here, so the quotient has room to grow by one without leaving 96
    // bits.
    if (RoundsUp(quotient, remainder, divisor, false, value.IsNegative(), mode)) ++quotient;
    return Make(ToU128(quotient), decimals, value.IsNegative());
}

Decimal Decimal::Round(const Decimal& value, int decimals, MidpointRounding mode) {
    if (decimals < 0 || decimals > kMaxScale) {
        throw ArgumentOutOfRangeException("Decimal can only round to between 0 and 28 digits of precision.");
    }
    return DecimalAccess::RoundTo(value, decimals,
                                  mode == MidpointRounding::ToEven ? detail::RoundingMode::HalfEven
                                                                   : detail::RoundingMode::HalfAwayFromZero);
}

Decimal Decimal::Truncate(const Decimal& value) {
    return DecimalAccess::RoundTo(value, 0, detail::RoundingMode::ToZero);
}

Decimal Decimal::Floor(const Decimal& value) {
    return DecimalAccess::RoundTo(value, 0, detail::RoundingMode::Floor);
}

Decimal Decimal::Ceiling(const Decimal& value) {
    return DecimalAccess::RoundTo(value, 0, detail::RoundingMode::Ceiling);
}

Decimal Decimal::Abs(const Decimal& value) noexcept {
    return DecimalAccess::Make(DecimalAccess::Magnitude(value), value.Scale(), false);
}

std::int64_t Decimal::ToInt64() const {
    const U128 whole = DecimalAccess::Magnitude(Truncate(*this));
    constexpr auto kLimit = static_cast<U128>(std::numeric_limits<std::int64_t>::max());
    if (IsNegative()) {
        // The negative range reaches one further than the positive one, so a magnitude of 2^63 is
        // accepted.
        if (whole > kLimit + 1)
            throw OverflowException("Value was either too large or too small for an Int64.");
        // Negating in unsigned arithmetic avoids signed overflow for 2^63, which wraps to itself
        // and converts to the smallest int64.
        return static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(whole));
    }
    if (whole > kLimit) throw OverflowException("Value was either too large or too small for an Int64.");
    return static_cast<std::int64_t>(whole);
}

std::int32_t Decimal::ToInt32() const {
    const U128 whole = DecimalAccess::Magnitude(Truncate(*this));
    constexpr auto kLimit = static_cast<U128>(std::numeric_limits<std::int32_t>::max());
    if (whole > kLimit + (IsNegative() ? U128{1} : U128{0})) {
        throw OverflowException("Value was either too large or too small for an Int32.");
    }
    // The detour through 64 bits lets 2^31 be negated before it is narrowed to the smallest int32.
    const auto magnitude = static_cast<std::int64_t>(whole);
    return static_cast<std::int32_t>(IsNegative() ? -magnitude : magnitude);
}

std::uint64_t Decimal::ToUInt64() const {
    const Decimal whole = Truncate(*this);
    const U128 magnitude = DecimalAccess::Magnitude(whole);
    // The sign is taken from the truncated value: -0.5 truncates to an unsigned zero and converts
    // to 0, whereas -1 throws.
    if (whole.IsNegative() || magnitude > std::numeric_limits<std::uint64_t>::max()) {
        throw OverflowException("Value was either too large or too small for a UInt64.");
    }
    return static_cast<std::uint64_t>(magnitude);
}

double Decimal::ToDouble() const {
    const U128 magnitude = DecimalAccess::Magnitude(*this);
    // Every whole number below 2^53 is exact in a double, so the text round trip can be skipped.
    if (Scale() == 0 && magnitude < (U128{1} << 53)) {
        const auto exact = static_cast<double>(static_cast<std::uint64_t>(magnitude));
        return IsNegative() ? -exact : exact;
    }
    // Reading the exact text back gives the correctly rounded double.
    const std::string text = ToString();
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

float Decimal::ToFloat() const {
    const std::string text = ToString();
    float result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

std::size_t Decimal::Hash() const noexcept {
    // Trailing zeros must go first, because the scale is part of the hashed flags: 1.50 becomes
    // 1.5, and any zero becomes scale 0, in line with operator==.
    const Decimal normal = StripZeros(*this, 0);
    const U128 magnitude = DecimalAccess::Magnitude(normal);
    std::size_t hash = std::hash<std::uint64_t>{}(static_cast<std::uint64_t>(magnitude));
    // The shift moves the scale and sign above bit 32, clear of the high magnitude word they are
    // combined with.
    hash ^= std::hash<std::uint64_t>{}(static_cast<std::uint64_t>(magnitude >> 64) ^
                                       (static_cast<std::uint64_t>(normal.flags_) << 20)) +
            0x9E37'79B9'7F4A'7C15ull + (hash << 6) + (hash >> 2);
    return hash;
}

}  // namespace runtime
