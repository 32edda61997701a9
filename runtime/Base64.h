#pragma once
// Base64 text of bytes: the standard alphabet (A-Z a-z 0-9 + /) with '=' padding, no line breaks.
// Pure functions, thread-safe.
//
// What decoding accepts, and nothing more:
// - groups of four alphabet characters; the last group may end in "==" (one byte) or "=" (two bytes);
// - space, tab, CR and LF anywhere, ignored (also between and after the padding characters); no other
//   control character, no URL-safe '-' or '_', no byte above 0x7F;
// - nothing but white space after the padding, and the character count (white space excluded) a multiple
//   of four; an empty or all-white text decodes to no bytes;
// - unused low bits of the last character need not be zero (they are ignored).
#include <optional>
#include <string>
#include <string_view>

#include "runtime/Bytes.h"
#include "runtime/Exceptions.h"

namespace runtime {

class Base64 final {
public:
    Base64() = delete;

    static std::string Encode(ByteSpan bytes);

    // The decoded bytes, or nullopt for invalid text (no partial result).
    static std::optional<Bytes> TryDecode(std::string_view text);

    // The decoded bytes; throws FormatException for invalid text.
    static Bytes Decode(std::string_view text);
};

}  // namespace runtime
