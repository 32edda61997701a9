/*
 * Turns numbers into text and text into numbers. Formatting reduces a value to a sign, significant
 * digits and a decimal scale, then lets the pattern pick the layout; the public overloads differ
 * mainly in how they produce those digits. Parsing runs one shared scanner, after which the
 * floating path hands normalised text to from_chars for rounding, while the integer path builds a
 * 64-bit magnitude and narrows it to the target type. The throwing and non-throwing parsers share
 * these cores and differ only in how they report failure. No state is kept between calls.
 */
#include "runtime/NumberFormat.h"

#include "runtime/BigInteger.h"
#include "runtime/Decimal.h"
#include "runtime/Exceptions.h"
#include "runtime/detail/DecimalAccess.h"
#include "runtime/detail/NumberBuffer.h"
#include "runtime/detail/NumberScanner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace runtime {

namespace {

using detail::NumberBuffer;
using detail::StandardFormat;

constexpr int kDoubleDigits = 15;  // general default and pattern precision of a double
constexpr int kFloatDigits = 7;    // pattern precision and exponent threshold of a float
// Significant digits kept by the floating parsers: beyond the 767 a double can need, plus a sticky digit.
constexpr std::size_t kFloatingParseDigits = 800;

// The noreturn attribute lets FormatFromBuffer end on this call without a return statement.
[[noreturn]] void ThrowBadSpecifier() {
    throw FormatException("Format specifier was invalid.");
}

template <typename T>
std::optional<std::string> NonFiniteText(T value) {
    // Tests NaN first, since it has no meaningful sign to compare; an empty result means the value
    // is finite and digit generation may go ahead.
    if (std::isnan(value)) return std::string("NaN");
    if (std::isinf(value)) return std::string(value < 0 ? "-Infinity" : "Infinity");
    return std::nullopt;
}

// Fixed, grouped and custom layouts of a buffer that holds every significant digit the type prints.
std::string FormatFromBuffer(NumberBuffer number, const std::optional<StandardFormat>& standard,
                             std::string_view pattern) {
    // A pattern that did not parse as a letter with an optional precision is laid out character by
    // character instead.
    if (!standard) return detail::FormatCustom(std::move(number), pattern);
    // A negative precision marks an absent one, so "F" gives 2 decimals while "F0" keeps its
    // explicit 0.
    const int decimals = standard->precision < 0 ? 2 : standard->precision;
    if (standard->letter == 'F') return detail::FormatFixed(std::move(number), decimals, false);
    if (standard->letter == 'N') return detail::FormatFixed(std::move(number), decimals, true);
    // Callers deal with the letters they support beyond F and N before coming here, so whatever is
    // left does not apply to the type, such as "R" on a whole number.
    ThrowBadSpecifier();
}

// `patternDigits`: significant digits behind fixed and custom layouts, also the least exponent that the
// shortest form writes in exponent notation. `defaultShortest`: "G" without precision is the shortest
// form (float) rather than 15 digits (double).
template <typename T>
std::string FormatFloating(T value, std::string_view pattern, int patternDigits, bool defaultShortest) {
    // Runs before the pattern is looked at, so NaN and the infinities give their names under every
    // pattern, even one that would throw for a finite value.
    if (auto text = NonFiniteText(value)) return *text;
    const auto standard = detail::ParseStandardFormat(pattern);
    if (standard && (standard->letter == 'G' || standard->letter == 'R')) {
        const bool shortest = standard->letter == 'R' || (standard->precision <= 0 && defaultShortest);
        if (shortest) {
            const NumberBuffer number = detail::ShortestDigits(value);
            // The exponent threshold grows with the digit count, so a whole value whose shortest
            // form has 17 digits is still written out in full, while a one-digit value switches at
            // patternDigits.
            return detail::FormatGeneral(number,
                                         std::max(static_cast<int>(number.digits.size()), patternDigits));
        }
        // Precision is capped at 17, enough significant digits to tell any two doubles apart. The
        // 15-digit default is reached only by doubles, because a float without precision took the
        // shortest branch above.
        const int digits = standard->precision <= 0 ? kDoubleDigits : std::min(standard->precision, 17);
        return detail::FormatGeneral(detail::FloatingDigits(value, digits), digits);
    }
    // "D" is for whole numbers only, so it is refused before any digits are generated.
    if (standard && standard->letter == 'D') ThrowBadSpecifier();
    return FormatFromBuffer(detail::FloatingDigits(value, patternDigits), standard, pattern);
}

std::string FormatWhole(const NumberBuffer& number, std::string_view pattern) {
    const auto standard = detail::ParseStandardFormat(pattern);
    // An absent precision arrives as a negative minimum width, which no digit count falls short
    // of.
    if (standard && standard->letter == 'D') return detail::FormatWholeDigits(number, standard->precision);
    if (standard && standard->letter == 'G') {
        if (standard->precision <= 0) return detail::FormatWholeDigits(number, 0);
        // The rounding works in place and the caller's buffer is const, hence the copy. With "G3",
        // 12345 rounds to the digits 123 and prints as 1.23E+04, since its exponent 4 is not below
        // the precision 3.
        NumberBuffer rounded = number;
        detail::RoundHalfAwayFromZero(rounded, standard->precision);
        return detail::FormatGeneral(rounded, standard->precision);
    }
    return FormatFromBuffer(number, standard, pattern);
}

// Gets the digits from the decimal's own text, so no binary rounding comes in. The scale counts
// the digits before the decimal point and goes negative for small fractions: "12.50" gives digits
// 125 with scale 2, and "0.05" gives digit 5 with scale 1 - 2 = -1.
NumberBuffer DecimalDigits(const Decimal& value) {
    NumberBuffer number;
    const std::string text = Decimal::Abs(value).ToString();
    const std::size_t point = text.find('.');
    const std::string digits =
        point == std::string::npos ? text : text.substr(0, point) + text.substr(point + 1);
    const std::size_t first = digits.find_first_not_of('0');
    // Zero returns before the sign is read, so a negative zero carries no minus.
    if (first == std::string::npos) return number;
    const auto integerDigits = static_cast<int>(point == std::string::npos ? text.size() : point);
    number.digits = digits.substr(first);
    number.scale = integerDigits - static_cast<int>(first);
    number.negative = value.IsNegative();
    detail::StripTrailingZeros(number);
    return number;
}

template <typename T>
std::optional<T> ParseFloating(std::string_view text, NumberStyles styles) {
    // The trimmed text serves only the exact, case-sensitive name checks; the scanner below gets
    // the full text and applies the styles itself.
    const std::string_view trimmed = detail::TrimAllowedWhite(text, styles);
    if (trimmed == "NaN") return std::numeric_limits<T>::quiet_NaN();
    if (trimmed == "Infinity" || trimmed == "+Infinity") return std::numeric_limits<T>::infinity();
    if (trimmed == "-Infinity") return -std::numeric_limits<T>::infinity();

    const auto scanned = detail::ScanNumber(text, styles, kFloatingParseDigits);
    if (!scanned) return std::nullopt;
    // Built ahead of the empty-digits check so that "-0" keeps its sign as a negative zero.
    const T zero = scanned->negative ? -T{0} : T{0};
    if (scanned->digits.empty()) return zero;
    // Digits and exponent in a form from_chars reads exactly; a dropped non-zero tail becomes a final 1,
    // which rounds the same way as the whole tail would.
    std::string normal = scanned->digits;
    std::int64_t exponent = scanned->exponent;
    // The extra digit takes one decimal place, so the exponent drops by one: digits 123 with
    // exponent 2 become 1231e1, just above 123e2. This keeps a value slightly past a halfway point
    // from being taken for an exact tie.
    if (scanned->droppedNonZero) {
        normal.push_back('1');
        --exponent;
    }
    normal.push_back('e');
    normal += std::to_string(exponent);
    T magnitude{};
    const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), magnitude);
    // from_chars leaves its output untouched here, so the magnitude must be set by hand. For 1e400
    // the sum is 401 and gives infinity; for 1e-400 it is -399 and gives zero.
    if (result.ec == std::errc::result_out_of_range) {
        // Out of range either way: the decimal exponent of the leading digit tells which way.
        const std::int64_t leadingExponent = exponent + static_cast<std::int64_t>(scanned->digits.size());
        magnitude = leadingExponent > 0 ? std::numeric_limits<T>::infinity() : T{0};
    } else if (result.ec != std::errc{}) {
        return std::nullopt;
    }
    // The sign goes on last, because the text passed to from_chars holds only the magnitude;
    // underflow and overflow thus keep their sign too.
    return scanned->negative ? -magnitude : magnitude;
}

}  // namespace

