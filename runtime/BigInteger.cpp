/*
 * Implements BigInteger on Boost's cpp_int, which lives in the object's raw storage_ bytes so that
 * the Boost type stays out of the header. Constructors create that integer in place, the
 * destructor ends it, and the code between reaches it through Of. Computed results are wrapped by
 * BigIntegerAccess::Make. Conversions to fixed-size kinds check the range before casting, while
 * those to floating point share ToFloating. Parse first reduces the scanned digits and exponent to
 * plain decimal digits, then builds the integer from them.
 */
#include "runtime/BigInteger.h"

#include "runtime/Decimal.h"
#include "runtime/Exceptions.h"
#include "runtime/detail/DecimalAccess.h"
#include "runtime/detail/NumberScanner.h"

// GCC 12 at -O3 reports a maybe-uninitialized limb inside the library's small-value storage, which the
// library always writes before reading; keep the false positive out of our -Werror builds.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <boost/multiprecision/cpp_int.hpp>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include <cmath>
#include <limits>
#include <new>
#include <utility>

namespace runtime {

using Int = boost::multiprecision::cpp_int;

// The header befriends this struct, which gives helpers outside the class access to storage_. Get
// requires a living Int in the bytes, which every constructor guarantees; launder is needed
// because the array's own address does not formally point to the Int created in it.
struct BigIntegerAccess {
    static Int& Get(BigInteger& value) noexcept {
        return *std::launder(reinterpret_cast<Int*>(value.storage_));
    }
    static const Int& Get(const BigInteger& value) noexcept {
        return *std::launder(reinterpret_cast<const Int*>(value.storage_));
    }
    // Starts from a zero value and move-assigns into it, so a large number's heap limbs are handed
    // over and not copied.
    static BigInteger Make(Int&& value) {
        BigInteger result;
        Get(result) = std::move(value);
        return result;
    }
};

namespace {

// These limits mirror the header's alignas(16) and 32 bytes. A larger Int would be constructed
// past the end of storage_, so a library or platform change must stop the build here.
static_assert(sizeof(Int) <= 32 && alignof(Int) <= 16,
              "BigInteger storage too small for the integer beneath");
// BigInteger's move operations are declared noexcept, so an exception from the Int beneath would
// end the program.
static_assert(std::is_nothrow_move_constructible_v<Int> && std::is_nothrow_move_assignable_v<Int>);

const Int& Of(const BigInteger& value) noexcept {
    return BigIntegerAccess::Get(value);
}
Int& Of(BigInteger& value) noexcept {
    return BigIntegerAccess::Get(value);
}

constexpr std::size_t kUnlimitedDigits = std::numeric_limits<std::size_t>::max();

// The nearest floating value of `T` to `value`: the top 64 bits with every lower bit folded into a sticky
// bit round exactly like the whole number, since 64 bits leave more than one guard bit for either type.
template <typename T>
T ToFloating(const Int& value) noexcept {
    // msb below throws for zero, so zero has to leave first.
    if (value == 0) return T{0};
    const bool negative = value < 0;
    // Int(...) gives both arms one type; a bare -value would be an unevaluated Boost expression.
    const Int magnitude = negative ? Int(-value) : value;
    const auto bits = static_cast<long>(boost::multiprecision::msb(magnitude)) + 1;
    T result{};
    // Up to 64 bits the number fits exactly, so the cast to T is the only rounding.
    if (bits <= 64) {
        result = static_cast<T>(static_cast<std::uint64_t>(magnitude));
    } else {
        const auto shift = static_cast<unsigned>(bits - 64);
        auto top = static_cast<std::uint64_t>(magnitude >> shift);
        // For 2^64 + 2^11 + 1 as a double, shift is 1 and top is 2^63 + 2^10, exactly halfway
        // between two doubles. The lost 1 sets the lowest bit, so the cast rounds up and the
        // result is 2^64 + 2^12; without it the tie would go to even and give 2^64.
        if (boost::multiprecision::lsb(magnitude) < shift) top |= 1u;
        // A shift beyond the exponent range of T gives infinity, as it should.
        result = bits > 100000 ? std::numeric_limits<T>::infinity()
                               : std::ldexp(static_cast<T>(top), static_cast<int>(shift));
    }
    return negative ? -result : result;
}

}  // namespace

BigInteger::BigInteger() noexcept {
    new (storage_) Int();
}

BigInteger::BigInteger(std::int64_t value, SignedTag) noexcept {
    new (storage_) Int(value);
}

BigInteger::BigInteger(std::uint64_t value, UnsignedTag) noexcept {
    new (storage_) Int(value);
}

// If copying runs out of memory the constructor throws and the destructor does not run, so no
// missing Int is destroyed.
BigInteger::BigInteger(const BigInteger& other) {
    new (storage_) Int(Of(other));
}

// The source keeps a living Int of unspecified value, which its own destructor still has to end.
BigInteger::BigInteger(BigInteger&& other) noexcept {
    new (storage_) Int(std::move(Of(other)));
}

BigInteger& BigInteger::operator=(const BigInteger& other) {
    Of(*this) = Of(other);
    return *this;
}

BigInteger& BigInteger::operator=(BigInteger&& other) noexcept {
    Of(*this) = std::move(Of(other));
    return *this;
}

BigInteger::~BigInteger() {
    Of(*this).~Int();
}

BigInteger BigInteger::FromDecimal(const Decimal& value) {
    const Decimal whole = Decimal::Truncate(value);
    const detail::U128 magnitude = DecimalAccess::Magnitude(whole);
    // The magnitude goes in as two 64-bit halves, high half first. The sign comes last, so the
    // shift and the OR work on a non-negative number.
    Int result = static_cast<std::uint64_t>(magnitude >> 64);
    result <<= 64;
    result |= static_cast<std::uint64_t>(magnitude);
    if (whole.IsNegative()) result = -result;
    return BigIntegerAccess::Make(std::move(result));
}

BigInteger BigInteger::FromDouble(double value) {
    if (!std::isfinite(value))
        throw OverflowException("Value was either too large or too small for a BigInteger.");
    const double whole = std::trunc(value);
    // The bound is 2^63, below which the cast to int64 is exact and in range. NaN and infinities
    // must be gone by now, since casting them is undefined.
    if (std::fabs(whole) < 9.2233720368547758e18) return BigInteger(static_cast<std::int64_t>(whole));
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(whole), &exponent);  // whole = fraction × 2^exponent
    // A double holds 53 significant bits, so fraction × 2^53 is whole and nothing is lost. The
    // exponent is at least 64 here, which keeps the shift positive: for 2^63, fraction 0.5 and
    // exponent 64 give 2^52 << 11.
    Int result = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    result <<= static_cast<unsigned>(exponent - 53);
    if (whole < 0) result = -result;
    return BigIntegerAccess::Make(std::move(result));
}

