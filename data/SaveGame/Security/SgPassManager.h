#pragma once
// SgPassManager: the password of each save database, kept enciphered in the database's password file
// ("dbp.dat": one line of Base64, the AES cipher text of the password under a key built from a built-in
// template and the database id). The password's 32 characters are the database's file key.
//
// This is obfuscation, not protection: the template is in the program and the file key sits next to the
// files it opens. Never log or show a password or a key.
#include <cstddef>
#include <string>
#include <string_view>

namespace Nimbo::SaveGameSystem::StorageServices {
class SaveFileSystem;
}

namespace Nimbo::SaveGameSystem::Security {

class SgPassManager final {
public:
    SgPassManager() = delete;

    static constexpr std::size_t kPasswordLength = 32;
    // Lower-case letters, digits, the symbols of the shifted digit keys (US layout), upper-case letters.
    static constexpr std::string_view kPasswordAlphabet =
        "abcdefghijklmnopqrstuvwxyz0123456789!@#$%^&*()ABCDEFGHIJKLMNOPQRSTUVWXYZ";

    // The password kept in `filePath`; when the file is missing or holds only white space, a new password
    // is made and written (its folder created first, the file replaced atomically). A file whose text is not
    // Base64 or does not decipher raises the cipher's error (runtime::FormatException,
    // runtime::CryptographicException). An empty path raises SaveGameException "File path cannot empty!"; a
    // path without a folder part "Directory path cannot empty!". I/O errors propagate (std::system_error).
    static std::string GetOrCreateDbPassInFile(std::string_view filePath, std::string_view databaseId);
    static std::string GetOrCreateDbPassInFile(std::string_view filePath, std::string_view databaseId,
                                               StorageServices::SaveFileSystem& fileSystem);

    // A new password: 32 characters drawn independently and uniformly from kPasswordAlphabet with the OS
    // cryptographic random source.
    static std::string RandomDbPass();
    // The key of a database's password file: the built-in template with `databaseId` in its three
    // placeholders (32 characters for a one-character id). A secret: never log it.
    static std::string GetP(std::string_view databaseId);
};

}  // namespace Nimbo::SaveGameSystem::Security
