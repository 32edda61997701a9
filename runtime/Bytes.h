#pragma once
// Byte buffers shared by the codecs (Base64, AES, UTF-8): owned `Bytes`, borrowed `ByteSpan`.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace runtime {

using Bytes = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;

// Views the characters of a text as bytes (no copy, no transcoding).
inline ByteSpan AsBytes(std::string_view text) noexcept {
    // char and unsigned char may alias any object, so this view is well-defined.
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Views bytes as characters (no copy, no validation).
inline std::string_view AsChars(ByteSpan bytes) noexcept {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace runtime
