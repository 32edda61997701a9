/*
 * Turns number text into a sign, significant digits and a power of ten in one left-to-right pass,
 * without computing the value itself. ScanNumber trims what the styles allow, takes a sign, then
 * digits with their point and commas, then an exponent, and succeeds only if that used up the
 * whole text.
 */
#include "runtime/detail/NumberScanner.h"

namespace runtime::detail {

std::string_view TrimAllowedWhite(std::string_view text, NumberStyles styles) noexcept {
    if (HasStyle(styles, NumberStyles::AllowLeadingWhite)) {
        while (!text.empty() && IsNumberWhite(text.front())) text.remove_prefix(1);
    }
    if (HasStyle(styles, NumberStyles::AllowTrailingWhite)) {
        while (!text.empty() && IsNumberWhite(text.back())) text.remove_suffix(1);
    }
    return text;
}

namespace {

bool IsDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<ScannedNumber> ScanNumber(std::string_view text, NumberStyles styles, std::size_t maxDigits) {
    text = TrimAllowedWhite(text, styles);
    ScannedNumber result;
    std::size_t p = 0;
    const std::size_t n = text.size();

    if (p < n && (text[p] == '+' || text[p] == '-') && HasStyle(styles, NumberStyles::AllowLeadingSign)) {
        result.negative = text[p] == '-';
        ++p;
    }

    bool sawDigit = false;
    bool inFraction = false;
    // Keeps digits × 10^exponent in step with the text read so far. "0.05" skips the first 0,
    // lowers the exponent to -1 for the second and to -2 with the 5, giving 5 × 10^-2.
    auto takeDigit = [&](char c) {
        sawDigit = true;
        if (result.digits.empty() && c == '0') {
            // A leading zero carries no significance, but a fractional one still shifts the point.
            if (inFraction) --result.exponent;
            return;
        }
        if (result.digits.size() < maxDigits) {
            result.digits.push_back(c);
            if (inFraction) --result.exponent;
            return;
        }
        // Past `maxDigits` only the magnitude and the sticky bit survive: with a limit of 3,
        // "12345" gives "123", exponent 2 and droppedNonZero. A dropped fraction digit leaves the
        // exponent alone.
        if (c != '0') result.droppedNonZero = true;
        if (!inFraction) ++result.exponent;
    };

    while (p < n) {
        const char c = text[p];
        if (IsDigit(c)) {
            takeDigit(c);
        } else if (c == '.' && !inFraction && HasStyle(styles, NumberStyles::AllowDecimalPoint)) {
            inFraction = true;
        } else if (c == ',' && sawDigit && !inFraction && HasStyle(styles, NumberStyles::AllowThousands)) {
            // Group separators carry no value; they are accepted anywhere after the first digit.
        } else {
            break;
        }
        ++p;
    }
    // A lone sign or point fails here, while "5." and ".5" pass when the point is allowed.
    if (!sawDigit) return std::nullopt;

    if (p < n && (text[p] == 'e' || text[p] == 'E') && HasStyle(styles, NumberStyles::AllowExponent)) {
        std::size_t q = p + 1;
        bool negativeExponent = false;
        if (q < n && (text[q] == '+' || text[q] == '-')) {
            negativeExponent = text[q] == '-';
            ++q;
        }
        if (q < n && IsDigit(text[q])) {
            std::int64_t value = 0;
            while (q < n && IsDigit(text[q])) {
                // Growth stops at the limit, so `value` stays below ten times kExponentLimit and
                // cannot overflow, while further digits are still consumed.
                if (value < kExponentLimit) value = value * 10 + (text[q] - '0');
                ++q;
            }
            if (value > kExponentLimit) value = kExponentLimit;
            // Adds to the shift the digits left behind: "12.5e3" has -1 from its fraction and ends
            // as 125 × 10^2.
            result.exponent += negativeExponent ? -value : value;
            p = q;
        }
        // An "e" without digits is not part of the number; it fails below as trailing text.
    }
    if (p != n) return std::nullopt;
    return result;
}

}  // namespace runtime::detail
