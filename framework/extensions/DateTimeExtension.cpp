/*
 * Answers calendar questions about a date: whether it is today, which week it falls in and when
 * that week began. The text form of the today test parses first and then uses the date form.
 */
#include "framework/extensions/DateTimeExtension.h"

#include "framework/format/NimboFormat.h"
#include "runtime/Clock.h"

bool DateTimeExtension::IsToday(std::string_view dateTimeString) {
    return IsToday(NimboFormat::StringToDateTime(dateTimeString, NimboFormat::DateTimeFormat::OnlyDate));
}

bool DateTimeExtension::IsToday(const runtime::DateTime& date) {
    // Date() drops the time of day, so the hour does not affect the result.
    return (runtime::Clock::Today() - date.Date()).Days() == 0;
}

int DateTimeExtension::GetWeekOfYear(const runtime::DateTime& dateTime) {
    return dateTime.WeekOfYear();
}

runtime::DateTime DateTimeExtension::GetStartOfWeek(const runtime::DateTime& dateTime,
                                                    runtime::DayOfWeek startOfWeek) {
    // Adding 7 keeps the remainder from going negative: a weekday difference of -1 becomes 6 days
    // back, and equal weekdays give 0.
    const int back = (7 + static_cast<int>(dateTime.DayOfWeek()) - static_cast<int>(startOfWeek)) % 7;
    return dateTime.AddDays(-back).Date();
}