BigInteger BigInteger::Parse(std::string_view text, NumberStyles styles) {
    auto scanned = detail::ScanNumber(text, styles, kUnlimitedDigits);
    if (!scanned) throw FormatException();
    std::string& digits = scanned->digits;
    if (scanned->exponent < 0) {
        // Only zeros may follow the decimal point of a whole number.
        const auto fractionDigits = static_cast<std::size_t>(-scanned->exponent);
        // Digits "1200" with exponent -2 mean 12.00, so the last two are checked and cut, leaving
        // "12". With no more digits than decimal places the value is below 1, and only zero is
        // whole.
        if (digits.size() > fractionDigits) {
            if (digits.find_first_not_of('0', digits.size() - fractionDigits) != std::string::npos) {
                throw FormatException();
            }
            digits.resize(digits.size() - fractionDigits);
        } else if (digits.find_first_not_of('0') != std::string::npos) {
            throw FormatException();
        } else {
            digits.clear();
        }
    } else if (!digits.empty()) {
        // A positive exponent is written out as zeros: "12" with exponent 3 becomes "12000", so
        // the text grows with the exponent.
        digits.append(static_cast<std::size_t>(scanned->exponent), '0');
    }
    if (digits.empty()) return BigInteger();
    Int result(digits);  // no leading zero, so read as decimal
    if (scanned->negative) result = -result;
    return BigIntegerAccess::Make(std::move(result));
}

