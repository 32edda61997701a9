#pragma once
// DateTimeExtension: calendar tests against the local date (runtime::Clock) and week helpers.
#include <string_view>

#include "runtime/DateTime.h"

class DateTimeExtension final {
public:
    DateTimeExtension() = delete;

    // Parses "dd-MM-yyyy" (NimboFormat, OnlyDate; a bad text throws runtime::FormatException) and tests
    // whether that date is today's local date.
    static bool IsToday(std::string_view dateTimeString);
    // Whether the date part is today's local date (the whole days between them, truncated toward zero, are
    // 0).
    static bool IsToday(const runtime::DateTime& date);
    // The week of the year by the invariant rule (weeks start on Sunday, week 1 holds 1 January).
    static int GetWeekOfYear(const runtime::DateTime& dateTime);
    // Midnight of the last `startOfWeek` on or before the date (a Sunday with start Monday: six days back).
    static runtime::DateTime GetStartOfWeek(const runtime::DateTime& dateTime,
                                            runtime::DayOfWeek startOfWeek);
};
