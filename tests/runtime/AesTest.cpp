/*
 * Exercises AES-256 in CBC mode with block padding through Aes::EncryptCbc and Aes::DecryptCbc.
 * Published vectors pin the exact cipher bytes, a sweep over lengths checks the round trip across
 * block borders, and a table of bad inputs checks that failures surface as CryptographicException.
 * The tests share the constant key and IV, and two small builders supply the remaining bytes.
 */
#include "runtime/Aes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using runtime::Aes;
using runtime::Bytes;
using runtime::CryptographicException;

// Reads two digits at a time as one byte, so "603d" gives 0x60, 0x3d. The bound i + 1 < size drops
// an odd last digit, and std::stoi throws on a pair it cannot read as a number.
Bytes FromHex(const std::string& hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return out;
}

// Makes repeatable bytes that step by 7 modulo 256: Sequence(3, 250) is 250, 1, 8.
Bytes Sequence(std::size_t length, std::uint8_t start) {
    Bytes out(length);
    for (std::size_t i = 0; i < length; ++i) out[i] = static_cast<std::uint8_t>(start + i * 7);
    return out;
}

// NIST SP 800-38A, F.2.5 CBC-AES256.Encrypt and F.2.6 CBC-AES256.Decrypt.
const Bytes kNistKey = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const Bytes kNistIv = FromHex("000102030405060708090a0b0c0d0e0f");
const Bytes kNistPlain = FromHex(
    "6bc1bee22e409f96e93d7e117393172a"
    "ae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52ef"
    "f69f2445df4f9b17ad2b417be66c3710");
const Bytes kNistCipher = FromHex(
    "f58c4c04d6e5f1ba779eabfb5f7bfbd6"
    "9cfc4e967edb808d679f777bc6702c7d"
    "39f23369a9d9bacfa530e26304231461"
    "b2eb05e2c39be9fcda6c19078c6a9d1b");

TEST(Aes, MatchesTheNistCbcAes256Vectors) {
    const Bytes cipher = Aes::EncryptCbc(kNistPlain, kNistKey, kNistIv);
    ASSERT_EQ(cipher.size(), 80u) << "64 bytes of data and one whole block of padding";
    // The vectors carry no padding, so only the first 64 bytes can be compared; the fifth block is
    // the encrypted padding.
    EXPECT_EQ(Bytes(cipher.begin(), cipher.begin() + 64), kNistCipher);
    EXPECT_EQ(Aes::DecryptCbc(cipher, kNistKey, kNistIv), kNistPlain);
    // The vectors' last plain block ends in 0x10 but is not sixteen 0x10 bytes: the padding check must
    // look at every padding byte, not only the last.
    EXPECT_THROW(Aes::DecryptCbc(kNistCipher, kNistKey, kNistIv), CryptographicException);
}

TEST(Aes, PadsEveryLengthToWholeBlocksAndBack) {
    for (std::size_t length = 0; length <= 33; ++length) {
        const Bytes plain = Sequence(length, static_cast<std::uint8_t>(length));
        const Bytes cipher = Aes::EncryptCbc(plain, kNistKey, kNistIv);
        // Padding adds 1 to 16 bytes: 15 bytes of data give 16, but 16 bytes give 32, since a full
        // block still gains another.
        EXPECT_EQ(cipher.size(), (length / 16 + 1) * 16) << length;
        EXPECT_EQ(Aes::EncryptCbc(plain, kNistKey, kNistIv), cipher) << "fixed key and IV are deterministic";
        EXPECT_EQ(Aes::DecryptCbc(cipher, kNistKey, kNistIv), plain) << length;
    }
}

TEST(Aes, RejectsBadKeysIvsAndCipherText) {
    const Bytes good = Aes::EncryptCbc(Sequence(20, 1), kNistKey, kNistIv);
    Bytes damaged = good;
    // The length stays valid here and with the other key below, so the rejection has to come from
    // the padding in the decrypted last block.
    damaged.back() ^= 0x01;
    Bytes otherKey = kNistKey;
    otherKey[0] ^= 0x80;
    struct Case {
        const char* name;
        Bytes data;
        Bytes key;
        Bytes iv;
    };
    const Case cases[] = {
        {"31-byte key", good, Sequence(31, 0), kNistIv},
        {"33-byte key", good, Sequence(33, 0), kNistIv},
        {"empty key", good, {}, kNistIv},
        {"15-byte IV", good, kNistKey, Sequence(15, 0)},
        {"17-byte IV", good, kNistKey, Sequence(17, 0)},
        {"empty cipher text", {}, kNistKey, kNistIv},
        {"cipher text cut short", Bytes(good.begin(), good.end() - 1), kNistKey, kNistIv},
        {"cipher text of 17 bytes", Sequence(17, 0), kNistKey, kNistIv},
        {"damaged last byte", damaged, kNistKey, kNistIv},
        {"another key", good, otherKey, kNistIv},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(Aes::DecryptCbc(c.data, c.key, c.iv), CryptographicException) << c.name;
    }
    EXPECT_THROW(Aes::EncryptCbc(Sequence(5, 0), Sequence(16, 0), kNistIv), CryptographicException);
    EXPECT_THROW(Aes::EncryptCbc(Sequence(5, 0), kNistKey, {}), CryptographicException);
    // A failure leaves nothing behind that breaks the next call on this thread.
    EXPECT_EQ(Aes::DecryptCbc(good, kNistKey, kNistIv), Sequence(20, 1));
}

}  // namespace
