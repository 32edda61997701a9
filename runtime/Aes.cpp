#include "runtime/Aes.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <string>

namespace runtime {
namespace {

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const noexcept { EVP_CIPHER_CTX_free(ctx); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

// Library failures leave entries on the thread's error queue; drop them so that later, unrelated calls on
// this thread do not report them.
[[noreturn]] void Fail(const char* message) {
    ERR_clear_error();
    throw CryptographicException(message);
}

void CheckKeyAndIv(ByteSpan key, ByteSpan iv) {
    if (key.size() != Aes::kKeySize) {
        throw CryptographicException("AES-256 key must be 32 bytes, got " + std::to_string(key.size()));
    }
    if (iv.size() != Aes::kIvSize) {
        throw CryptographicException("AES IV must be 16 bytes, got " + std::to_string(iv.size()));
    }
}

Bytes Run(ByteSpan input, ByteSpan key, ByteSpan iv, bool encrypt) {
    Context ctx(EVP_CIPHER_CTX_new());
    if (!ctx) Fail("AES: cannot create a cipher context");
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) !=
        1) {
        Fail("AES: cannot initialise the cipher");
    }
    // Padding is on by default (PKCS #7); the final call adds it or checks and strips it.
    Bytes out(input.size() + Aes::kBlockSize);
    std::size_t written = 0;
    // The library counts lengths in int; feed large inputs in slices that are whole blocks.
    constexpr std::size_t kSlice = std::size_t{1} << 30;
    for (std::size_t offset = 0; offset < input.size(); offset += kSlice) {
        const std::size_t length = std::min(kSlice, input.size() - offset);
        int produced = 0;
        if (EVP_CipherUpdate(ctx.get(), out.data() + written, &produced, input.data() + offset,
                             static_cast<int>(length)) != 1) {
            Fail("AES: cipher update failed");
        }
        written += static_cast<std::size_t>(produced);
    }
    int produced = 0;
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &produced) != 1) {
        Fail(encrypt ? "AES: cannot complete the last block"
                     : "AES: bad padding (wrong key or damaged data)");
    }
    written += static_cast<std::size_t>(produced);
    out.resize(written);
    return out;
}

}  // namespace

Bytes Aes::EncryptCbc(ByteSpan plain, ByteSpan key, ByteSpan iv) {
    CheckKeyAndIv(key, iv);
    return Run(plain, key, iv, true);
}

Bytes Aes::DecryptCbc(ByteSpan cipher, ByteSpan key, ByteSpan iv) {
    CheckKeyAndIv(key, iv);
    if (cipher.empty()) throw CryptographicException("AES: cipher text is empty");
    if (cipher.size() % kBlockSize != 0) {
        throw CryptographicException("AES: cipher text is not a whole number of 16-byte blocks");
    }
    return Run(cipher, key, iv, false);
}

}  // namespace runtime
