#pragma once
// SavedState: how the meta features read the player's saved values. A feature reads each value where it
// uses it through these checks; a value it cannot use (text where a number belongs, a number outside the
// feature's range, a date that no real day has) is logged with its key and replaced, in the store too, by
// the value a fresh install has, so it is never used as it is and never written back.
//
//   const int current = Meta::SavedState::Int(PrefData::dailyCurrentDayKey, 0, dayCount, 0);
//
// Saved calendar days (a year and a day-of-year pair, CalendarDay) are checked as a pair: a year from 1 to
// 9998 with a day from 1 to 366, or the pair a fresh install reads; anything else reads as that pair. A saved day further
// ahead of today than the feature's own period cannot come from a right clock: it is logged as a clock
// error and read as never, so the feature is available as on a new day and the next use stamps today.
// Main thread.
#include <string_view>

#include "meta/common/CalendarDay.h"

namespace Meta::SavedState {

inline constexpr int kMaxYear = 9998;

// The preference `key` as a whole number within [minimum, maximum]; otherwise (another kind, or out of
// range) the error "Saved state: \"<key>\" ...; the value of a fresh install (<fresh>) is used" is logged
// and `fresh` is stored and returned. An absent key reads as `fresh` without a line.
int Int(std::string_view key, int minimum, int maximum, int fresh);

// The saved day of `yearKey`/`dayKey` (both preferences); `fresh` (what a fresh install reads, {0, 0} for
// most features) when absent, damaged, or more than `periodDays` days ahead of today (a clock error). A
// damaged or future day is logged and `fresh` stored in its place.
CalendarDay Day(std::string_view yearKey, std::string_view dayKey, int periodDays, CalendarDay fresh = {});

// Logs a saved time or day that lies further ahead of now than `period` (a text such as "8 hours"):
// "Saved state: \"<key>\" is <value>, further ahead of now than <period>: taken as a clock error".
void ReportClockError(std::string_view key, std::string_view value, std::string_view period);

}  // namespace Meta::SavedState
