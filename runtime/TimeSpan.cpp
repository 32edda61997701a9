/*
 * Builds durations from separate parts or from fractional units, combines them and prints them,
 * all on top of one signed 64-bit tick count. The floating-point factories share one helper that
 * rounds and range-checks before anything becomes an integer. Addition, subtraction and negation
 * test for overflow before they build a result, so a wrapped count never ends up in a TimeSpan.
 */
#include "runtime/TimeSpan.h"

#include "runtime/Exceptions.h"

#include <cmath>
#include <limits>

namespace runtime {

namespace {

const char* const kOverflowMessage = "TimeSpan overflowed because the duration is too long.";

// Rounds in milliseconds and only then scales up to ticks, so the result is a whole number of
// milliseconds: 1.0006 seconds becomes 1000.6, rounds to 1001 and is stored as 10,010,000 ticks.
TimeSpan FromUnits(double value, double millisecondsPerUnit) {
    if (std::isnan(value))
        throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
    const double milliseconds = value * millisecondsPerUnit;
    const double rounded = std::round(milliseconds);  // half away from zero
    // The limit is 922,337,203,685,477 ms, which a double holds exactly, so multiplying an
    // accepted value by 10,000 cannot overflow.
    constexpr double kLimit =
        static_cast<double>(std::numeric_limits<std::int64_t>::max() / TimeSpan::kTicksPerMillisecond);
    // Infinity fails this test too. It has to come before the cast, because converting an
    // out-of-range double to an integer is undefined.
    if (!(std::fabs(rounded) <= kLimit)) throw OverflowException(kOverflowMessage);
    return TimeSpan(static_cast<std::int64_t>(rounded) * TimeSpan::kTicksPerMillisecond);
}

// Pads with leading zeros but never cuts: a value wider than `width` is written in full.
void AppendPadded(std::string& text, std::uint64_t value, std::size_t width) {
    const std::string digits = std::to_string(value);
    if (digits.size() < width) text.append(width - digits.size(), '0');
    text += digits;
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // Every part fits comfortably in 128 bits; check the total against the tick range once.
    __extension__ using I128 = __int128;
    // Each part is widened before its multiplication, since 25 days in milliseconds already
    // exceeds an int. Parts may differ in sign: 1 hour and -30 minutes give 30 minutes.
    const I128 total =
        (static_cast<I128>(days) * 86'400'000 + static_cast<I128>(hours) * 3'600'000 +
         static_cast<I128>(minutes) * 60'000 + static_cast<I128>(seconds) * 1000 + milliseconds) *
        kTicksPerMillisecond;
    if (total > std::numeric_limits<std::int64_t>::max() ||
        total < std::numeric_limits<std::int64_t>::min()) {
        throw ArgumentOutOfRangeException(kOverflowMessage);
    }
    ticks_ = static_cast<std::int64_t>(total);
}

TimeSpan TimeSpan::FromDays(double days) {
    return FromUnits(days, 86'400'000.0);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return FromUnits(hours, 3'600'000.0);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromUnits(minutes, 60'000.0);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromUnits(seconds, 1000.0);
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromUnits(milliseconds, 1.0);
}

TimeSpan TimeSpan::Duration() const {
    return ticks_ < 0 ? -*this : *this;
}

TimeSpan operator+(TimeSpan a, TimeSpan b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a.ticks_, b.ticks_, &sum)) throw OverflowException(kOverflowMessage);
    return TimeSpan(sum);
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a.ticks_, b.ticks_, &difference)) throw OverflowException(kOverflowMessage);
    return TimeSpan(difference);
}

TimeSpan TimeSpan::operator-() const {
    // The minimum has no positive counterpart in 64 bits. Duration() relies on this check as well.
    if (ticks_ == std::numeric_limits<std::int64_t>::min()) {
        throw OverflowException("Negating the minimum value of a twos complement number is invalid.");
    }
    return TimeSpan(-ticks_);
}

std::string TimeSpan::ToString() const {
    // Work on the magnitude in unsigned form so that MinValue prints too.
    const bool negative = ticks_ < 0;
    const std::uint64_t magnitude =
        negative ? 0u - static_cast<std::uint64_t>(ticks_) : static_cast<std::uint64_t>(ticks_);
    const auto perDay = static_cast<std::uint64_t>(kTicksPerDay);
    const std::uint64_t days = magnitude / perDay;
    const std::uint64_t rest = magnitude % perDay;
    // `rest` is below one day, so hours need no modulo, unlike minutes and seconds.
    const std::uint64_t hours = rest / static_cast<std::uint64_t>(kTicksPerHour);
    const std::uint64_t minutes = rest / static_cast<std::uint64_t>(kTicksPerMinute) % 60;
    const std::uint64_t seconds = rest / static_cast<std::uint64_t>(kTicksPerSecond) % 60;
    const std::uint64_t fraction = rest % static_cast<std::uint64_t>(kTicksPerSecond);

    std::string text;
    if (negative) text.push_back('-');
    if (days != 0) {
        text += std::to_string(days);
        text.push_back('.');
    }
    AppendPadded(text, hours, 2);
    text.push_back(':');
    AppendPadded(text, minutes, 2);
    text.push_back(':');
    AppendPadded(text, seconds, 2);
    if (fraction != 0) {
        text.push_back('.');
        // The fraction counts ticks, so its leading zeros matter: one tick prints as ".0000001".
        AppendPadded(text, fraction, 7);
    }
    return text;
}

}  // namespace runtime
