/*
 * Expands a composite format in one left-to-right scan: literal characters are copied, doubled
 * braces collapse to one, and items are parsed, rendered by FormatArg::Format and padded. The
 * helpers share the cursor p by reference and leave it just past what they consumed. A syntax
 * error throws at once, so a partial result never reaches the caller.
 */
#include "runtime/CompositeFormat.h"

#include "runtime/Exceptions.h"
#include "runtime/NumberFormat.h"

namespace runtime {

namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";

bool IsDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

void SkipSpaces(std::string_view format, std::size_t& p) noexcept {
    while (p < format.size() && format[p] == ' ') ++p;
}

// Needs at least one digit at the cursor, so "{}" and "{0,}" both fail here.
std::size_t ReadNumber(std::string_view format, std::size_t& p) {
    if (p >= format.size() || !IsDigit(format[p])) throw FormatException(kBadFormat);
    std::size_t value = 0;
    while (p < format.size() && IsDigit(format[p])) {
        value = value * 10 + static_cast<std::size_t>(format[p] - '0');
        // Checked after each digit, so value can't pass 10'000'009 before the throw and never
        // overflows. It also bounds the padding an item can ask for.
        if (value > 1'000'000) throw FormatException(kBadFormat);
        ++p;
    }
    return value;
}

}  // namespace

std::string FormatArg::Format(std::string_view pattern) const {
    return std::visit(
        [pattern](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            // The choice is made at compile time for each alternative, so FormatNumber is
            // instantiated just for the numeric ones.
            if constexpr (std::is_same_v<T, bool>) {
                return value ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::string_view>) {
                return std::string(value);
            } else {
                return FormatNumber(value, pattern);
            }
        },
        value_);
}

std::string FormatComposite(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    std::size_t p = 0;
    while (p < format.size()) {
        const char c = format[p];
        if (c == '}') {
            if (p + 1 < format.size() && format[p + 1] == '}') {
                out.push_back('}');
                p += 2;
                continue;
            }
            // The brace that closes an item is consumed with that item, so a single '}' seen here
            // has no opener.
            throw FormatException(kBadFormat);
        }
        if (c != '{') {
            out.push_back(c);
            ++p;
            continue;
        }
        // Must be tested before item parsing, which would otherwise reject the second brace as a
        // missing index.
        if (p + 1 < format.size() && format[p + 1] == '{') {
            out.push_back('{');
            p += 2;
            continue;
        }
        ++p;
        SkipSpaces(format, p);
        const std::size_t index = ReadNumber(format, p);
        SkipSpaces(format, p);
        bool leftAligned = false;
        std::size_t width = 0;
        if (p < format.size() && format[p] == ',') {
            ++p;
            SkipSpaces(format, p);
            // The digits must follow the minus sign directly: "{0,-5}" is accepted, "{0,- 5}"
            // throws.
            if (p < format.size() && format[p] == '-') {
                leftAligned = true;
                ++p;
            }
            width = ReadNumber(format, p);
            SkipSpaces(format, p);
        }
        std::string_view pattern;
        if (p < format.size() && format[p] == ':') {
            // The pattern stops at either kind of brace, and the check below then rejects '{', so
            // a pattern can't contain braces.
            const std::size_t start = ++p;
            while (p < format.size() && format[p] != '}' && format[p] != '{') ++p;
            pattern = format.substr(start, p - start);
        }
        if (p >= format.size() || format[p] != '}') throw FormatException(kBadFormat);
        ++p;
        // Checked once the whole item has been parsed, so a malformed item reports the format
        // error even when its index is also too large.
        if (index >= args.size()) {
            throw FormatException(
                "Index (zero based) must be greater than or equal to zero and less than the size of the "
                "argument "
                "list.");
        }
        const std::string text = args[index].Format(pattern);
        // The size test keeps the unsigned subtraction from wrapping. With width 5, "42" gets
        // three spaces; text longer than the width is written whole, not cut.
        if (text.size() < width && !leftAligned) out.append(width - text.size(), ' ');
        out += text;
        if (text.size() < width && leftAligned) out.append(width - text.size(), ' ');
    }
    return out;
}

}  // namespace runtime