std::string DoubleToString(double value) {
    return FormatNumber(value, "G");
}

std::string FloatToString(float value) {
    return FormatNumber(value, "G");
}

std::string FormatNumber(double value, std::string_view pattern) {
    return FormatFloating(value, pattern, kDoubleDigits, false);
}

std::string FormatNumber(float value, std::string_view pattern) {
    return FormatFloating(value, pattern, kFloatDigits, true);
}

std::string FormatNumber(std::int64_t value, std::string_view pattern) {
    // Negating in unsigned arithmetic keeps the smallest value defined: -2^63 has no positive
    // int64 counterpart, but wraps to the magnitude 2^63 here.
    const std::uint64_t magnitude =
        value < 0 ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return FormatWhole(detail::IntegerDigits(magnitude, value < 0), pattern);
}

std::string FormatNumber(std::uint64_t value, std::string_view pattern) {
    return FormatWhole(detail::IntegerDigits(value, false), pattern);
}

std::string FormatNumber(const Decimal& value, std::string_view pattern) {
    const auto standard = detail::ParseStandardFormat(pattern);
    if (standard && standard->letter == 'G') {
        // Plain "G" is the decimal's own text and skips the digit buffer, whose trailing zeros are
        // stripped.
        if (standard->precision <= 0) return value.ToString();
        NumberBuffer number = DecimalDigits(value);
        detail::RoundHalfAwayFromZero(number, standard->precision);
        return detail::FormatGeneral(number, standard->precision);
    }
    // Both letters are refused: "D" belongs to whole numbers and "R" to binary floating types.
    if (standard && (standard->letter == 'D' || standard->letter == 'R')) ThrowBadSpecifier();
    return FormatFromBuffer(DecimalDigits(value), standard, pattern);
}