// Memory running out also gives nullopt, so callers cannot tell it from text that is not a whole
// number.
std::optional<BigInteger> BigInteger::TryParse(std::string_view text, NumberStyles styles) noexcept {
    try {
        return Parse(text, styles);
    } catch (const FormatException&) {
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::string BigInteger::ToString() const {
    return Of(*this).str();
}

std::int32_t BigInteger::ToInt32() const {
    const Int& value = Of(*this);
    // The range is tested on the unlimited value, because the cast itself would return a wrong
    // number without an error.
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        throw OverflowException("Value was either too large or too small for an Int32.");
    }
    return static_cast<std::int32_t>(value);
}

std::int64_t BigInteger::ToInt64() const {
    const Int& value = Of(*this);
    if (value < std::numeric_limits<std::int64_t>::min() ||
        value > std::numeric_limits<std::int64_t>::max()) {
        throw OverflowException("Value was either too large or too small for an Int64.");
    }
    return static_cast<std::int64_t>(value);
}

std::uint64_t BigInteger::ToUInt64() const {
    const Int& value = Of(*this);
    if (value < 0 || value > std::numeric_limits<std::uint64_t>::max()) {
        throw OverflowException("Value was either too large or too small for a UInt64.");
    }
    return static_cast<std::uint64_t>(value);
}

Decimal BigInteger::ToDecimal() const {
    const Int& value = Of(*this);
    const Int magnitude = value < 0 ? Int(-value) : value;
    // msb is the index of the highest set bit and throws for zero, hence the first test. 2^96 − 1
    // has index 95 and passes; 2^96 has index 96 and is refused.
    if (magnitude != 0 && boost::multiprecision::msb(magnitude) >= 96) {
        throw OverflowException("Value was either too large or too small for a Decimal.");
    }
    const auto low = static_cast<std::uint64_t>(magnitude & std::numeric_limits<std::uint64_t>::max());
    const auto high = static_cast<std::uint64_t>(magnitude >> 64);
    return DecimalAccess::Make((detail::U128{high} << 64) | low, 0, value < 0);
}

double BigInteger::ToDouble() const noexcept {
    return ToFloating<double>(Of(*this));
}

float BigInteger::ToFloat() const noexcept {
    return ToFloating<float>(Of(*this));
}

bool BigInteger::IsZero() const noexcept {
    return Of(*this).is_zero();
}

int BigInteger::Sign() const noexcept {
    return Of(*this).sign();
}

BigInteger BigInteger::Abs(const BigInteger& value) {
    return BigIntegerAccess::Make(boost::multiprecision::abs(Of(value)));
}

BigInteger BigInteger::Pow(const BigInteger& value, int exponent) {
    if (exponent < 0) throw ArgumentOutOfRangeException("The exponent must be 0 or greater.");
    // The result can have up to exponent times as many bits as the value, so large exponents cost
    // memory and time.
    return BigIntegerAccess::Make(boost::multiprecision::pow(Of(value), static_cast<unsigned>(exponent)));
}

BigInteger operator+(const BigInteger& a, const BigInteger& b) {
    // Boost's + gives an expression that is evaluated into a temporary Int when bound to Make's
    // parameter; the other arithmetic operators rely on this too.
    return BigIntegerAccess::Make(Of(a) + Of(b));
}

BigInteger operator-(const BigInteger& a, const BigInteger& b) {
    return BigIntegerAccess::Make(Of(a) - Of(b));
}

BigInteger operator*(const BigInteger& a, const BigInteger& b) {
    return BigIntegerAccess::Make(Of(a) * Of(b));
}

BigInteger operator/(const BigInteger& a, const BigInteger& b) {
    // Tested first because Boost would report a zero divisor with its own exception type, not
    // DivideByZeroException.
    if (b.IsZero()) throw DivideByZeroException();
    return BigIntegerAccess::Make(Of(a) / Of(b));
}

BigInteger operator%(const BigInteger& a, const BigInteger& b) {
    if (b.IsZero()) throw DivideByZeroException();
    return BigIntegerAccess::Make(Of(a) % Of(b));
}

BigInteger BigInteger::operator-() const {
    return BigIntegerAccess::Make(-Of(*this));
}

BigInteger& BigInteger::operator+=(const BigInteger& other) {
    Of(*this) += Of(other);
    return *this;
}

BigInteger& BigInteger::operator-=(const BigInteger& other) {
    Of(*this) -= Of(other);
    return *this;
}

BigInteger& BigInteger::operator*=(const BigInteger& other) {
    Of(*this) *= Of(other);
    return *this;
}

BigInteger& BigInteger::operator/=(const BigInteger& other) {
    // Going through operator/ keeps the zero check, and an exception leaves this value unchanged.
    return *this = *this / other;
}

BigInteger& BigInteger::operator%=(const BigInteger& other) {
    return *this = *this % other;
}

bool operator==(const BigInteger& a, const BigInteger& b) noexcept {
    return Of(a) == Of(b);
}

std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) noexcept {
    // compare gives a negative, zero or positive int, which the comparison with 0 turns into an
    // ordering; the language derives <, <=, > and >= from it.
    const int order = Of(a).compare(Of(b));
    return order <=> 0;
}

}  // namespace runtime
