#pragma once
// AES-256 in CBC mode with PKCS #7 padding (FIPS 197, NIST SP 800-38A), over the system's crypto library.
// Stateless and thread-safe: every call builds and frees its own cipher context, so calls may run on any
// number of threads at once. The output is the raw cipher bytes: no header, no IV, no authentication tag.
//
// CBC-PKCS7 gives confidentiality only. A wrong key or damaged data is caught only when the padding comes
// out wrong; otherwise it decrypts to wrong bytes without an error.
#include <cstddef>
#include <stdexcept>

#include "runtime/Bytes.h"

namespace runtime {

// Raised for a key or IV of the wrong length, cipher bytes that are empty or not whole blocks, bad
// padding after decryption, and failures of the crypto library. Messages never contain key or data bytes.
class CryptographicException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Aes final {
public:
    static constexpr std::size_t kKeySize = 32;
    static constexpr std::size_t kIvSize = 16;
    static constexpr std::size_t kBlockSize = 16;

    Aes() = delete;

    // Pads `plain` to whole blocks (1 to 16 bytes of padding, so empty input gives one block) and encrypts.
    static Bytes EncryptCbc(ByteSpan plain, ByteSpan key, ByteSpan iv);

    // Decrypts whole blocks and checks and removes the padding. Throws CryptographicException on any failure;
    // never returns partial plain text.
    static Bytes DecryptCbc(ByteSpan cipher, ByteSpan key, ByteSpan iv);
};

}  // namespace runtime
