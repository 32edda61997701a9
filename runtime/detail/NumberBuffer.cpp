/*
 * Turns numbers into a decimal digit buffer and the buffer into text. A buffer stands for 0.DIGITS
 * times ten to the power `scale`, with the sign apart, so 1200 is "12" with scale 4; zero has no
 * digits and scale 0. Numbers enter through the digit producers, which strip trailing zeros, and
 * leave through the general, fixed, whole-digit or custom formatter. Fixed and custom formatting
 * round first and decide on the sign afterwards, so a value that rounds to zero prints without a
 * minus.
 */
#include "runtime/detail/NumberBuffer.h"

#include "runtime/Exceptions.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <system_error>
#include <vector>

namespace runtime::detail {

namespace {

// Reads the output of std::to_chars in scientific form ("-1.2345e+18") into a buffer.
NumberBuffer FromScientificText(std::string_view text) {
    // The point is dropped and its place kept in `scale`: "-1.2345e+18" becomes negative, digits
    // "12345", scale 19.
    NumberBuffer number;
    std::size_t p = 0;
    if (p < text.size() && text[p] == '-') {
        number.negative = true;
        ++p;
    }
    while (p < text.size() && text[p] != 'e') {
        if (text[p] != '.') number.digits.push_back(text[p]);
        ++p;
    }
    int exponent = 0;
    if (p < text.size()) {
        ++p;
        // std::from_chars accepts a minus sign but no plus sign, so the plus has to be skipped.
        if (text[p] == '+') ++p;
        std::from_chars(text.data() + p, text.data() + text.size(), exponent);
    }
    // Scientific form has one digit before the point while the buffer has none, hence the extra
    // one.
    number.scale = exponent + 1;
    StripTrailingZeros(number);
    if (number.digits.empty() || number.digits.front() == '0') {
        number.digits.clear();  // only a zero value has a leading zero in scientific form
        number.scale = 0;
    }
    return number;
}

template <typename T>
NumberBuffer FloatingDigitsImpl(T value, int precision) {
    assert(std::isfinite(value) && "digits of a floating value need a finite value");
    std::array<char, 64> text{};
    // `precision` counts significant digits, whereas to_chars counts those after the point, one
    // fewer.
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                      std::chars_format::scientific, precision - 1);
    return FromScientificText(
        std::string_view(text.data(), static_cast<std::size_t>(result.ptr - text.data())));
}

template <typename T>
NumberBuffer ShortestDigitsImpl(T value) {
    assert(std::isfinite(value) && "digits of a floating value need a finite value");
    std::array<char, 64> text{};
    // Without a precision, to_chars writes the fewest digits that read back as the same value of
    // type T.
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific);
    return FromScientificText(
        std::string_view(text.data(), static_cast<std::size_t>(result.ptr - text.data())));
}

// Returns an empty string for a value below one, and each caller decides whether to show a zero.
// Digits "12" with scale 4 are filled up to "1200".
std::string IntegerPart(const NumberBuffer& number) {
    std::string part;
    if (number.scale <= 0) return part;
    const auto width = static_cast<std::size_t>(number.scale);
    part.assign(number.digits, 0, std::min(width, number.digits.size()));
    part.resize(width, '0');
    return part;
}

// The digits after the decimal point, up to `maxCount` of them.
std::string FractionPart(const NumberBuffer& number, int maxCount) {
    std::string part;
    for (int i = 0; i < maxCount; ++i) {
        // A negative index lies between the point and the first stored digit: digits "5" with
        // scale -2 give "005" for three places.
        const int index = number.scale + i;
        if (index < 0) {
            part.push_back('0');
        } else if (static_cast<std::size_t>(index) < number.digits.size()) {
            part.push_back(number.digits[static_cast<std::size_t>(index)]);
        } else {
            // Stops at the last stored digit without padding; callers add the zeros they want.
            break;
        }
    }
    return part;
}

void AppendGrouped(std::string& out, std::string_view digits) {
    for (std::size_t i = 0; i < digits.size(); ++i) {
        out.push_back(digits[i]);
        // Counting the digits still to come puts the commas right from the left: in "1234567" six
        // remain after the 1 and three after the 4, giving "1,234,567".
        const std::size_t left = digits.size() - 1 - i;
        if (left > 0 && left % 3 == 0) out.push_back(',');
    }
}

}  // namespace

NumberBuffer IntegerDigits(std::uint64_t magnitude, bool negative) {
    NumberBuffer number;
    // Zero is returned without its sign, whatever `negative` says.
    if (magnitude == 0) return number;
    std::array<char, 24> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), magnitude);
    number.digits.assign(text.data(), result.ptr);
    // Must be taken before the zeros are stripped: 1200 has four digits, and the scale has to stay
    // 4 once only "12" is left.
    number.scale = static_cast<int>(number.digits.size());
    number.negative = negative;
    StripTrailingZeros(number);
    return number;
}

