#pragma once
// SGAesEncrypt: the cipher of the save files. AES-256 in CBC mode with PKCS #7 padding under one built-in
// initialisation vector shared by every call; raw cipher bytes (no header, no IV, no tag). Each operation
// takes the key as text, as 32 bytes, or as a ready transform.
//
// This is obfuscation, not protection: the IV is built in and the same plain text under the same key always
// gives the same cipher bytes; there is no integrity check beyond the padding.
//
// Keys: a key text is fixed to exactly 32 characters (UTF-16 units: padded with spaces or cut), then taken
// one byte per character as 7-bit ASCII ('?' for any other character); key bytes must be exactly 32.
// Texts are UTF-8. Errors carry fixed texts only, never keys or data:
//   SaveGameException "Key cannot null or empty", "Key must have a length of 32", "Default IV không được để
//   trống", "CipherBytes null!"; runtime::FormatException for cipher text that is not Base64 or plain bytes
//   that are not UTF-8; runtime::CryptographicException for cipher bytes that are not whole blocks or whose
//   padding is wrong (another key, damaged data).
//
// Stateless apart from the IV, computed once; thread-safe.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/SaveGame/Security/SGAesTransform.h"
#include "runtime/Bytes.h"

namespace Nimbo::SaveGameSystem::Security {

class SGAesEncrypt final {
public:
    SGAesEncrypt() = delete;

    // The built-in IV as 16 bytes.
    static const runtime::Bytes& GetIV();
    static std::string ValidateAndFixKeyString(std::string_view key);
    static void ValidateKeyBytes(runtime::ByteSpan key);
    static runtime::Bytes GetKeyBytes(std::string_view key);

    static SGAesTransform CreateEncryptor(std::string_view key);
    static SGAesTransform CreateEncryptor(runtime::ByteSpan key);
    static SGAesTransform CreateDecryptor(std::string_view key);
    static SGAesTransform CreateDecryptor(runtime::ByteSpan key);
    // All of `data` through the transform, the final block completed (padding added or checked and removed).
    static runtime::Bytes PerformCryptography(runtime::ByteSpan data, const SGAesTransform& transform);

    // Empty plain bytes give one block of padding.
    static runtime::Bytes EncryptBytes(runtime::ByteSpan plainBytes, runtime::ByteSpan key);
    static runtime::Bytes EncryptBytes(runtime::ByteSpan plainBytes, std::string_view key);
    static runtime::Bytes EncryptBytes(runtime::ByteSpan plainBytes, const SGAesTransform& encryptor);
    // Empty cipher bytes raise "CipherBytes null!" before the key is looked at.
    static runtime::Bytes DecryptBytes(runtime::ByteSpan cipherBytes, runtime::ByteSpan key);
    static runtime::Bytes DecryptBytes(runtime::ByteSpan cipherBytes, std::string_view key);
    static runtime::Bytes DecryptBytes(runtime::ByteSpan cipherBytes, const SGAesTransform& decryptor);

    // Base64 of the cipher bytes of the UTF-8 text; an empty text is returned as it is, key unchecked.
    static std::string EncryptString(std::string_view plainText, std::string_view key);
    static std::string EncryptString(std::string_view plainText, runtime::ByteSpan key);
    static std::string EncryptString(std::string_view plainText, const SGAesTransform& encryptor);
    // The inverse; an empty text is returned as it is, key unchecked.
    static std::string DecryptString(std::string_view cipherText, std::string_view key);
    static std::string DecryptString(std::string_view cipherText, runtime::ByteSpan key);
    static std::string DecryptString(std::string_view cipherText, const SGAesTransform& decryptor);

    // Raw cipher bytes of the UTF-8 text; an empty text gives no bytes.
    static runtime::Bytes EncryptStringToBytes(std::string_view plainText, std::string_view key);
    static runtime::Bytes EncryptStringToBytes(std::string_view plainText, runtime::ByteSpan key);
    // The inverse; no bytes give "".
    static std::string DecryptBytesToString(runtime::ByteSpan cipherBytes, std::string_view key);
    static std::string DecryptBytesToString(runtime::ByteSpan cipherBytes, runtime::ByteSpan key);

    // The value's 4 little-endian bytes, encrypted (16 bytes).
    static runtime::Bytes EncryptInt(std::int32_t plainValue, runtime::ByteSpan key);
    static runtime::Bytes EncryptInt(std::int32_t plainValue, std::string_view key);
    // The first 4 plain bytes, little-endian; fewer than 4 raise SaveGameException.
    static std::int32_t DecryptInt(runtime::ByteSpan cipherBytes, runtime::ByteSpan key);
    static std::int32_t DecryptInt(runtime::ByteSpan cipherBytes, std::string_view key);
};

}  // namespace Nimbo::SaveGameSystem::Security
