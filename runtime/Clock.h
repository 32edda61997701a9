#pragma once
// The one source of wall-clock time for the whole program: UTC now, local now and the local offset.
//
// By default UTC now is the system clock and the local offset is the system time zone's at the instant
// asked about (so daylight-saving changes are followed). Tests replace either with SetSource /
// SetLocalOffset and put them back with ResetSource / ResetLocalOffset; set them on the main thread
// before other threads read the clock. Reading is safe from any thread (guarded by one lock).
#include "runtime/DateTime.h"
#include "runtime/TimeSpan.h"

#include <functional>

namespace runtime {

class Clock {
public:
    // Returns the current UTC time (its kind is ignored and set to UTC). Must not call back into Clock.
    using Source = std::function<DateTime()>;

    Clock() = delete;

    static DateTime UtcNow();  // kind Utc
    static DateTime Now();     // kind Local
    static DateTime Today();   // local midnight, kind Local

    // The offset of local time from UTC at the UTC instant `utc` (local = utc + offset).
    static TimeSpan LocalOffsetAt(const DateTime& utc);
    // The offset at the instant whose local wall-clock time is `local`; around a daylight-saving change,
    // the offset in force after the change.
    static TimeSpan LocalOffsetAtLocal(const DateTime& local);

    static void SetSource(Source source);
    static void ResetSource();
    // A fixed local offset in place of the system time zone.
    static void SetLocalOffset(TimeSpan offset);
    static void ResetLocalOffset();
};

}  // namespace runtime
