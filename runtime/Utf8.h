#pragma once
// UTF-8 checks shared by the text codecs.
#include <string_view>

namespace runtime {

// True when `bytes` is well-formed UTF-8 (no overlongs, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view bytes) noexcept;

}  // namespace runtime
