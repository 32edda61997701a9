/*
 * Turns times, dates and numbers into text and back by handing fixed patterns to the runtime's
 * formatter and parsers. Printing and parsing a date take their pattern from the same lookup, so a
 * text written with one format value can be read with the same one. The Try forms wrap the
 * throwing parsers, and turn an exception into a log entry and a false result.
 */
#include "framework/format/NimboFormat.h"

#include <exception>

#include "engine/Log.h"
#include "framework/common/ExceptionText.h"
#include "runtime/Exceptions.h"
#include "runtime/NumberFormat.h"

namespace {

std::string_view PatternOf(NimboFormat::DateTimeFormat format) {
    switch (format) {
        case NimboFormat::DateTimeFormat::OnlyDate:
            return "dd-MM-yyyy";
        case NimboFormat::DateTimeFormat::OnlyTime:
            return "HH:mm:ss";
        case NimboFormat::DateTimeFormat::DateAndTime:
            return "dd-MM-yyyy HH:mm:ss";
    }
    // Reached when an integer outside the enumeration was cast to the enum type; the switch covers
    // the named values.
    throw runtime::ArgumentOutOfRangeException("Chưa code định dạng này");
}

// Runs `parse`; a failure of any kind is logged as an error and gives false.
template <class T, class Parse>
bool TryParse(T& result, Parse parse) {
    try {
        result = parse();
        return true;
    } catch (...) {
        // current_exception has a value only while the exception is being handled, so the
        // description must be made inside this block.
        engine::Log::Error(Nimbo::DescribeError(std::current_exception()));
        // The output is reset, so a value the caller had stored there before does not survive a
        // failed parse.
        result = T{};
        return false;
    }
}

}  // namespace

std::string NimboFormat::Format(std::string_view format, std::span<const runtime::FormatArg> args) {
    return runtime::FormatComposite(format, args);
}

std::string NimboFormat::FormatTime(std::string_view format, int64_t time) {
    if (format == "mm:ss") return Format("{0:00}:{1:00}", time / 60, time % 60);
    // % and / run left to right: for 3725, 3725 % 3600 = 125 and 125 / 60 = 2 minutes.
    if (format == "hh:mm:ss") return Format("{0:00}:{1:00}:{2:00}", time / 3600, time % 3600 / 60, time % 60);
    throw runtime::FormatException("Format không hợp lệ hoặc chưa code");
}

std::string NimboFormat::DateTimeToString(const runtime::DateTime& dateTime, DateTimeFormat dateTimeFormat) {
    return dateTime.ToString(PatternOf(dateTimeFormat));
}

runtime::DateTime NimboFormat::StringToDateTime(std::string_view timeString, DateTimeFormat dateTimeFormat) {
    return runtime::DateTime::ParseExact(timeString, PatternOf(dateTimeFormat));
}

float NimboFormat::StringToFloat(std::string_view s) {
    return runtime::ParseFloat(s);
}

bool NimboFormat::TryStringToFloat(std::string_view s, float& result) {
    return TryParse(result, [s] { return StringToFloat(s); });
}

std::string NimboFormat::FloatToString(float value) {
    return runtime::FloatToString(value);
}

std::string NimboFormat::FormatMoney(float money) {
    // The 0 before the point keeps a leading digit, so 0.5 is "0.5" and not ".5"; the # places
    // vanish when they hold no digit.
    return Format("{0:0.#######}", money);
}

runtime::Decimal NimboFormat::StringToDecimal(std::string_view s) {
    return runtime::Decimal::Parse(s);
}

bool NimboFormat::TryStringToDecimal(std::string_view s, runtime::Decimal& result) {
    // Overflow is caught along with malformed text, so both give false and 0.
    return TryParse(result, [s] { return StringToDecimal(s); });
}

std::string NimboFormat::DecimalToString(const runtime::Decimal& value) {
    return value.ToString();
}
