#pragma once
// Calendar arithmetic and the custom date-time patterns of DateTime. Internal to runtime/.
#include "runtime/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace runtime::detail {

struct CivilDate {
    int year;
    int month;
    int day;
};

// Days since 01-01-0001 for a valid date, and back.
std::int64_t DaysFromCivil(int year, int month, int day) noexcept;
CivilDate CivilFromDays(std::int64_t days) noexcept;

// See DateTime::ToString(pattern); `pattern` is a custom pattern (the standard letters are resolved by
// the caller). Throws FormatException for the unsupported specifiers z and K.
std::string FormatDateTime(const DateTime& time, std::string_view pattern);

// The parts a pattern read from a text; a part the pattern lacks stays empty.
struct ParsedDateTime {
    std::optional<int> year;
    std::optional<int> month;
    std::optional<int> day;
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::int64_t fractionTicks = 0;
};

// Matches the whole text against the pattern (see DateTime::ParseExact); std::nullopt when it does not.
// Ranges of the parts are checked by the caller.
std::optional<ParsedDateTime> MatchDateTime(std::string_view text, std::string_view pattern);

}  // namespace runtime::detail
