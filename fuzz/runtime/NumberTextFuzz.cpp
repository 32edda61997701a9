// Outside text (save files, CSV cells) through every number and date parser: no crash, no undefined
// behaviour, and whatever parses prints back to a text that parses to the same value.
#include "runtime/BigInteger.h"
#include "runtime/DateTime.h"
#include "runtime/Decimal.h"
#include "runtime/NumberFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    using runtime::NumberStyles;
    // The reprint below is read with the default styles, so whatever a set lets in, such as an
    // exponent or thousands separators, must print in a form that the default reading accepts.
    for (const NumberStyles styles :
         {NumberStyles::Number, NumberStyles::Float | NumberStyles::AllowThousands,
          NumberStyles::AllowLeadingSign | NumberStyles::AllowDecimalPoint}) {
        if (const auto value = runtime::Decimal::TryParse(text, styles)) {
            const std::string printed = value->ToString();
            const auto again = runtime::Decimal::TryParse(printed);
            // Comparing texts rather than values also requires the printed form to stay the same
            // when printed again.
            if (!again || again->ToString() != printed) std::abort();
            (void)runtime::FormatNumber(*value, "#,##0.##");
            (void)value->ToDouble();
        }
    }
    if (const auto value = runtime::TryParseDouble(text)) {
        const auto again = runtime::TryParseDouble(runtime::FormatNumber(*value, "R"));
        // NaN differs from itself, so `*value == *value` is false for it and only the second parse
        // has to succeed; without that test a parsed NaN would abort.
        if (!again || (*again != *value && *value == *value)) std::abort();
        (void)runtime::DoubleToString(*value);
        (void)runtime::FormatNumber(*value, "0.#######");
    }
    if (const auto value = runtime::BigInteger::TryParse(text)) {
        if (runtime::BigInteger::Parse(value->ToString()) != *value) std::abort();
    }
    (void)runtime::TryParseInteger<std::int32_t>(text);
    if (const auto value =
            runtime::DateTime::TryParseExact(text, {"dd-MM-yyyy HH:mm:ss", "dd-MM-yyyy", "HH:mm:ss"})) {
        // Reprinted in the longest of the three formats, so a value read from a date alone or a
        // time alone is compared in both halves.
        if (runtime::DateTime::ParseExact(value->ToString("dd-MM-yyyy HH:mm:ss"), "dd-MM-yyyy HH:mm:ss") !=
            *value) {
            std::abort();
        }
    }
    return 0;
}
