// Outside bytes through the codecs that read save files: Base64 text, UTF-8 text and AES cipher bytes.
// Every input must be accepted or rejected cleanly, and whatever is accepted must round-trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "runtime/Aes.h"
#include "runtime/Base64.h"
#include "runtime/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const runtime::ByteSpan bytes(data, size);
    const std::string_view text = runtime::AsChars(bytes);

    if (const auto decoded = runtime::Base64::TryDecode(text)) {
        if (runtime::Base64::TryDecode(runtime::Base64::Encode(*decoded)) != decoded) std::abort();
    }

    if (const auto utf16 = runtime::Utf8ToUtf16(text)) {
        if (runtime::Utf16ToUtf8(*utf16) != text || !runtime::IsValidUtf8(text)) std::abort();
    } else if (runtime::IsValidUtf8(text)) {
        std::abort();
    }

    static const runtime::Bytes kKey(runtime::Aes::kKeySize, 0x5A);
    static const runtime::Bytes kIv(runtime::Aes::kIvSize, 0xA5);
    try {
        const runtime::Bytes plain = runtime::Aes::DecryptCbc(bytes, kKey, kIv);
        if (runtime::Aes::EncryptCbc(plain, kKey, kIv) != runtime::Bytes(bytes.begin(), bytes.end()))
            std::abort();
    } catch (const runtime::CryptographicException&) {
        // rejected cleanly
    }
    return 0;
}