std::string FormatNumber(const BigInteger& value, std::string_view pattern) {
    NumberBuffer number;
    // Zero stays an empty buffer, the same form DecimalDigits returns for it. Otherwise the scale
    // must be taken before stripping, while the text still has its full length: 1200 gives scale
    // 4, then digits 12.
    if (!value.IsZero()) {
        number.digits = BigInteger::Abs(value).ToString();
        number.scale = static_cast<int>(number.digits.size());
        number.negative = value.Sign() < 0;
        detail::StripTrailingZeros(number);
    }
    return FormatWhole(number, pattern);
}

std::optional<double> TryParseDouble(std::string_view text, NumberStyles styles) noexcept {
    // The function is noexcept, so running out of memory is reported as a failed parse;
    // ParseDouble lets the same exception through.
    try {
        return ParseFloating<double>(text, styles);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::optional<float> TryParseFloat(std::string_view text, NumberStyles styles) noexcept {
    try {
        return ParseFloating<float>(text, styles);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

double ParseDouble(std::string_view text, NumberStyles styles) {
    if (auto value = ParseFloating<double>(text, styles)) return *value;
    throw FormatException();
}

float ParseFloat(std::string_view text, NumberStyles styles) {
    if (auto value = ParseFloating<float>(text, styles)) return *value;
    throw FormatException();
}

namespace {

// Keeps malformed text apart from a value out of range, so ParseInteger can throw a different
// exception for each; TryParseInteger treats both as failure.
enum class IntegerParse { Ok, BadFormat, Overflow };

// Reads a whole number as a sign and a magnitude below 2^64.
IntegerParse ParseWhole(std::string_view text, NumberStyles styles, bool& negative,
                        std::uint64_t& magnitude) {
    // 64 digits are well beyond the 20 of the largest 64-bit value, so a whole number long enough
    // to lose digits overflows anyway.
    const auto scanned = detail::ScanNumber(text, styles, 64);
    if (!scanned) return IntegerParse::BadFormat;
    std::string digits = scanned->digits;
    // A negative exponent counts the fraction digits, which must all be zero. Digits 1200 with
    // exponent -2 keep 2 and give 12; digits 125 with exponent -1 leave a 5 behind and are
    // malformed; digit 5 with exponent -3 keeps nothing and is malformed too.
    if (scanned->exponent < 0) {
        const auto fraction = static_cast<std::size_t>(-scanned->exponent);
        const std::size_t keep = digits.size() > fraction ? digits.size() - fraction : 0;
        if (digits.find_first_not_of('0', keep) != std::string::npos) return IntegerParse::BadFormat;
        digits.resize(keep);
    } else if (!digits.empty()) {
        // A non-zero number times 10^21 is past 2^64, about 1.8 * 10^19. Stopping here also bounds
        // the zeros appended below, however large the exponent in the text.
        if (scanned->exponent > 20) return IntegerParse::Overflow;
        digits.append(static_cast<std::size_t>(scanned->exponent), '0');
    }
    // With a fraction present, digits dropped from the tail belong to it, so a non-zero one means
    // the number is not whole.
    if (scanned->droppedNonZero && scanned->exponent < 0) return IntegerParse::BadFormat;
    negative = scanned->negative;
    magnitude = 0;
    if (digits.empty()) return IntegerParse::Ok;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    return result.ec == std::errc{} ? IntegerParse::Ok : IntegerParse::Overflow;
}

template <typename T>
IntegerParse ParseIntegerAs(std::string_view text, NumberStyles styles, T& value) {
    bool negative = false;
    std::uint64_t magnitude = 0;
    const IntegerParse status = ParseWhole(text, styles, negative, magnitude);
    if (status != IntegerParse::Ok) return status;
    // A negative zero skips this branch, so "-0" is accepted even for unsigned types.
    if (negative && magnitude != 0) {
        if constexpr (std::is_unsigned_v<T>) {
            return IntegerParse::Overflow;
        } else {
            // The negative range reaches one further than the positive: for signed char the limit
            // is 127 + 1 = 128, so "-128" passes and "-129" overflows.
            const auto limit = static_cast<std::uint64_t>(std::numeric_limits<T>::max()) + 1u;
            if (magnitude > limit) return IntegerParse::Overflow;
            // Subtracting as unsigned wraps to the two's complement pattern, so the lowest int64
            // value is reached without negating a number that does not fit.
            value = static_cast<T>(static_cast<std::int64_t>(0u - magnitude));
            return IntegerParse::Ok;
        }
    }
    if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return IntegerParse::Overflow;
    value = static_cast<T>(magnitude);
    return IntegerParse::Ok;
}

}  // namespace

template <std::integral T>
requires(!std::same_as<T, bool>) std::optional<T> TryParseInteger(std::string_view text, NumberStyles styles)
noexcept {
    try {
        T value{};
        // A bad format and an overflow both fall through to the empty result.
        if (ParseIntegerAs(text, styles, value) == IntegerParse::Ok) return value;
    } catch (const std::bad_alloc&) {
    }
    return std::nullopt;
}

template <std::integral T>
requires(!std::same_as<T, bool>) T ParseInteger(std::string_view text, NumberStyles styles) {
    T value{};
    switch (ParseIntegerAs(text, styles, value)) {
        case IntegerParse::Ok:
            return value;
        case IntegerParse::BadFormat:
            throw FormatException();
        case IntegerParse::Overflow:
            break;
    }
    // Only the overflow case leaves the switch without returning or throwing.
    throw OverflowException("Value was either too large or too small for the integer type.");
}

// The header only declares these templates, so each usable type needs an instantiation here;
// another integral type would compile at the call and then fail to link.
#define NIMBO_INSTANTIATE_INTEGER_PARSE(T)                                                 \
    template std::optional<T> TryParseInteger<T>(std::string_view, NumberStyles) noexcept; \
    template T ParseInteger<T>(std::string_view, NumberStyles);

// char is a distinct type from both signed char and unsigned char, as long is from long long even
// at equal width, so each has its own line. For the char types "7" parses to the number 7, not the
// character.
NIMBO_INSTANTIATE_INTEGER_PARSE(signed char)
NIMBO_INSTANTIATE_INTEGER_PARSE(unsigned char)
NIMBO_INSTANTIATE_INTEGER_PARSE(char)
NIMBO_INSTANTIATE_INTEGER_PARSE(short)
NIMBO_INSTANTIATE_INTEGER_PARSE(unsigned short)
NIMBO_INSTANTIATE_INTEGER_PARSE(int)
NIMBO_INSTANTIATE_INTEGER_PARSE(unsigned int)
NIMBO_INSTANTIATE_INTEGER_PARSE(long)
NIMBO_INSTANTIATE_INTEGER_PARSE(unsigned long)
NIMBO_INSTANTIATE_INTEGER_PARSE(long long)
NIMBO_INSTANTIATE_INTEGER_PARSE(unsigned long long)

#undef NIMBO_INSTANTIATE_INTEGER_PARSE

}  // namespace runtime
