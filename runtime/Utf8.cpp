/*
 * Validates UTF-8 and converts text between UTF-8, UTF-16 and ASCII. Every read of UTF-8 goes
 * through one decoder that takes a single scalar per step and answers 0 for malformed input, so
 * validation and the conversion to UTF-16 accept exactly the same bytes. The conversions from
 * UTF-16 cannot fail on bad input: they substitute a character and go on.
 */
#include "runtime/Utf8.h"

namespace runtime {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the scalar starting at `p`. Returns the number of bytes it takes (1 to 4), or 0 when the
// sequence there is ill-formed (bad lead byte, cut short, bad continuation, overlong, surrogate, too big).
int DecodeOne(const unsigned char* p, const unsigned char* end, char32_t& scalar) noexcept {
    // The lead byte is read unchecked, so callers must ensure p < end.
    const unsigned char lead = *p;
    if (lead < 0x80) {
        scalar = lead;
        return 1;
    }
    int extra = 0;
    char32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07u;
    } else {
        // Reached by a stray continuation byte (0x80 to 0xBF) and by 0xF8 and above.
        return 0;
    }
    // Must precede the loop, which reads p[1] to p[extra] without further bounds checks.
    if (end - p <= extra) return 0;
    for (int i = 1; i <= extra; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (p[i] & 0x3Fu);
    }
    // Indexed by `extra`: the smallest scalar that needs that many continuation bytes. C0 80
    // decodes to 0, below 0x80, and is refused as overlong.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    scalar = cp;
    return extra + 1;
}

// Does not check `cp`; callers must pass a scalar up to 0x10FFFF that is no surrogate. U+00E9
// becomes C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool IsHighSurrogate(char16_t u) noexcept {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char16_t u) noexcept {
    return u >= 0xDC00 && u <= 0xDFFF;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) noexcept {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    char32_t scalar = 0;
    while (p < end) {
        const int n = DecodeOne(p, end, scalar);
        if (n == 0) return false;
        p += n;
    }
    return true;
}

std::optional<std::string> DecodeUtf8(ByteSpan bytes) {
    const std::string_view text = AsChars(bytes);
    if (!IsValidUtf8(text)) return std::nullopt;
    return std::string(text);
}

std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input, since no scalar takes more UTF-16 units than UTF-8 bytes.
    out.reserve(utf8.size());
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    char32_t cp = 0;
    while (p < end) {
        const int n = DecodeOne(p, end, cp);
        if (n == 0) return std::nullopt;
        p += n;
        if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            // The 20 bits left after the subtraction are split in two halves: U+1F600 leaves
            // 0xF600, giving D83D and DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    // Only a lower bound; the string grows when units need more than one byte.
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (IsHighSurrogate(unit) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
            const char32_t cp = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                                (static_cast<char32_t>(utf16[i + 1]) - 0xDC00);
            AppendUtf8(out, cp);
            // The low half has been consumed with the high one; without this step it would be seen
            // again as a lone surrogate.
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::string Utf16ToAscii(std::u16string_view utf16) {
    std::string out(utf16.size(), '?');
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        if (utf16[i] < 0x80) out[i] = static_cast<char>(utf16[i]);
    }
    return out;
}

}  // namespace runtime
