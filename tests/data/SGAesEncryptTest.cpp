/*
 * Pins down how the AES helper turns key and IV texts into bytes, and that its text, byte, Base64
 * and integer forms wrap the same encryption. Key texts are brought to 32 characters, then to
 * bytes, and used with a fixed IV, which lets the tests compare cipher bytes directly and against
 * the runtime's own CBC routine. Failures are checked by message or by exception type. The tests
 * share nothing but the constant key, so their order doesn't matter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "data/SaveGame/SaveGameException.h"
#include "data/SaveGame/Security/SGAesEncrypt.h"
#include "data/SaveGame/Security/detail/CipherSecrets.h"
#include "runtime/Aes.h"
#include "runtime/Exceptions.h"
#include "tests/data/SaveTestSupport.h"

namespace {

using Nimbo::SaveGameSystem::SaveGameException;
using Nimbo::SaveGameSystem::Security::SGAesEncrypt;
namespace secrets = Nimbo::SaveGameSystem::Security::detail;
using runtime::Bytes;
using SaveTest::ErrorOf;

// At exactly 32 characters it passes through the fixing step unchanged, so a longer text that
// starts with it must be cut back to it.
const std::string kKey = "0123456789abcdefghijklmnopqrstuv";  // 32 characters

TEST(SGAesEncrypt, FixesKeyTextsTo32CharactersAndChecksKeyBytes) {
    // Ten characters gain 22 trailing spaces; in the next check 32 + 8 = 40 characters lose the
    // last eight.
    EXPECT_EQ(SGAesEncrypt::ValidateAndFixKeyString("0123456789"), "0123456789" + std::string(22, ' '));
    EXPECT_EQ(SGAesEncrypt::ValidateAndFixKeyString(kKey + "EXTRA678"), kKey);
    EXPECT_EQ(SGAesEncrypt::GetKeyBytes("0123456789").size(), 32u);
    EXPECT_EQ(SGAesEncrypt::GetKeyBytes(kKey + "EXTRA678"), Bytes(kKey.begin(), kKey.end()));
    // Characters count as UTF-16 units, one ASCII byte each ('?' outside 7-bit ASCII).
    EXPECT_EQ(SGAesEncrypt::GetKeyBytes("\xC3\xA9")[0], '?');

    struct Case {
        const char* name;
        std::function<void()> call;
        const char* message;
    };
    // The DecryptBytes row passes 31 key bytes as well as an empty cipher, yet expects the cipher
    // message: the cipher is checked before the key.
    const Case cases[] = {
        {"empty key text", [] { SGAesEncrypt::GetKeyBytes(""); }, "Key cannot null or empty"},
        {"empty key text fixed", [] { SGAesEncrypt::ValidateAndFixKeyString(""); },
         "Key cannot null or empty"},
        {"no key bytes", [] { SGAesEncrypt::ValidateKeyBytes(Bytes()); }, "Key cannot null or empty"},
        {"31 key bytes", [] { SGAesEncrypt::ValidateKeyBytes(Bytes(31, 1)); },
         "Key must have a length of 32"},
        {"33 key bytes", [] { SGAesEncrypt::EncryptBytes(Bytes(3, 0), Bytes(33, 1)); },
         "Key must have a length of 32"},
        {"no cipher bytes", [] { SGAesEncrypt::DecryptBytes(Bytes(), Bytes(31, 1)); }, "CipherBytes null!"},
        {"no cipher bytes for an int", [] { SGAesEncrypt::DecryptInt(Bytes(), kKey); }, "CipherBytes null!"},
        {"empty IV text", [] { secrets::IvBytesFromText(""); }, "Default IV không được để trống"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.call), c.message) << c.name;
}

TEST(SGAesEncrypt, IvIsSixteenAsciiBytesFromItsText) {
    EXPECT_EQ(SGAesEncrypt::GetIV().size(), 16u);
    EXPECT_EQ(SGAesEncrypt::GetIV(), secrets::IvBytesFromText(secrets::DefaultIvText()));
    // Fifteen characters get one space to reach 16, and seventeen lose the last, so the final byte
    // below is 'p' and not 'q'.
    const std::string padded = "abcdefghijklmno ";
    EXPECT_EQ(secrets::IvBytesFromText("abcdefghijklmno"), Bytes(padded.begin(), padded.end()));
    EXPECT_EQ(secrets::IvBytesFromText("abcdefghijklmnopq").size(), 16u);
    EXPECT_EQ(secrets::IvBytesFromText("abcdefghijklmnopq").back(), 'p');
    // The password-key template makes 32 characters with a one-character database id.
    std::string key(secrets::PasswordKeyTemplate());
    // Each pass swaps three characters for one, so going from 38 to 32 takes three placeholders.
    // The loop ends because the inserted "0" can't match again.
    for (std::size_t at; (at = key.find("{0}")) != std::string::npos;) key.replace(at, 3, "0");
    EXPECT_EQ(secrets::PasswordKeyTemplate().size(), 38u);
    EXPECT_EQ(key.size(), 32u);
}

TEST(SGAesEncrypt, EveryFormRoundTripsAndAgreesWithTheOthers) {
    const Bytes keyBytes = SGAesEncrypt::GetKeyBytes("short key");
    // The last character takes two bytes in UTF-8, so the round trips would show a loss of
    // non-ASCII data; only key text turns such characters into '?'.
    const std::string text = "{\"nIdSeq\":100,\"cSeq\":-1,\"childs\":{}} \xC3\xA9";

    // Same plain text, same key: same cipher bytes (the IV is fixed), whatever the key form.
    const Bytes viaText = SGAesEncrypt::EncryptStringToBytes(text, "short key");
    EXPECT_EQ(SGAesEncrypt::EncryptStringToBytes(text, keyBytes), viaText);
    EXPECT_EQ(SGAesEncrypt::EncryptBytes(runtime::AsBytes(text), SGAesEncrypt::CreateEncryptor("short key")),
              viaText);
    EXPECT_EQ(viaText, runtime::Aes::EncryptCbc(runtime::AsBytes(text), keyBytes, SGAesEncrypt::GetIV()))
        << "raw AES-256-CBC-PKCS7 under the built-in IV, nothing around it";
    EXPECT_EQ(SGAesEncrypt::DecryptBytesToString(viaText, keyBytes), text);
    EXPECT_EQ(SGAesEncrypt::DecryptBytesToString(viaText, "short key"), text);

    // Encrypting under one key form and decrypting under the other shows that both lead to the
    // same 32 key bytes.
    const std::string base64 = SGAesEncrypt::EncryptString(text, "short key");
    EXPECT_EQ(SGAesEncrypt::DecryptString(base64, keyBytes), text);
    EXPECT_EQ(SGAesEncrypt::DecryptString(SGAesEncrypt::EncryptString(text, keyBytes), "short key"), text);
    EXPECT_EQ(SGAesEncrypt::DecryptString(base64, SGAesEncrypt::CreateDecryptor(keyBytes)), text);

    // A 32-character password gives 48 cipher bytes and 64 Base64 characters.
    EXPECT_EQ(SGAesEncrypt::EncryptString(kKey, "password key").size(), 64u);
    // PKCS7 pads to the next multiple of 16 and adds a whole block when the length already is one:
    // 3 bytes become 16, 0 become 16, and the 32 above become 48.
    EXPECT_EQ(SGAesEncrypt::EncryptStringToBytes("abc", kKey).size(), 16u);
    EXPECT_EQ(SGAesEncrypt::EncryptBytes(Bytes(), kKey).size(), 16u) << "one block of padding";
    EXPECT_EQ(SGAesEncrypt::DecryptBytes(SGAesEncrypt::EncryptBytes(Bytes(), kKey), kKey), Bytes());

    // An integer is 4 plain bytes, so 12 bytes of padding fill the single block, whatever the
    // value or sign.
    for (const std::int32_t value : {0, 1, -1, 123456789, std::numeric_limits<std::int32_t>::min()}) {
        const Bytes cipher = SGAesEncrypt::EncryptInt(value, kKey);
        EXPECT_EQ(cipher.size(), 16u);
        EXPECT_EQ(SGAesEncrypt::DecryptInt(cipher, SGAesEncrypt::GetKeyBytes(kKey)), value);
    }
}

TEST(SGAesEncrypt, EmptyTextsPassThroughAndBadInputFailsCleanly) {
    // Empty texts come back as they are, without looking at the (empty) key.
    EXPECT_EQ(SGAesEncrypt::EncryptString("", ""), "");
    EXPECT_EQ(SGAesEncrypt::DecryptString("", ""), "");
    EXPECT_EQ(SGAesEncrypt::EncryptStringToBytes("", ""), Bytes());
    EXPECT_EQ(SGAesEncrypt::DecryptBytesToString(Bytes(), ""), "");

    // The text is 16 bytes long, so its cipher has 32; dropping one leaves 31, which is not a
    // whole number of blocks.
    const Bytes cipher = SGAesEncrypt::EncryptStringToBytes("secret save text", kKey);
    Bytes cut(cipher.begin(), cipher.end() - 1);
    EXPECT_THROW(SGAesEncrypt::DecryptBytes(cut, kKey), runtime::CryptographicException);
    EXPECT_THROW(SGAesEncrypt::DecryptString("not base64!", kKey), runtime::FormatException);
    // The first 4 plain bytes make the integer; fewer is an error, not a read past the end.
    EXPECT_THROW(SGAesEncrypt::DecryptInt(SGAesEncrypt::EncryptBytes(Bytes(3, 7), kKey), kKey),
                 SaveGameException);

    // No message ever carries the key or the data.
    for (
        const auto& call : std::initializer_list<std::function<void()>>{
            [&] { SGAesEncrypt::DecryptBytes(cut, kKey); },
            [&] {
                // 0xFF and 0xFE never occur in valid UTF-8, so this input has sound padding and a
                // matching key but plain bytes that are not text.
                SGAesEncrypt::DecryptBytesToString(SGAesEncrypt::EncryptBytes(Bytes{0xFF, 0xFE}, kKey), kKey);
            },
            [&] { SGAesEncrypt::DecryptBytesToString(cipher, "another key"); }}) {
        const std::string message = ErrorOf(call);
        EXPECT_EQ(message.find(kKey), std::string::npos) << message;
        EXPECT_EQ(message.find("secret"), std::string::npos) << message;
        EXPECT_EQ(message.find("another"), std::string::npos) << message;
    }
}

}  // namespace