NumberBuffer FloatingDigits(double value, int precision) {
    return FloatingDigitsImpl(value, precision);
}
NumberBuffer FloatingDigits(float value, int precision) {
    return FloatingDigitsImpl(value, precision);
}
NumberBuffer ShortestDigits(double value) {
    return ShortestDigitsImpl(value);
}
// Kept separate from the double overload because widening would expose extra digits: 0.1f gives
// "1" here, but as a double it needs 0.10000000149011612.
NumberBuffer ShortestDigits(float value) {
    return ShortestDigitsImpl(value);
}

// Leaves the value unchanged, since `scale` is measured from the front of the digits. An emptied
// buffer gets scale 0, the one form of zero that the rest of the code expects.
void StripTrailingZeros(NumberBuffer& number) noexcept {
    while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
    if (number.digits.empty()) number.scale = 0;
}

// Keeps the first `count` digits, judging by the first dropped digit alone. The sign is not
// consulted, so a half moves away from zero on both sides.
void RoundHalfAwayFromZero(NumberBuffer& number, int count) {
    if (number.digits.empty()) return;
    // The rounding position lies left of a zero that precedes the digits, so the value is under a
    // tenth of the last kept unit and becomes zero.
    if (count < 0) {
        number.digits.clear();
        number.scale = 0;
        return;
    }
    const auto keep = static_cast<std::size_t>(count);
    if (keep >= number.digits.size()) return;
    const bool up = number.digits[keep] >= '5';
    number.digits.resize(keep);
    if (up) {
        // Skips back over the nines that a carry would turn into zeros: "1996" kept to three
        // digits is "199" and becomes "2".
        std::size_t i = keep;
        while (i > 0 && number.digits[i - 1] == '9') --i;
        // All kept digits were nines, or none were kept. 9.96 to two digits becomes "1" with scale
        // 2, that is 10; 0.7 to zero digits becomes "1" with scale 1, that is 1.
        if (i == 0) {
            number.digits.assign(1, '1');
            ++number.scale;
        } else {
            number.digits.resize(i);
            ++number.digits[i - 1];
        }
    }
    StripTrailingZeros(number);
}

// Does no rounding; `maxDigits` only sets how large a number may get before it switches to an
// exponent.
std::string FormatGeneral(const NumberBuffer& number, int maxDigits, bool suppressScientific) {
    if (number.IsZero()) return "0";
    std::string out;
    if (number.negative) out.push_back('-');
    int pointPosition = number.scale;
    bool scientific = false;
    // The smallest power of ten written out is 0.0001, with scale -3; 0.00001 has scale -4 and
    // prints as "1E-05".
    if (!suppressScientific && (pointPosition > maxDigits || pointPosition < -3)) {
        scientific = true;
        pointPosition = 1;
    }
    const auto size = static_cast<int>(number.digits.size());
    if (pointPosition > 0) {
        for (int i = 0; i < pointPosition; ++i) {
            out.push_back(i < size ? number.digits[static_cast<std::size_t>(i)] : '0');
        }
    } else {
        out.push_back('0');
    }
    if (size > pointPosition) {
        out.push_back('.');
        // Zeros between the point and the first digit; the loop does nothing unless the scale is
        // negative.
        for (int i = pointPosition; i < 0; ++i) out.push_back('0');
        for (int i = std::max(pointPosition, 0); i < size; ++i)
            out.push_back(number.digits[static_cast<std::size_t>(i)]);
    }
    if (scientific) {
        const int exponent = number.scale - 1;
        out.push_back('E');
        out.push_back(exponent < 0 ? '-' : '+');
        const int magnitude = exponent < 0 ? -exponent : exponent;
        // The exponent has at least two digits.
        if (magnitude < 10) out.push_back('0');
        out += std::to_string(magnitude);
    }
    return out;
}

// Takes the buffer by value because rounding changes it.
std::string FormatFixed(NumberBuffer number, int decimals, bool grouping) {
    // The scale is the number of integer digits, so adding `decimals` gives the count to keep:
    // 1.005 is "1005" with scale 1, and two decimals keep three digits, giving 1.01.
    RoundHalfAwayFromZero(number, number.scale + decimals);
    std::string out;
    if (number.negative && !number.IsZero()) out.push_back('-');
    std::string integer = IntegerPart(number);
    if (integer.empty()) integer.assign(1, '0');
    if (grouping) {
        AppendGrouped(out, integer);
    } else {
        out += integer;
    }
    if (decimals > 0) {
        std::string fraction = FractionPart(number, decimals);
        fraction.resize(static_cast<std::size_t>(decimals), '0');
        out.push_back('.');
        out += fraction;
    }
    return out;
}

