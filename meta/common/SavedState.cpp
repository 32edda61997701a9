/*
 * Reads saved values through range checks and repairs the store when one fails. Int handles a
 * single number; Day reads its two halves through Int and then judges them as a pair, because two
 * numbers that each pass can still name no usable day. Both write the fresh value back, so the
 * same damage is not reported again at the next read.
 */
#include "meta/common/SavedState.h"

#include <climits>
#include <string>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace Meta::SavedState {
namespace {

using engine::Preferences;

void ReportRefused(std::string_view key, std::string_view what, int fresh) {
    engine::Log::Error(engine::Concat({"Saved state: \"", key, "\" ", what, "; the value of a fresh install (",
                                       std::to_string(fresh), ") is used"}));
}

// Whether the store holds `key` as a whole number (reading another kind gives the default).
bool HoldsInt(std::string_view key) {
    // Two probes with different defaults: a text gives back INT_MIN and then INT_MAX, so both
    // tests fail. A stored INT_MIN fails the first test but passes the second, so it still counts
    // as a number.
    return Preferences::GetInt(key, INT_MIN) != INT_MIN || Preferences::GetInt(key, INT_MAX) != INT_MAX;
}

}  // namespace

int Int(std::string_view key, int minimum, int maximum, int fresh) {
    if (!Preferences::HasKey(key)) return fresh;
    if (!HoldsInt(key)) {
        ReportRefused(key, "does not hold a whole number", fresh);
        Preferences::SetInt(key, fresh);
        return fresh;
    }
    const int value = Preferences::GetInt(key, fresh);
    if (value >= minimum && value <= maximum) return value;
    ReportRefused(key,
                  engine::Concat({"is ", std::to_string(value), ", outside ", std::to_string(minimum), " to ",
                                  std::to_string(maximum)}),
                  fresh);
    Preferences::SetInt(key, fresh);
    return fresh;
}

CalendarDay Day(std::string_view yearKey, std::string_view dayKey, int periodDays, CalendarDay fresh) {
    // Int may repair one half alone. With a fresh {0, 0}, a saved year 2024 with day 400 becomes
    // 2024 and 0, which the zero test below then refuses as a pair.
    const int year = Int(yearKey, 0, kMaxYear, fresh.year);
    const int day = Int(dayKey, 0, 366, fresh.dayOfYear);
    // Writes both keys, so no half of a refused day stays in the store.
    const auto reset = [&] {
        Preferences::SetInt(yearKey, fresh.year);
        Preferences::SetInt(dayKey, fresh.dayOfYear);
        return fresh;
    };
    // Must come before the zero test: an absent pair reads as {0, 0} for most features and would
    // otherwise be logged as damage.
    if (year == fresh.year && day == fresh.dayOfYear) return fresh;
    if (year == 0 || day == 0) {
        engine::Log::Error(engine::Concat({"Saved state: \"", yearKey, "\" ", std::to_string(year), " and \"", dayKey,
                                           "\" ", std::to_string(day), " name no day; the value of a fresh install (",
                                           std::to_string(fresh.year), ", ", std::to_string(fresh.dayOfYear),
                                           ") is used"}));
        return reset();
    }
    const CalendarDay saved{year, day};
    // With a period of 1, a day saved as tomorrow gives 1 and is kept; the day after tomorrow
    // gives 2 and is reset.
    if (saved.Key() - CalendarDay::Today().Key() > periodDays) {
        // ReportClockError puts quotes around the whole key, so the inner ones here leave each
        // name quoted by itself.
        ReportClockError(engine::Concat({yearKey, "\" and \"", dayKey}),
                         engine::Concat({std::to_string(year), " day ", std::to_string(day)}),
                         engine::Concat({std::to_string(periodDays), periodDays == 1 ? " day" : " days"}));
        return reset();
    }
    return saved;
}

void ReportClockError(std::string_view key, std::string_view value, std::string_view period) {
    engine::Log::Error(engine::Concat({"Saved state: \"", key, "\" is ", value, ", further ahead of now than ", period,
                                       ": taken as a clock error"}));
}

}  // namespace Meta::SavedState
