#pragma once
// NimboFormat: texts of durations, dates, floats and decimals, and their parses, in the invariant culture
// (never the machine's locale).
//
// Pure functions of their arguments, safe from any thread (TryStringTo* also write to the engine log,
// which any thread may do).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "runtime/CompositeFormat.h"
#include "runtime/DateTime.h"
#include "runtime/Decimal.h"

class NimboFormat final {
public:
    enum class DateTimeFormat : int32_t {
        OnlyDate = 0,     // "dd-MM-yyyy"
        OnlyTime = 1,     // "HH:mm:ss"
        DateAndTime = 2,  // "dd-MM-yyyy HH:mm:ss"
    };

    NimboFormat() = delete;

    // Composite formatting ("{0:00}:{1:00}"); throws runtime::FormatException for a bad format.
    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        return runtime::Format(format, args...);
    }
    static std::string Format(std::string_view format, std::span<const runtime::FormatArg> args);

    // `time` in seconds. "mm:ss": minutes (not capped at 60) and seconds; "hh:mm:ss": hours (not capped at
    // 24), minutes and seconds; each field at least two digits, divisions truncating toward zero
    // (3725 s: "62:05" and "01:02:05"). Any other pattern throws runtime::FormatException
    // "Format không hợp lệ hoặc chưa code".
    static std::string FormatTime(std::string_view format, int64_t time);

    // The pattern of `dateTimeFormat`; a value outside the enumeration throws
    // runtime::ArgumentOutOfRangeException "Chưa code định dạng này".
    static std::string DateTimeToString(const runtime::DateTime& dateTime, DateTimeFormat dateTimeFormat);
    // Exact parse with that pattern: runtime::FormatException for a text that does not match, the same
    // exception as DateTimeToString for a value outside the enumeration.
    static runtime::DateTime StringToDateTime(std::string_view timeString, DateTimeFormat dateTimeFormat);

    // Throws runtime::FormatException for a malformed text.
    static float StringToFloat(std::string_view s);
    // On a parse failure: the failure logged as an error, result 0, false.
    static bool TryStringToFloat(std::string_view s, float& result);
    // The float's default text: the shortest that reads back to the same float (runtime/NumberFormat.h).
    static std::string FloatToString(float value);
    // "{0:0.#######}": at most seven decimals, no group separators, no trailing zeros (2.5 → "2.5", 3 → "3").
    static std::string FormatMoney(float money);

    // Throws runtime::FormatException / runtime::OverflowException for a malformed / too large text.
    static runtime::Decimal StringToDecimal(std::string_view s);
    // On a parse failure: the failure logged as an error, result 0, false.
    static bool TryStringToDecimal(std::string_view s, runtime::Decimal& result);
    // Keeps the value's scale: 1.50 stays "1.50".
    static std::string DecimalToString(const runtime::Decimal& value);
};
