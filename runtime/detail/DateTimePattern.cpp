/*
 * Converts between day counts and calendar dates, and writes or reads date-time text by a custom
 * pattern. Formatting and matching both walk the pattern by runs of one repeated letter, where the
 * run length selects the width or style, and both use the same reader for quoted literals.
 * Matching gathers the parts first and settles the hour at the end, because an AM/PM mark may
 * stand before or after the hour it belongs to. It does not check that the parts form a real date.
 */
#include "runtime/detail/DateTimePattern.h"

#include "runtime/Exceptions.h"

#include <array>

namespace runtime::detail {

namespace {

// The numeric value of DayOfWeek indexes this table directly, so the order must match that
// enumeration.
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
// Indexed by month minus one. The three-letter forms are cut from the front of these names, as
// they are for the days.
constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};

// Days since 01-01-0001 of the start of each 400-year cycle's parts.
constexpr std::int64_t kDaysPer400Years = 146'097;
// A century of 365-day years plus 24 leap days. Four of these are one day short of the 400-year
// cycle, which CivilFromDays has to allow for.
constexpr std::int64_t kDaysPer100Years = 36'524;
constexpr std::int64_t kDaysPer4Years = 1'461;

// Counts for a common year; users add one day themselves for dates after February in a leap year.
constexpr std::array<int, 13> kDaysBeforeMonth = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

bool IsLeap(int year) noexcept {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

void AppendNumber(std::string& out, long long value, std::size_t minWidth) {
    const std::string digits = std::to_string(value);
    if (digits.size() < minWidth) out.append(minWidth - digits.size(), '0');
    out += digits;
}

// Length of the run of `c` starting at `index`.
std::size_t RunLength(std::string_view pattern, std::size_t index) noexcept {
    // `index` must be inside the pattern, so a run is at least 1 and the caller's loop always
    // advances.
    std::size_t end = index;
    while (end < pattern.size() && pattern[end] == pattern[index]) ++end;
    return end - index;
}

// Reads the quoted literal starting at `index` (on the quote); returns the index after the closing quote.
std::size_t QuotedLiteral(std::string_view pattern, std::size_t index, std::string& literal) {
    // Appends to `literal` without clearing it, which lets FormatDateTime pass its output string
    // directly.
    const char quote = pattern[index];
    std::size_t i = index + 1;
    while (i < pattern.size() && pattern[i] != quote) {
        // A backslash takes the next character literally, so a quote can appear inside the
        // literal. As the pattern's last character it stands for itself.
        if (pattern[i] == '\\' && i + 1 < pattern.size()) ++i;
        literal.push_back(pattern[i]);
        ++i;
    }
    // An unclosed quote is accepted and runs to the end of the pattern.
    return i < pattern.size() ? i + 1 : i;
}

}  // namespace

// Counts whole years before `year`, adding a leap day for every fourth year except centuries not
// divisible by 400. For 1 March 2000 that gives 730,119 days, plus 59 for the month and 1 for the
// leap day: 730,179. The month must be 1 to 12, as it indexes the table unchecked.
std::int64_t DaysFromCivil(int year, int month, int day) noexcept {
    const std::int64_t y = year - 1;
    std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400;
    days += kDaysBeforeMonth[static_cast<std::size_t>(month - 1)];
    if (month > 2 && IsLeap(year)) ++days;
    return days + day - 1;
}

// Peels off cycles of 400, 100, 4 and 1 years in turn, each step working on the remainder of the
// one before. Expects a count of zero or more, because division truncates toward zero.
CivilDate CivilFromDays(std::int64_t days) noexcept {
    std::int64_t n = days;
    const std::int64_t cycles400 = n / kDaysPer400Years;
    n -= cycles400 * kDaysPer400Years;
    std::int64_t cycles100 = n / kDaysPer100Years;
    // Day 146,096 divided by 36,524 gives 4, though the cycle has only centuries 0 to 3. Capping
    // at 3 leaves 36,524 days, and the steps below arrive at 31 December 400.
    if (cycles100 == 4) cycles100 = 3;  // the last day of a 400-year cycle
    n -= cycles100 * kDaysPer100Years;
    const std::int64_t cycles4 = n / kDaysPer4Years;
    n -= cycles4 * kDaysPer4Years;
    std::int64_t years = n / 365;
    // Day 1,460 of a four-year group gives 4 in the same way; the cap leaves day-of-year 365, the
    // 366th day.
    if (years == 4) years = 3;  // the last day of a leap year
    n -= years * 365;
    const auto year = static_cast<int>(cycles400 * 400 + cycles100 * 100 + cycles4 * 4 + years + 1);
    const auto dayOfYear = static_cast<int>(n);  // 0-based
    const bool leap = IsLeap(year);
    int month = 1;
    while (month < 12) {
        // Table entry `month` is the start of the following month. The leap day shifts starts from
        // March on, hence `month >= 2` here but `month > 2` for the current month's own start
        // below.
        const int nextStart =
            kDaysBeforeMonth[static_cast<std::size_t>(month)] + (leap && month >= 2 ? 1 : 0);
        if (dayOfYear < nextStart) break;
        ++month;
    }
    const int monthStart =
        kDaysBeforeMonth[static_cast<std::size_t>(month - 1)] + (leap && month > 2 ? 1 : 0);
    return {year, month, dayOfYear - monthStart + 1};
}

std::string FormatDateTime(const DateTime& time, std::string_view pattern) {
    std::string out;
    // Ticks within the current second, 0 to 9,999,999, used by the f and F specifiers.
    const std::int64_t fraction = time.Ticks() % TimeSpan::kTicksPerSecond;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        const std::size_t run = RunLength(pattern, i);
        switch (c) {
            case 'd':
                if (run <= 2) {
                    AppendNumber(out, time.Day(), run);
                } else {
                    const std::string_view name = kDayNames[static_cast<std::size_t>(time.DayOfWeek())];
                    out += run == 3 ? name.substr(0, 3) : name;
                }
                i += run;
                break;
            case 'M':
                if (run <= 2) {
                    AppendNumber(out, time.Month(), run);
                } else {
                    const std::string_view name = kMonthNames[static_cast<std::size_t>(time.Month() - 1)];
                    out += run == 3 ? name.substr(0, 3) : name;
                }
                i += run;
                break;
            case 'y':
                // One or two letters print the year within its century, longer runs the full year
                // padded to the run: 2005 gives "5" for y, "05" for yy and "02005" for yyyyy.
                AppendNumber(out, run <= 2 ? time.Year() % 100 : time.Year(), run == 1 ? 1 : run);
                i += run;
                break;
            case 'H':
                AppendNumber(out, time.Hour(), run >= 2 ? 2 : 1), i += run;
                break;
            case 'h': {
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                const int hour12 = time.Hour() % 12 == 0 ? 12 : time.Hour() % 12;
                AppendNumber(out, hour12, run >= 2 ? 2 : 1);
                i += run;
                break;
            }
            case 'm':
                AppendNumber(out, time.Minute(), run >= 2 ? 2 : 1), i += run;
                break;
            case 's':
                AppendNumber(out, time.Second(), run >= 2 ? 2 : 1), i += run;
                break;
            case 'f':
            case 'F': {
                // Ticks resolve seven decimal places, so a longer run has no digits to show.
                if (run > 7) throw FormatException("Input string was not in a correct format.");
                std::string digits;
                AppendNumber(digits, fraction, 7);
                // Cuts rather than rounds: a fraction of 1,239,999 ticks prints as "123" for fff.
                digits.resize(run);
                if (c == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // A trimmed fraction that is empty also drops the point before it.
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                i += run;
                break;
            }
            case 't':
                out += run == 1 ? (time.Hour() < 12 ? "A" : "P") : (time.Hour() < 12 ? "AM" : "PM");
                i += run;
                break;
            case 'z':
            case 'K':
                throw FormatException("Time-zone specifiers are not supported in date-time patterns.");
            case '\'':
            case '"':
                i = QuotedLiteral(pattern, i, out);
                break;
            case '\\':
                if (i + 1 < pattern.size()) out.push_back(pattern[i + 1]);
                // Also steps past a lone backslash at the end of the pattern, which prints
                // nothing.
                i += 2;
                break;
            case '%':
                ++i;
                break;  // marks a single-letter custom pattern
            default:
                out.push_back(c);
                ++i;
                break;
        }
    }
    return out;
}

namespace {

bool IsDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

// Reads between `minDigits` and `maxDigits` digits at `p`.
std::optional<int> ReadDigits(std::string_view text, std::size_t& p, std::size_t minDigits,
                              std::size_t maxDigits) {
    // Reads greedily up to `maxDigits`, so H takes "93" from "930". At most seven digits are
    // requested, which an int can hold. `p` moves even when too few digits are found; the caller
    // then abandons the match.
    int value = 0;
    std::size_t count = 0;
    while (count < maxDigits && p < text.size() && IsDigit(text[p])) {
        value = value * 10 + (text[p] - '0');
        ++p;
        ++count;
    }
    if (count < minDigits) return std::nullopt;
    return value;
}

// Compares exactly, including case, and moves `p` only on success. `p` never passes the end of the
// text, which substr requires.
bool MatchLiteral(std::string_view text, std::size_t& p, std::string_view literal) noexcept {
    if (text.substr(p, literal.size()) != literal) return false;
    p += literal.size();
    return true;
}

}  // namespace

std::optional<ParsedDateTime> MatchDateTime(std::string_view text, std::string_view pattern) {
    ParsedDateTime parsed;
    // Kept apart from parsed.hour until the whole pattern is read, since neither h nor t alone
    // determines the hour.
    std::optional<int> hour12;
    std::optional<bool> afternoon;
    bool hasHour24 = false;
    std::size_t p = 0;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        const std::size_t run = RunLength(pattern, i);
        // One- or two-letter numeric parts: one letter reads 1..2 digits, two letters exactly 2.
        const std::size_t minDigits = run == 1 ? 1 : 2;
        std::optional<int> value;
        switch (c) {
            case 'd':
            case 'M':
            case 'H':
            case 'h':
            case 'm':
            case 's':
                // Day and month names can be formatted but not read back.
                if (run > 2) return std::nullopt;
                value = ReadDigits(text, p, minDigits, 2);
                if (!value) return std::nullopt;
                // When a part occurs twice in the pattern, the later value replaces the earlier
                // one.
                if (c == 'd') parsed.day = *value;
                if (c == 'M') parsed.month = *value;
                if (c == 'H') parsed.hour = *value, hasHour24 = true;
                if (c == 'h') hour12 = *value;
                if (c == 'm') parsed.minute = *value;
                if (c == 's') parsed.second = *value;
                i += run;
                break;
            case 'y':
                if (run != 4) return std::nullopt;
                value = ReadDigits(text, p, 4, 4);
                if (!value) return std::nullopt;
                parsed.year = *value;
                i += run;
                break;
            case 'f': {
                if (run > 7) return std::nullopt;
                value = ReadDigits(text, p, run, run);
                if (!value) return std::nullopt;
                std::int64_t ticks = *value;
                // Scales the digits to ticks: "25" read by ff becomes 2,500,000.
                for (std::size_t k = run; k < 7; ++k) ticks *= 10;
                parsed.fractionTicks = ticks;
                i += run;
                break;
            }
            case 't': {
                if (run > 2) return std::nullopt;
                const bool am = MatchLiteral(text, p, run == 1 ? "A" : "AM");
                if (!am && !MatchLiteral(text, p, run == 1 ? "P" : "PM")) return std::nullopt;
                afternoon = !am;
                i += run;
                break;
            }
            case '\'':
            case '"': {
                std::string literal;
                i = QuotedLiteral(pattern, i, literal);
                if (!MatchLiteral(text, p, literal)) return std::nullopt;
                break;
            }
            case '\\':
                if (i + 1 >= pattern.size() || !MatchLiteral(text, p, pattern.substr(i + 1, 1)))
                    return std::nullopt;
                i += 2;
                break;
            case '%':
                ++i;
                break;
            default:
                if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
                    return std::nullopt;  // unsupported part
                if (!MatchLiteral(text, p, pattern.substr(i, 1))) return std::nullopt;
                ++i;
                break;
        }
    }
    // The pattern is used up, so leftover text means the match failed.
    if (p != text.size()) return std::nullopt;
    if (hour12) {
        if (hasHour24 || *hour12 < 1 || *hour12 > 12) return std::nullopt;
        // The modulo turns 12 into 0 before the afternoon offset: 12 AM is 0, 12 PM is 12 and 3 PM
        // is 15. Without an AM/PM mark the hour counts as morning.
        parsed.hour = *hour12 % 12 + (afternoon.value_or(false) ? 12 : 0);
    } else if (afternoon && hasHour24 && (parsed.hour < 12) == *afternoon) {
        return std::nullopt;  // "HH tt" must agree
    }
    return parsed;
}

}  // namespace runtime::detail
