// The built-in values of the save cipher. They are obfuscation, not protection: anyone with the program can
// read them, so no real secret may ever be kept here. Saved files must stay readable, so the values never
// change; a build can set others (NIMBO_SAVE_CIPHER_IV, NIMBO_SAVE_PASSWORD_KEY_TEMPLATE, CMake cache
// variables), which makes the saves of other builds unreadable to it.
#include "data/SaveGame/Security/detail/CipherSecrets.h"

#include "data/SaveGame/SaveGameException.h"
#include "runtime/Exceptions.h"
#include "runtime/Utf8.h"

namespace Nimbo::SaveGameSystem::Security::detail {

std::string_view DefaultIvText() {
#ifdef NIMBO_SAVE_CIPHER_IV
    return NIMBO_SAVE_CIPHER_IV;
#else
    return "q7Lx_R2vTk9m_W4e";
#endif
}

std::string_view PasswordKeyTemplate() {
#ifdef NIMBO_SAVE_PASSWORD_KEY_TEMPLATE
    return NIMBO_SAVE_PASSWORD_KEY_TEMPLATE;
#else
    return "Nq7{0}Vx3_Lr8Kd{0}Wm2_Hs5Tz{0}Bj6_Pc4f";
#endif
}

std::u16string FixLength(std::string_view text, std::size_t length) {
    std::optional<std::u16string> units = runtime::Utf8ToUtf16(text);
    if (!units) throw runtime::ArgumentException("A cipher text setting is not valid UTF-8");
    units->resize(length, u' ');
    return std::move(*units);
}

runtime::Bytes IvBytesFromText(std::string_view ivText) {
    if (ivText.empty()) throw SaveGameException("Default IV không được để trống");
    const std::string ascii = runtime::Utf16ToAscii(FixLength(ivText, 16));
    return runtime::Bytes(ascii.begin(), ascii.end());
}

}  // namespace Nimbo::SaveGameSystem::Security::detail
