/*
 * Supplies UTC time, local time and the local offset, each taken from the system unless an
 * override is set. The overrides sit in one mutex-guarded state that setters and readers share.
 * Now and Today build on UtcNow, whose result goes through DateTime::ToLocalTime. The mutex is not
 * recursive, so it is released before a source or the system offset lookup runs.
 */
#include "runtime/Clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <mutex>
#include <optional>
#include <utility>

namespace runtime {

namespace {

struct ClockState {
    std::mutex mutex;
    Clock::Source source;
    // Optional, so that a fixed offset of zero stays distinct from no override.
    std::optional<TimeSpan> fixedOffset;
};

ClockState& State() {
    // Built on first use, which C++ makes thread-safe, so the clock also works during static
    // initialization.
    static ClockState state;
    return state;
}

DateTime SystemUtcNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch)
            .count();
    return DateTime(DateTime::kUnixEpochTicks + ticks, DateTimeKind::Utc);
}

TimeSpan SystemOffsetAt(const DateTime& utc) {
    const std::int64_t sinceEpoch = utc.Ticks() - DateTime::kUnixEpochTicks;
    std::int64_t seconds = sinceEpoch / TimeSpan::kTicksPerSecond;
    // Division truncates toward zero, so fractions before 1970 need one more step down: -1.5 s
    // gives -1, then -2.
    if (sinceEpoch % TimeSpan::kTicksPerSecond < 0) --seconds;
    const auto instant = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&instant, &local) == nullptr) return TimeSpan::Zero;
    return TimeSpan(local.tm_gmtoff * TimeSpan::kTicksPerSecond);
}

}  // namespace

DateTime Clock::UtcNow() {
    Source source;
    {
        const std::lock_guard lock(State().mutex);
        source = State().source;
    }
    // Called outside the lock, so a source may take its own time (and may not deadlock a reader).
    return source ? source().WithKind(DateTimeKind::Utc) : SystemUtcNow();
}

DateTime Clock::Now() {
    return UtcNow().ToLocalTime();
}

DateTime Clock::Today() {
    // The time is cut off after conversion: at offset +2 h, 23:30 UTC on the 5th yields the 6th.
    return Now().Date();
}

TimeSpan Clock::LocalOffsetAt(const DateTime& utc) {
    {
        const std::lock_guard lock(State().mutex);
        if (State().fixedOffset) return *State().fixedOffset;
    }
    return SystemOffsetAt(utc);
}

TimeSpan Clock::LocalOffsetAtLocal(const DateTime& local) {
    // Guess with the offset at the same wall-clock reading taken as UTC, then correct once: this settles
    // on the offset in force at the resulting instant.
    const TimeSpan guess = LocalOffsetAt(local.WithKind(DateTimeKind::Utc));
    // Without the clamp, a reading near either end of the range would make the DateTime
    // constructor throw: tick 0 at offset +2 h goes negative.
    const std::int64_t ticks =
        std::clamp<std::int64_t>(local.Ticks() - guess.Ticks(), 0, DateTime::kMaxTicks);
    return LocalOffsetAt(DateTime(ticks, DateTimeKind::Utc));
}

void Clock::SetSource(Source source) {
    const std::lock_guard lock(State().mutex);
    State().source = std::move(source);
}

void Clock::ResetSource() {
    // An empty function tests false in UtcNow, which then falls back to the system clock.
    SetSource(nullptr);
}

void Clock::SetLocalOffset(TimeSpan offset) {
    const std::lock_guard lock(State().mutex);
    State().fixedOffset = offset;
}

void Clock::ResetLocalOffset() {
    const std::lock_guard lock(State().mutex);
    State().fixedOffset.reset();
}

}  // namespace runtime
