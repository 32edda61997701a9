/*
 * Implements a date and time as one tick count, from 0 to kMaxTicks, plus a kind. Calendar fields
 * are worked out from the count on each call, and construction from fields runs the same day
 * arithmetic in reverse. The tick constructor checks its range, while the form with a trailing 0
 * is used where the value is already known to fit. Conversions between local and UTC ask Clock for
 * the offset. Parsing first matches text against a pattern, then ResolveParsed fills in missing
 * date parts.
 */
#include "runtime/DateTime.h"

#include "runtime/Clock.h"
#include "runtime/Exceptions.h"
#include "runtime/detail/DateTimePattern.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

const char* const kNotRecognized = "String was not recognized as a valid DateTime.";
const char* const kUnrepresentable = "The added or subtracted value results in an un-representable DateTime.";

std::int64_t DaysOf(std::int64_t ticks) noexcept {
    return ticks / TimeSpan::kTicksPerDay;
}

// Floor division, for instants before the epoch.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) noexcept {
    std::int64_t quotient = value / divisor;
    // Expects a positive divisor. Truncation leaves a negative quotient one too high when there is
    // a remainder: -1 / 10'000'000 gives 0, corrected to -1.
    if (value % divisor < 0) --quotient;
    return quotient;
}

// Lets a kind conversion near the ends of the range stop at the limit instead of failing.
std::int64_t ClampTicks(std::int64_t ticks) noexcept {
    return std::clamp<std::int64_t>(ticks, 0, DateTime::kMaxTicks);
}

std::int64_t DateTicks(int year, int month, int day) {
    // The month test must come before DaysInMonth, which throws its own error for a bad month.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DateTime::DaysInMonth(year, month)) {
        throw ArgumentOutOfRangeException(
            "Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    return detail::DaysFromCivil(year, month, day) * TimeSpan::kTicksPerDay;
}

std::int64_t TimeTicks(int hour, int minute, int second, int millisecond) {
    // Second 60 is rejected, so leap seconds can't be represented.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        throw ArgumentOutOfRangeException(
            "Hour, Minute, and Second parameters describe an un-representable DateTime.");
    }
    return hour * TimeSpan::kTicksPerHour + minute * TimeSpan::kTicksPerMinute +
           second * TimeSpan::kTicksPerSecond + millisecond * TimeSpan::kTicksPerMillisecond;
}

// Fills in what the pattern did not supply. With no date part at all the result is today at the
// parsed time; otherwise a missing year is the current one, and a missing month or day is 1. A
// lone day 15 therefore means 15 January of this year.
std::optional<DateTime> ResolveParsed(const detail::ParsedDateTime& parsed) {
    int year = 0;
    int month = 0;
    int day = 0;
    if (!parsed.year && !parsed.month && !parsed.day) {
        // Read once, so that year, month and day belong to the same date even if midnight passes
        // meanwhile.
        const DateTime today = Clock::Today();
        year = today.Year();
        month = today.Month();
        day = today.Day();
    } else {
        year = parsed.year ? *parsed.year : Clock::Today().Year();
        month = parsed.month.value_or(1);
        day = parsed.day.value_or(1);
    }
    // Impossible values such as 29 February 2023 give an empty result, so the Try functions can
    // report them without an exception. The month is tested first because DaysInMonth throws on a
    // bad one.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month) ||
        parsed.hour > 23 || parsed.minute > 59 || parsed.second > 59) {
        return std::nullopt;
    }
    return DateTime(detail::DaysFromCivil(year, month, day) * TimeSpan::kTicksPerDay +
                    parsed.hour * TimeSpan::kTicksPerHour + parsed.minute * TimeSpan::kTicksPerMinute +
                    parsed.second * TimeSpan::kTicksPerSecond + parsed.fractionTicks);
}

// Ticks since the Unix epoch; a local value is converted to UTC first.
std::int64_t UnixTicks(const DateTime& time) {
    // A kind other than Local is read as UTC here, whereas ToUniversalTime shifts every kind but
    // Utc.
    const DateTime utc = time.Kind() == DateTimeKind::Local ? time.ToUniversalTime() : time;
    return utc.Ticks() - DateTime::kUnixEpochTicks;
}

