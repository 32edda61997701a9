#pragma once
// Text encodings: UTF-8 (our strings), UTF-16 (the unit in which the stored formats count characters) and
// 7-bit ASCII. Pure functions, thread-safe, no allocation beyond their results.
//
// Strings in this code base are UTF-8 `std::string`. Where a stored format counts "characters" (for example a
// key text fixed to 32 characters, one ASCII byte each), it counts UTF-16 code units: convert with
// Utf8ToUtf16, pad or cut the u16string, then encode with Utf16ToAscii.
#include <optional>
#include <string>
#include <string_view>

#include "runtime/Bytes.h"

namespace runtime {

// True when `bytes` is well-formed UTF-8 (no overlongs, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view bytes) noexcept;

// Strict UTF-8 decode: the bytes as text when well-formed, nullopt otherwise (never a partial text, never
// replacement characters). A leading byte-order mark is kept as U+FEFF.
std::optional<std::string> DecodeUtf8(ByteSpan bytes);

// UTF-8 to UTF-16; nullopt when `utf8` is not well-formed. Scalars above U+FFFF become surrogate pairs.
std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8);

// UTF-16 to UTF-8. A lone surrogate (for example the first half of a pair cut off by truncation) is encoded
// as U+FFFD, so the result is always well-formed.
std::string Utf16ToUtf8(std::u16string_view utf16);

// UTF-16 to 7-bit ASCII, one byte per code unit: units below 0x80 as they are, every other unit as '?'
// (a surrogate pair therefore gives "??"). The result has exactly utf16.size() bytes.
std::string Utf16ToAscii(std::u16string_view utf16);

}  // namespace runtime
