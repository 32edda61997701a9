#pragma once
// A calendar date and time of day: ticks of 100 ns since 01-01-0001 00:00:00 (MinValue) in the
// proleptic Gregorian calendar, up to 31-12-9999 23:59:59.9999999 (MaxValue), with a Kind telling
// whether it is a UTC, a local or an unspecified wall-clock time.
//
// Comparisons and differences use the ticks only, whatever the Kind. Arithmetic keeps the Kind and
// throws ArgumentOutOfRangeException when the result leaves [MinValue, MaxValue]; the Add* forms taking
// a double round to the nearest millisecond. Texts use the invariant culture: Gregorian calendar,
// English month and day names, "/" and ":" separators, 24-hour clock unless a pattern asks for "h".
// The week of the year follows the invariant rule: weeks start on Sunday and week 1 is the one holding
// 1 January (so 1 January is always in week 1 and 31 December in week 53 or 54 at most).
//
// A plain value type, safe to use from any thread. The "now" values come from runtime::Clock.
#include "runtime/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;      // 31-12-9999 23:59:59.9999999
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 01-01-1970 00:00:00

    // MinValue, unspecified kind.
    constexpr DateTime() noexcept = default;
    // Throws ArgumentOutOfRangeException for ticks outside 0..kMaxTicks.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws ArgumentOutOfRangeException for a part outside its range (year 1..9999, month 1..12, day of
    // that month, hour 0..23, minute and second 0..59, millisecond 0..999).
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static const DateTime MinValue;
    static const DateTime MaxValue;
    // 01-01-1970 00:00:00 UTC.
    static DateTime UnixEpoch() noexcept;

    static bool IsLeapYear(int year) noexcept;
    // Throws ArgumentOutOfRangeException for a month outside 1..12.
    static int DaysInMonth(int year, int month);

    constexpr std::int64_t Ticks() const noexcept { return ticks_; }
    constexpr DateTimeKind Kind() const noexcept { return kind_; }
    // The same ticks with another kind (no conversion).
    DateTime WithKind(DateTimeKind kind) const noexcept;

    int Year() const noexcept;
    int Month() const noexcept;
    int Day() const noexcept;
    int Hour() const noexcept;
    int Minute() const noexcept;
    int Second() const noexcept;
    int Millisecond() const noexcept;
    runtime::DayOfWeek DayOfWeek() const noexcept;
    int DayOfYear() const noexcept;   // 1..366
    int WeekOfYear() const noexcept;  // 1..54, invariant rule above
    // Midnight of the same day, same kind.
    DateTime Date() const noexcept;
    // Time since midnight.
    TimeSpan TimeOfDay() const noexcept;

    DateTime Add(TimeSpan value) const;
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;

    friend DateTime operator+(const DateTime& time, TimeSpan span) { return time.Add(span); }
    friend DateTime operator-(const DateTime& time, TimeSpan span);
    friend TimeSpan operator-(const DateTime& a, const DateTime& b) noexcept;

    friend constexpr bool operator==(const DateTime& a, const DateTime& b) noexcept {
        return a.ticks_ == b.ticks_;
    }
    friend constexpr std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) noexcept {
        return a.ticks_ <=> b.ticks_;
    }

    // Local kind: the same instant in UTC or in local time, by Clock's local offset at that instant. A
    // UTC value is already universal and a local one already local; an unspecified value counts as local
    // for ToUniversalTime and as UTC for ToLocalTime. Results are clamped to [MinValue, MaxValue].
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // Whole seconds and milliseconds since the Unix epoch, rounded toward minus infinity. A local value is
    // converted to UTC first; UTC and unspecified values are taken as UTC.
    std::int64_t ToUnixSeconds() const;
    std::int64_t ToUnixMilliseconds() const;
    // A UTC value; throws ArgumentOutOfRangeException outside [MinValue, MaxValue].
    static DateTime FromUnixSeconds(std::int64_t seconds);
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);

    // "MM/dd/yyyy HH:mm:ss", the invariant general form.
    std::string ToString() const;
    // A custom pattern of d, dd, ddd, dddd, M, MM, MMM, MMMM, y, yy, yyyy, H, HH, h, hh, m, mm, s, ss,
    // f…fffffff, F…FFFFFFF, t, tt, ":", "/", quoted literals and '\' escapes (other characters are copied),
    // or one of the standard letters "d" (MM/dd/yyyy), "T" (HH:mm:ss) and "G" (the general form). Throws
    // FormatException for another single letter or for the time-zone specifiers z and K.
    std::string ToString(std::string_view pattern) const;

    // Exact invariant parse: the whole text must match the pattern, with exactly two digits for dd, MM,
    // HH, mm and ss, four for yyyy, one or two for d, M, H, h, m and s, n for an f of length n, and the
    // pattern's other characters as they are (no extra white space). A pattern without date parts gives
    // the local date of Clock::Now(); one without time parts gives midnight. The kind is unspecified.
    // Throws FormatException "String was not recognized as a valid DateTime." when the text does not match
    // or names a day that does not exist.
    static DateTime ParseExact(std::string_view text, std::string_view pattern);
    // Tries the patterns in order; the first that matches wins.
    static DateTime ParseExact(std::string_view text, std::initializer_list<std::string_view> patterns);
    static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view pattern);
    static std::optional<DateTime> TryParseExact(std::string_view text,
                                                 std::initializer_list<std::string_view> patterns);

private:
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind, int /*unchecked*/) noexcept
        : ticks_(ticks), kind_(kind) {}

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{0, DateTimeKind::Unspecified, 0};
inline constexpr DateTime DateTime::MaxValue{DateTime::kMaxTicks, DateTimeKind::Unspecified, 0};

}  // namespace runtime