DateTime FromUnixUnits(std::int64_t count, std::int64_t ticksPerUnit, const char* rangeMessage) {
    // The limits are expressed in the caller's unit and tested before multiplying, so count *
    // ticksPerUnit can neither overflow nor leave the valid range.
    const std::int64_t minCount = -DateTime::kUnixEpochTicks / ticksPerUnit;
    const std::int64_t maxCount = (DateTime::kMaxTicks - DateTime::kUnixEpochTicks) / ticksPerUnit;
    if (count < minCount || count > maxCount) throw ArgumentOutOfRangeException(rangeMessage);
    return DateTime(DateTime::kUnixEpochTicks + count * ticksPerUnit, DateTimeKind::Utc);
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > kMaxTicks) {
        throw ArgumentOutOfRangeException(
            "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    }
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(DateTicks(year, month, day)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : ticks_(DateTicks(year, month, day) + TimeTicks(hour, minute, second, millisecond)), kind_(kind) {}

DateTime DateTime::UnixEpoch() noexcept {
    return DateTime(kUnixEpochTicks, DateTimeKind::Utc, 0);
}

bool DateTime::IsLeapYear(int year) noexcept {
    // Century years are leap years only when divisible by 400: 1900 is not, 2000 is.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw ArgumentOutOfRangeException("Month must be between one and twelve.");
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Relabels the value without moving its ticks. Use ToLocalTime or ToUniversalTime to shift the
// clock reading as well.
DateTime DateTime::WithKind(DateTimeKind kind) const noexcept {
    return DateTime(ticks_, kind, 0);
}

int DateTime::Year() const noexcept {
    return detail::CivilFromDays(DaysOf(ticks_)).year;
}
int DateTime::Month() const noexcept {
    return detail::CivilFromDays(DaysOf(ticks_)).month;
}
int DateTime::Day() const noexcept {
    return detail::CivilFromDays(DaysOf(ticks_)).day;
}
int DateTime::Hour() const noexcept {
    // Tick 0 is a midnight, so whole hours since then, modulo 24, give the hour of the day. The
    // smaller fields work the same way.
    return static_cast<int>(ticks_ / TimeSpan::kTicksPerHour % 24);
}
int DateTime::Minute() const noexcept {
    return static_cast<int>(ticks_ / TimeSpan::kTicksPerMinute % 60);
}
int DateTime::Second() const noexcept {
    return static_cast<int>(ticks_ / TimeSpan::kTicksPerSecond % 60);
}
int DateTime::Millisecond() const noexcept {
    return static_cast<int>(ticks_ / TimeSpan::kTicksPerMillisecond % 1000);
}

// Sunday counts as 0, hence the shift by one: day 0 gives 1 and day 6 gives 0.
DayOfWeek DateTime::DayOfWeek() const noexcept {
    // 01-01-0001 was a Monday.
    return static_cast<runtime::DayOfWeek>((DaysOf(ticks_) + 1) % 7);
}

int DateTime::DayOfYear() const noexcept {
    const detail::CivilDate date = detail::CivilFromDays(DaysOf(ticks_));
    // Both day numbers count from the same origin, so their difference is zero-based: 1 February
    // gives 31, returned as 32.
    return static_cast<int>(DaysOf(ticks_) - detail::DaysFromCivil(date.year, 1, 1)) + 1;
}

int DateTime::WeekOfYear() const noexcept {
    const int dayOfYear = DayOfYear() - 1;  // 0-based
    // Day of the week of 1 January, then how far that day lies after the week's first day (Sunday).
    const int firstDayOfYear = ((static_cast<int>(DayOfWeek()) - dayOfYear % 7) + 7) % 7;
    // Week 1 is the one holding 1 January and may be short. In 2022 that day was a Saturday (6),
    // so 1 January gives 6 / 7 + 1 = 1 and 2 January gives 7 / 7 + 1 = 2.
    return (dayOfYear + firstDayOfYear) / 7 + 1;
}

DateTime DateTime::Date() const noexcept {
    return DateTime(ticks_ - ticks_ % TimeSpan::kTicksPerDay, kind_, 0);
}

TimeSpan DateTime::TimeOfDay() const noexcept {
    return TimeSpan(ticks_ % TimeSpan::kTicksPerDay);
}

DateTime DateTime::Add(TimeSpan value) const {
    return AddTicks(value.Ticks());
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Compares with the room left on each side instead of adding first, since the sum itself could
    // overflow. The Add methods and subtraction of a span end up here, so this is their common
    // range check.
    if (ticks > kMaxTicks - ticks_ || ticks < -ticks_) throw ArgumentOutOfRangeException(kUnrepresentable);
    return DateTime(ticks_ + ticks, kind_, 0);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
    // Fractions of a millisecond are lost, also for the larger units that convert to milliseconds:
    // AddSeconds(0.0004) adds nothing, while -2.5 ms becomes -3.
    const double rounded = std::round(milliseconds);  // half away from zero
    constexpr double kLimit = static_cast<double>(kMaxTicks / TimeSpan::kTicksPerMillisecond);
    // Written as a negated comparison so that NaN, which compares false, is rejected too. It has
    // to precede the cast, which is undefined for a double outside the integer's range.
    if (!(std::fabs(rounded) <= kLimit)) throw ArgumentOutOfRangeException("Value to add was out of range.");
    return AddTicks(static_cast<std::int64_t>(rounded) * TimeSpan::kTicksPerMillisecond);
}

DateTime DateTime::AddSeconds(double seconds) const {
    return AddMilliseconds(seconds * 1000.0);
}
DateTime DateTime::AddMinutes(double minutes) const {
    return AddMilliseconds(minutes * 60'000.0);
}
DateTime DateTime::AddHours(double hours) const {
    return AddMilliseconds(hours * 3'600'000.0);
}
DateTime DateTime::AddDays(double days) const {
    return AddMilliseconds(days * 86'400'000.0);
}

DateTime operator-(const DateTime& time, TimeSpan span) {
    // The smallest 64-bit value has no positive counterpart, so negating it below would overflow.
    if (span.Ticks() == INT64_MIN) throw ArgumentOutOfRangeException(kUnrepresentable);
    return time.AddTicks(-span.Ticks());
}

// Subtracts raw ticks and ignores the kind, so mixing a local and a UTC value leaves the offset in
// the result. Both counts are non-negative, so this can't overflow.
TimeSpan operator-(const DateTime& a, const DateTime& b) noexcept {
    return TimeSpan(a.ticks_ - b.ticks_);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    const TimeSpan offset = Clock::LocalOffsetAtLocal(*this);
    // Near the ends the clamp makes the conversion irreversible: local tick 0 at offset +2 h
    // becomes UTC tick 0, which converts back to 02:00.
    return DateTime(ClampTicks(ticks_ - offset.Ticks()), DateTimeKind::Utc, 0);
}

DateTime DateTime::ToLocalTime() const {
    // Any kind but Local is taken as UTC here, while ToUniversalTime takes any kind but Utc as
    // local. A value with neither kind is thus shifted by both.
    if (kind_ == DateTimeKind::Local) return *this;
    const TimeSpan offset = Clock::LocalOffsetAt(*this);
    return DateTime(ClampTicks(ticks_ + offset.Ticks()), DateTimeKind::Local, 0);
}

std::int64_t DateTime::ToUnixSeconds() const {
    // Rounds down, not toward zero, so half a second before the epoch is -1 and not 0.
    return FloorDiv(UnixTicks(*this), TimeSpan::kTicksPerSecond);
}

std::int64_t DateTime::ToUnixMilliseconds() const {
    return FloorDiv(UnixTicks(*this), TimeSpan::kTicksPerMillisecond);
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    return FromUnixUnits(seconds, TimeSpan::kTicksPerSecond,
                         "Valid values are between -62135596800 and 253402300799, inclusive.");
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
    return FromUnixUnits(milliseconds, TimeSpan::kTicksPerMillisecond,
                         "Valid values are between -62135596800000 and 253402300799999, inclusive.");
}

std::string DateTime::ToString() const {
    return detail::FormatDateTime(*this, "MM/dd/yyyy HH:mm:ss");
}

std::string DateTime::ToString(std::string_view pattern) const {
    // A single character selects a standard format and is never treated as a custom pattern; one
    // outside this set throws.
    if (pattern.size() == 1) {
        switch (pattern.front()) {
            case 'd':
                return detail::FormatDateTime(*this, "MM/dd/yyyy");
            case 'T':
                return detail::FormatDateTime(*this, "HH:mm:ss");
            case 'G':
                return ToString();
            default:
                throw FormatException("Input string was not in a correct format.");
        }
    }
    return detail::FormatDateTime(*this, pattern.empty() ? std::string_view("MM/dd/yyyy HH:mm:ss") : pattern);
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view pattern) {
    const auto parsed = detail::MatchDateTime(text, pattern);
    if (!parsed) return std::nullopt;
    return ResolveParsed(*parsed);
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text,
                                                std::initializer_list<std::string_view> patterns) {
    // The first pattern that yields a valid date wins, so order matters for ambiguous text. With
    // "MM/dd/yyyy" before "dd/MM/yyyy", 31/12/2024 fails the first for its month and goes on to
    // the second, but 03/04/2024 is read as 4 March.
    for (const std::string_view pattern : patterns) {
        if (auto result = TryParseExact(text, pattern)) return result;
    }
    return std::nullopt;
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view pattern) {
    // Shares the Try path, so text that does not match and a date that does not exist raise the
    // same error.
    if (auto result = TryParseExact(text, pattern)) return *result;
    throw FormatException(kNotRecognized);
}

DateTime DateTime::ParseExact(std::string_view text, std::initializer_list<std::string_view> patterns) {
    if (auto result = TryParseExact(text, patterns)) return *result;
    throw FormatException(kNotRecognized);
}

}  // namespace runtime
