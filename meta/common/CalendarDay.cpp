/*
 * Takes year and day from one clock reading, so they agree at midnight.
 */
#include "meta/common/CalendarDay.h"

#include "runtime/Clock.h"

namespace Meta {

CalendarDay CalendarDay::Today() {
    const runtime::DateTime now = runtime::Clock::Now();
    return {now.Year(), now.DayOfYear()};
}

}  // namespace Meta
