/*
 * Supplies the password that serves as a database's file key, reading it from its enciphered file
 * or making one on first use. GetP builds the key for that file from the database id, and
 * SGAesEncrypt turns the password into Base64 cipher text and back. A stored password is checked
 * before use, and a new one is returned only after it has been written.
 */
#include "data/SaveGame/Security/SgPassManager.h"

#include <filesystem>
#include <optional>

#include "data/SaveGame/SaveGameException.h"
#include "data/SaveGame/Security/SGAesEncrypt.h"
#include "data/SaveGame/Security/detail/CipherSecrets.h"
#include "data/SaveGame/StorageServices/SaveFileSystem.h"
#include "runtime/SecureRandom.h"

namespace Nimbo::SaveGameSystem::Security {
namespace {

// An empty text counts as blank too, so a zero-length file leads to a new password.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos;
}

}  // namespace

std::string SgPassManager::GetOrCreateDbPassInFile(std::string_view filePath, std::string_view databaseId) {
    return GetOrCreateDbPassInFile(filePath, databaseId, *StorageServices::SaveFileSystem::Native());
}

std::string SgPassManager::GetOrCreateDbPassInFile(std::string_view filePath, std::string_view databaseId,
                                                   StorageServices::SaveFileSystem& fileSystem) {
    if (filePath.empty()) throw SaveGameException("File path cannot empty!");
    const std::string key = GetP(databaseId);
    const std::filesystem::path path(filePath);

    // Errors in this branch propagate instead of falling through to creation: a new password would
    // replace the old one and leave the files written under it unreadable.
    if (const std::optional<runtime::Bytes> bytes = fileSystem.ReadFile(path)) {
        const std::string_view text = runtime::AsChars(*bytes);
        if (!IsBlank(text)) {
            std::string password = SGAesEncrypt::DecryptString(text, key);
            // Only RandomDbPass makes passwords: anything else deciphered from the file is damage.
            if (password.size() != kPasswordLength ||
                password.find_first_not_of(kPasswordAlphabet) != std::string::npos)
                throw SaveGameException("Save password is damaged: not a password this system makes");
            return password;
        }
    }

    const std::filesystem::path folder = path.parent_path();
    // A bare file name has no parent path and stops here, but only when a password must be
    // created; an existing readable file has already returned.
    if (folder.empty()) throw SaveGameException("Directory path cannot empty!");
    if (!fileSystem.Exists(folder)) fileSystem.CreateFolders(folder);
    std::string password = RandomDbPass();
    const std::string cipherText = SGAesEncrypt::EncryptString(password, key);
    // The 32-character password pads to 48 cipher bytes, stored as 64 Base64 characters.
    fileSystem.ReplaceFile(path, runtime::AsBytes(cipherText));
    fileSystem.SyncFolder(folder);
    return password;
}

// Each character is picked by an index from 0 to 71. The load check uses the same length and
// alphabet, so shortening either would reject passwords already stored.
std::string SgPassManager::RandomDbPass() {
    std::string password(kPasswordLength, ' ');
    for (char& c : password)
        c = kPasswordAlphabet[runtime::SecureRandom::NextBelow(kPasswordAlphabet.size())];
    return password;
}

// The search runs over the template, never over the inserted id, so an id that itself contains
// "{0}" is not expanded. With template "a{0}b" and id "7", the loop appends "a" and "7", moves
// `from` to 4, and the tail "b" completes "a7b".
std::string SgPassManager::GetP(std::string_view databaseId) {
    constexpr std::string_view kPlaceholder = "{0}";
    const std::string_view pattern = detail::PasswordKeyTemplate();
    std::string key;
    std::size_t from = 0;
    for (std::size_t at = pattern.find(kPlaceholder); at != std::string_view::npos;
         at = pattern.find(kPlaceholder, from)) {
        key.append(pattern.substr(from, at - from));
        key.append(databaseId);
        from = at + kPlaceholder.size();
    }
    key.append(pattern.substr(from));
    return key;
}

}  // namespace Nimbo::SaveGameSystem::Security
