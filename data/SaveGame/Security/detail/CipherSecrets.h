#pragma once
// The built-in cipher texts of the save files, kept in one place (CipherSecrets.cpp) that a build option
// can override. Every existing save depends on them: changing one makes the files it protects unreadable.
#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/Bytes.h"

namespace Nimbo::SaveGameSystem::Security::detail {

// The built-in IV text (16 ASCII characters).
std::string_view DefaultIvText();
// The template of the password-file key: 38 characters with "{0}" three times, where the database id goes
// (a one-character id gives 32 characters).
std::string_view PasswordKeyTemplate();

// `text` made exactly `length` characters (UTF-16 units): padded with spaces or cut. Text that is not UTF-8
// raises runtime::ArgumentException.
std::u16string FixLength(std::string_view text, std::size_t length);
// The IV bytes of an IV text: an empty text raises SaveGameException "Default IV không được để trống"; the
// text is fixed to 16 characters and taken as ASCII.
runtime::Bytes IvBytesFromText(std::string_view ivText);

}  // namespace Nimbo::SaveGameSystem::Security::detail
