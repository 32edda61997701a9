/*
 * Encrypts and decrypts texts, raw bytes and 32-bit integers for the save files. The text and
 * integer methods turn their input into bytes and pass it to EncryptBytes or DecryptBytes, which
 * take a ready SGAesTransform or build one from the key. PerformCryptography then reads the
 * direction and key from that transform and adds the shared IV. On the way back, plain bytes pass
 * through DecodeText for texts or FromLittleEndian for integers. A text key is padded or cut to 32
 * characters, while a byte key must already have the right size.
 */
#include "data/SaveGame/Security/SGAesEncrypt.h"

#include "data/SaveGame/SaveGameException.h"
#include "data/SaveGame/Security/detail/CipherSecrets.h"
#include "runtime/Aes.h"
#include "runtime/Base64.h"
#include "runtime/Exceptions.h"
#include "runtime/Utf8.h"

namespace Nimbo::SaveGameSystem::Security {
namespace {

using runtime::Bytes;
using runtime::ByteSpan;

// Deciphering under a wrong key can, by chance, end in valid padding, so this UTF-8 check is a
// second barrier that stops such bytes from being returned as text.
std::string DecodeText(const Bytes& plain) {
    std::optional<std::string> text = runtime::DecodeUtf8(plain);
    if (!text) throw runtime::FormatException("The decrypted bytes are not UTF-8 text.");
    // The move takes the string out of the optional; returning *text alone would copy it.
    return std::move(*text);
}

}  // namespace

// The function-local static is initialised once even when several threads arrive together, and the
// returned reference stays valid until the program's static objects are destroyed.
const Bytes& SGAesEncrypt::GetIV() {
    // Computed at the first call that needs it (an empty IV setting throws there, and again next time).
    static const Bytes iv = detail::IvBytesFromText(detail::DefaultIvText());
    return iv;
}

// Unlike GetKeyBytes, this keeps characters outside ASCII, so the result is 32 characters but not
// always 32 bytes: 31 letters and one "é" give 33 bytes of UTF-8, which ValidateKeyBytes would
// refuse.
std::string SGAesEncrypt::ValidateAndFixKeyString(std::string_view key) {
    if (key.empty()) throw SaveGameException("Key cannot null or empty");
    return runtime::Utf16ToUtf8(detail::FixLength(key, runtime::Aes::kKeySize));
}

// Key bytes are checked but not repaired: 31 bytes raise an error, where a text key of 31
// characters would gain a space.
void SGAesEncrypt::ValidateKeyBytes(ByteSpan key) {
    if (key.empty()) throw SaveGameException("Key cannot null or empty");
    if (key.size() != runtime::Aes::kKeySize) throw SaveGameException("Key must have a length of 32");
}

// A key "abc" becomes those three bytes followed by 29 spaces (0x20). The empty check must come
// first, because FixLength would turn an empty key into 32 spaces and accept it.
Bytes SGAesEncrypt::GetKeyBytes(std::string_view key) {
    if (key.empty()) throw SaveGameException("Key cannot null or empty");
    const std::string ascii = runtime::Utf16ToAscii(detail::FixLength(key, runtime::Aes::kKeySize));
    return Bytes(ascii.begin(), ascii.end());
}

SGAesTransform SGAesEncrypt::CreateEncryptor(std::string_view key) {
    return SGAesTransform(GetKeyBytes(key), true);
}

SGAesTransform SGAesEncrypt::CreateEncryptor(ByteSpan key) {
    ValidateKeyBytes(key);
    // The transform gets its own copy of the key, so the caller's buffer need not outlive this
    // call.
    return SGAesTransform(Bytes(key.begin(), key.end()), true);
}

SGAesTransform SGAesEncrypt::CreateDecryptor(std::string_view key) {
    return SGAesTransform(GetKeyBytes(key), false);
}

SGAesTransform SGAesEncrypt::CreateDecryptor(ByteSpan key) {
    ValidateKeyBytes(key);
    return SGAesTransform(Bytes(key.begin(), key.end()), false);
}

// The transform's own flag chooses the direction, not the name of the calling method, so
// EncryptBytes must be given an encryptor and DecryptBytes a decryptor.
Bytes SGAesEncrypt::PerformCryptography(ByteSpan data, const SGAesTransform& transform) {
    if (transform.encrypt_) return runtime::Aes::EncryptCbc(data, transform.key_, GetIV());
    return runtime::Aes::DecryptCbc(data, transform.key_, GetIV());
}

// PKCS #7 adds 1 to 16 bytes, so 15 plain bytes give 16 cipher bytes and 16 give 32.
Bytes SGAesEncrypt::EncryptBytes(ByteSpan plainBytes, ByteSpan key) {
    return PerformCryptography(plainBytes, CreateEncryptor(key));
}
Bytes SGAesEncrypt::EncryptBytes(ByteSpan plainBytes, std::string_view key) {
    return PerformCryptography(plainBytes, CreateEncryptor(key));
}
Bytes SGAesEncrypt::EncryptBytes(ByteSpan plainBytes, const SGAesTransform& encryptor) {
    return PerformCryptography(plainBytes, encryptor);
}

// Encryption gives at least one block, so empty input cannot be its output and is refused here
// before any key work.
Bytes SGAesEncrypt::DecryptBytes(ByteSpan cipherBytes, ByteSpan key) {
    if (cipherBytes.empty()) throw SaveGameException("CipherBytes null!");
    return PerformCryptography(cipherBytes, CreateDecryptor(key));
}
Bytes SGAesEncrypt::DecryptBytes(ByteSpan cipherBytes, std::string_view key) {
    if (cipherBytes.empty()) throw SaveGameException("CipherBytes null!");
    return PerformCryptography(cipherBytes, CreateDecryptor(key));
}
Bytes SGAesEncrypt::DecryptBytes(ByteSpan cipherBytes, const SGAesTransform& decryptor) {
    if (cipherBytes.empty()) throw SaveGameException("CipherBytes null!");
    return PerformCryptography(cipherBytes, decryptor);
}

// A five-byte text such as "hello" pads to 16 cipher bytes, which Base64 writes as 24 characters.
std::string SGAesEncrypt::EncryptString(std::string_view plainText, std::string_view key) {
    if (plainText.empty()) return {};
    return runtime::Base64::Encode(EncryptBytes(runtime::AsBytes(plainText), key));
}
std::string SGAesEncrypt::EncryptString(std::string_view plainText, ByteSpan key) {
    if (plainText.empty()) return {};
    return runtime::Base64::Encode(EncryptBytes(runtime::AsBytes(plainText), key));
}
std::string SGAesEncrypt::EncryptString(std::string_view plainText, const SGAesTransform& encryptor) {
    if (plainText.empty()) return {};
    return runtime::Base64::Encode(EncryptBytes(runtime::AsBytes(plainText), encryptor));
}

// Steps run in the reverse order of EncryptString: Base64 first, then the cipher, then the UTF-8
// check. Each can raise its own error, and no partial text is returned.
std::string SGAesEncrypt::DecryptString(std::string_view cipherText, std::string_view key) {
    if (cipherText.empty()) return {};
    return DecodeText(DecryptBytes(runtime::Base64::Decode(cipherText), key));
}
std::string SGAesEncrypt::DecryptString(std::string_view cipherText, ByteSpan key) {
    if (cipherText.empty()) return {};
    return DecodeText(DecryptBytes(runtime::Base64::Decode(cipherText), key));
}
std::string SGAesEncrypt::DecryptString(std::string_view cipherText, const SGAesTransform& decryptor) {
    if (cipherText.empty()) return {};
    return DecodeText(DecryptBytes(runtime::Base64::Decode(cipherText), decryptor));
}

Bytes SGAesEncrypt::EncryptStringToBytes(std::string_view plainText, std::string_view key) {
    if (plainText.empty()) return {};
    return EncryptBytes(runtime::AsBytes(plainText), key);
}
Bytes SGAesEncrypt::EncryptStringToBytes(std::string_view plainText, ByteSpan key) {
    if (plainText.empty()) return {};
    return EncryptBytes(runtime::AsBytes(plainText), key);
}

// The early return pairs with EncryptStringToBytes, which gives no bytes for an empty text;
// without it DecryptBytes would raise an error for that value.
std::string SGAesEncrypt::DecryptBytesToString(ByteSpan cipherBytes, std::string_view key) {
    if (cipherBytes.empty()) return {};
    return DecodeText(DecryptBytes(cipherBytes, key));
}
std::string SGAesEncrypt::DecryptBytesToString(ByteSpan cipherBytes, ByteSpan key) {
    if (cipherBytes.empty()) return {};
    return DecodeText(DecryptBytes(cipherBytes, key));
}

namespace {

// Shifting an unsigned copy fixes the byte order whatever the machine's own order is: 258 gives 02
// 01 00 00, and -2 gives FE FF FF FF.
Bytes LittleEndian(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

std::int32_t FromLittleEndian(const Bytes& plain) {
    if (plain.size() < 4) throw SaveGameException("The decrypted data is shorter than a 32-bit integer");
    // Each byte is widened to 32 unsigned bits before its shift, since a byte of 128 or more
    // shifted by 24 would not fit a signed int. Bytes after the fourth are ignored.
    const std::uint32_t bits =
        static_cast<std::uint32_t>(plain[0]) | static_cast<std::uint32_t>(plain[1]) << 8 |
        static_cast<std::uint32_t>(plain[2]) << 16 | static_cast<std::uint32_t>(plain[3]) << 24;
    return static_cast<std::int32_t>(bits);
}

}  // namespace

Bytes SGAesEncrypt::EncryptInt(std::int32_t plainValue, ByteSpan key) {
    return EncryptBytes(LittleEndian(plainValue), key);
}
Bytes SGAesEncrypt::EncryptInt(std::int32_t plainValue, std::string_view key) {
    return EncryptBytes(LittleEndian(plainValue), key);
}

// Short plain data is noticed only after deciphering, so a wrong key usually fails earlier, on its
// padding.
std::int32_t SGAesEncrypt::DecryptInt(ByteSpan cipherBytes, ByteSpan key) {
    return FromLittleEndian(DecryptBytes(cipherBytes, key));
}
std::int32_t SGAesEncrypt::DecryptInt(ByteSpan cipherBytes, std::string_view key) {
    return FromLittleEndian(DecryptBytes(cipherBytes, key));
}

}  // namespace Nimbo::SaveGameSystem::Security
