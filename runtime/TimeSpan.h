#pragma once
// A signed duration counted in ticks of 100 ns.
//
// Components (Days, Hours, ...) take the sign of the duration and are truncated toward zero; the Total*
// forms are the whole duration in that unit as a double. Construction from a floating count of units
// rounds to the nearest millisecond (half away from zero), throws ArgumentException for NaN and
// OverflowException beyond the 64-bit tick range; arithmetic past that range throws OverflowException.
//
// A plain value type: no shared state, safe to use from any thread.
#include <compare>
#include <cstdint>
#include <string>

namespace runtime {

class TimeSpan {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() noexcept = default;
    constexpr explicit TimeSpan(std::int64_t ticks) noexcept : ticks_(ticks) {}
    // Throws ArgumentOutOfRangeException when the total does not fit the tick range.
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);
    static constexpr TimeSpan FromTicks(std::int64_t ticks) noexcept { return TimeSpan(ticks); }

    constexpr std::int64_t Ticks() const noexcept { return ticks_; }
    int Days() const noexcept { return static_cast<int>(ticks_ / kTicksPerDay); }
    int Hours() const noexcept { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
    int Minutes() const noexcept { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
    int Seconds() const noexcept { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
    int Milliseconds() const noexcept { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }

    double TotalDays() const noexcept { return static_cast<double>(ticks_) / kTicksPerDay; }
    double TotalHours() const noexcept { return static_cast<double>(ticks_) / kTicksPerHour; }
    double TotalMinutes() const noexcept { return static_cast<double>(ticks_) / kTicksPerMinute; }
    double TotalSeconds() const noexcept { return static_cast<double>(ticks_) / kTicksPerSecond; }
    double TotalMilliseconds() const noexcept { return static_cast<double>(ticks_) / kTicksPerMillisecond; }

    // The absolute duration; throws OverflowException for MinValue.
    TimeSpan Duration() const;

    friend TimeSpan operator+(TimeSpan a, TimeSpan b);
    friend TimeSpan operator-(TimeSpan a, TimeSpan b);
    TimeSpan operator-() const;  // throws OverflowException for MinValue
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

    friend constexpr bool operator==(TimeSpan a, TimeSpan b) noexcept = default;
    friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) noexcept = default;

    // The constant form "[-][d.]hh:mm:ss[.fffffff]": days only when not zero, the seven fraction digits
    // only when the duration has a part below one second ("1.02:03:04", "-00:00:01.5000000").
    std::string ToString() const;

    static const TimeSpan Zero;
    static const TimeSpan MinValue;
    static const TimeSpan MaxValue;

private:
    std::int64_t ticks_ = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{};
inline constexpr TimeSpan TimeSpan::MinValue{INT64_MIN};
inline constexpr TimeSpan TimeSpan::MaxValue{INT64_MAX};

}  // namespace runtime