std::string FormatWholeDigits(const NumberBuffer& number, int minDigits) {
    // The digits must not reach past the decimal point, since the text below would silently leave
    // out a fraction.
    assert(number.scale >= static_cast<int>(number.digits.size()) && "whole-digit text of a fraction");
    std::string out;
    if (number.negative && !number.IsZero()) out.push_back('-');
    const std::string integer = IntegerPart(number);
    // The minus sign does not count toward the width: -42 with five digits is "-00042".
    if (static_cast<int>(integer.size()) < minDigits) {
        out.append(static_cast<std::size_t>(minDigits) - integer.size(), '0');
    }
    out += integer;
    // Zero has no integer digits, so it needs this when no padding has already written one.
    if (integer.empty() && minDigits <= 0) out.push_back('0');
    return out;
}

namespace {

enum class TokenKind { Zero, Hash, Point, Comma, Percent, Literal };

struct Token {
    TokenKind kind;
    std::string text;  // for literals
};

// Splits the pattern once so that the layout and output passes agree on what is quoted. Quoted or
// escaped symbols become literals and lose their special meaning, and neighbouring literals are
// merged into one token.
std::vector<Token> TokenizeCustom(std::string_view pattern) {
    std::vector<Token> tokens;
    auto literal = [&](std::string_view text) {
        if (!tokens.empty() && tokens.back().kind == TokenKind::Literal) {
            tokens.back().text += text;
        } else {
            tokens.push_back({TokenKind::Literal, std::string(text)});
        }
    };
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        switch (c) {
            case '0':
                tokens.push_back({TokenKind::Zero, {}});
                break;
            case '#':
                tokens.push_back({TokenKind::Hash, {}});
                break;
            case '.':
                tokens.push_back({TokenKind::Point, {}});
                break;
            case ',':
                tokens.push_back({TokenKind::Comma, {}});
                break;
            case '%':
                tokens.push_back({TokenKind::Percent, {}});
                break;
            case ';':
                throw FormatException("Custom number patterns with sections (';') are not supported.");
            case '\\':
                // A backslash at the very end of the pattern is dropped.
                if (i + 1 < pattern.size()) literal(pattern.substr(++i, 1));
                break;
            case '\'':
            case '"': {
                // Inside quotes a backslash is an ordinary character, so the literal ends at the
                // next matching quote, or at the end of the pattern if there is none.
                const std::size_t end = pattern.find(c, i + 1);
                const std::size_t stop = end == std::string_view::npos ? pattern.size() : end;
                literal(pattern.substr(i + 1, stop - i - 1));
                i = stop;
                break;
            }
            default:
                literal(pattern.substr(i, 1));
                break;
        }
    }
    return tokens;
}

bool IsPlaceholder(TokenKind kind) {
    return kind == TokenKind::Zero || kind == TokenKind::Hash;
}

}  // namespace

// Works in three passes: measure the layout, scale and round the number, then write the tokens in
// order. For 1234.5 with "#,##0.00" the layout is four integer and two fraction places with
// grouping, and the result is "1,234.50".
std::string FormatCustom(NumberBuffer number, std::string_view pattern) {
    const std::vector<Token> tokens = TokenizeCustom(pattern);

    // Layout of the pattern: placeholders before and after the first point, the first '0' before it and
    // the last '0' after it, grouping commas (between integer placeholders) and scaling commas (directly
    // before the point or the end of the integer placeholders).
    std::size_t pointIndex = tokens.size();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == TokenKind::Point) {
            pointIndex = i;
            break;
        }
    }
    int integerPlaceholders = 0;
    int firstIntegerZero = -1;
    int fractionPlaceholders = 0;
    int lastFractionZero = -1;
    int percentCount = 0;
    bool grouping = false;
    int scalingCommas = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const TokenKind kind = tokens[i].kind;
        // Each percent sign multiplies by 100, wherever it stands in the pattern.
        if (kind == TokenKind::Percent) ++percentCount;
        if (i < pointIndex) {
            if (IsPlaceholder(kind)) {
                if (kind == TokenKind::Zero && firstIntegerZero < 0) firstIntegerZero = integerPlaceholders;
                ++integerPlaceholders;
                if (scalingCommas > 0) {
                    grouping = true;  // the commas seen since the last placeholder sit between placeholders
                    scalingCommas = 0;
                }
            } else if (kind == TokenKind::Comma && integerPlaceholders > 0) {
                // Counted as scaling for now; a later integer placeholder turns it into grouping
                // instead. Commas before the first placeholder have no effect.
                ++scalingCommas;
            }
        } else if (i > pointIndex && IsPlaceholder(kind)) {
            if (kind == TokenKind::Zero) lastFractionZero = fractionPlaceholders;
            ++fractionPlaceholders;
        }
    }
    // Every placeholder from the first '0' up to the point demands a digit, even a '#': "#0#"
    // requires two.
    const int minIntegerDigits = firstIntegerZero < 0 ? 0 : integerPlaceholders - firstIntegerZero;
    const int minFractionDigits = lastFractionZero + 1;

    // Moving the scale multiplies or divides exactly: two scaling commas take 1,234,567 from scale
    // 7 to 1, which "0,," prints as "1". Zero must keep scale 0, or IntegerPart would fill it out
    // with zeros.
    if (!number.IsZero()) number.scale += 2 * percentCount - 3 * scalingCommas;
    // Has to follow the scaling, so that places are counted in the number as displayed.
    RoundHalfAwayFromZero(number, number.scale + fractionPlaceholders);

    std::string integer = IntegerPart(number);
    if (static_cast<int>(integer.size()) < minIntegerDigits) {
        integer.insert(0, static_cast<std::size_t>(minIntegerDigits) - integer.size(), '0');
    }
    std::string fraction = FractionPart(number, fractionPlaceholders);
    // Only a '0' placeholder, or a '#' before one, keeps a zero at the end: with "0.0#" the value
    // 2 gives "2.0" and 1.5 gives "1.5".
    while (static_cast<int>(fraction.size()) > minFractionDigits && fraction.back() == '0')
        fraction.pop_back();
    if (static_cast<int>(fraction.size()) < minFractionDigits) {
        fraction.resize(static_cast<std::size_t>(minFractionDigits), '0');
    }

    std::string out;
    // The sign goes ahead of everything, leading literals included: -5 with "$0" is "-$5".
    if (number.negative && !number.IsZero()) out.push_back('-');
    const auto integerSize = static_cast<int>(integer.size());
    // `fromRight` is the digit's distance from the units digit, so commas fall correctly even when
    // literals interrupt the digits.
    auto emitIntegerDigit = [&](int fromRight) {
        out.push_back(integer[static_cast<std::size_t>(integerSize - 1 - fromRight)]);
        if (grouping && fromRight > 0 && fromRight % 3 == 0) out.push_back(',');
    };
    int integerSeen = 0;
    int fractionSeen = 0;
    // Without integer placeholders the integer digits go where the point is (or at the end); a pattern
    // without any placeholder prints its literals only.
    bool integerWritten =
        integerPlaceholders > 0 || (fractionPlaceholders == 0 && pointIndex == tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (i < pointIndex && IsPlaceholder(token.kind)) {
            const int fromRight = integerPlaceholders - 1 - integerSeen;
            if (integerSeen == 0) {
                // The first placeholder also writes every digit the pattern has no place for, so
                // 123 with "0" prints in full.
                for (int r = integerSize - 1; r > fromRight; --r) emitIntegerDigit(r);
            }
            // Placeholders are aligned to the units digit, so 5551234 with "000-0000" gives
            // "555-1234". When the number is shorter than the pattern, the leftmost placeholders
            // print nothing.
            if (fromRight < integerSize) emitIntegerDigit(fromRight);
            ++integerSeen;
        } else if (i > pointIndex && IsPlaceholder(token.kind)) {
            if (fractionSeen < static_cast<int>(fraction.size())) {
                out.push_back(fraction[static_cast<std::size_t>(fractionSeen)]);
            }
            ++fractionSeen;
        } else if (i == pointIndex) {
            // A pattern such as ".00" has no integer places: 12.5 prints as "12.50" and 0.5 as
            // ".50".
            if (!integerWritten) {
                for (int r = integerSize - 1; r >= 0; --r) emitIntegerDigit(r);
                integerWritten = true;
            }
            // The point disappears with an empty fraction, so 3 with "0.##" is "3". Any further
            // point in the pattern prints nothing.
            if (!fraction.empty()) out.push_back('.');
        } else if (token.kind == TokenKind::Percent) {
            out.push_back('%');
        } else if (token.kind == TokenKind::Literal) {
            out += token.text;
        }
    }
    if (!integerWritten) {
        for (int r = integerSize - 1; r >= 0; --r) emitIntegerDigit(r);
    }
    return out;
}

// Recognizes one letter followed by at most two digits: "n2" gives 'N' with precision 2. Whether
// the letter names a known format is not checked here.
std::optional<StandardFormat> ParseStandardFormat(std::string_view pattern) noexcept {
    if (pattern.empty()) return StandardFormat{};
    const char letter = pattern.front();
    const bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    if (!isLetter || pattern.size() > 3) return std::nullopt;
    // -1 marks a precision that was not given, distinct from an explicit 0.
    int precision = -1;
    if (pattern.size() > 1) {
        precision = 0;
        for (const char c : pattern.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            precision = precision * 10 + (c - '0');
        }
    }
    const char upper = letter >= 'a' ? static_cast<char>(letter - 'a' + 'A') : letter;
    return StandardFormat{upper, precision};
}

}  // namespace runtime::detail
