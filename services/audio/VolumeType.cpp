/*
 * Translates a volume type into its mixer parameter and save key through two fixed tables, with
 * one shared lookup that throws on a missing type. The returned views point at string literals, so
 * they stay valid for the whole program.
 */
#include "services/audio/VolumeType.h"

#include <map>
#include <stdexcept>
#include <string>

#include "engine/Concat.h"

namespace Nimbo::AudioSystem {
namespace {

struct Tables {
    std::map<VolumeType, std::string_view> mixerField;
    std::map<VolumeType, std::string_view> saveKey;
};

const Tables& TheTables() {
    // Built on the first call and shared afterwards; a new VolumeType needs an entry in both maps.
    static const Tables kTables = {
        {{VolumeType::Music, "Music"}, {VolumeType::SFX, "SFX"}, {VolumeType::UI, "UI"}},
        {{VolumeType::Music, "musicVolume"}, {VolumeType::SFX, "sfxVolume"}, {VolumeType::UI, "uiVolume"}},
    };
    return kTables;
}

std::string_view Lookup(const std::map<VolumeType, std::string_view>& table, VolumeType type) {
    const auto it = table.find(type);
    if (it == table.end())
        throw std::out_of_range(
            engine::Concat({"Chưa thêm VolumeType vào dict: ", VolumeTypeUtility::Name(type)}));
    return it->second;
}

}  // namespace

std::string_view VolumeTypeUtility::ToFloatFieldInAudioMixer(VolumeType type) {
    return Lookup(TheTables().mixerField, type);
}

std::string_view VolumeTypeUtility::ToKeyInSaveGame(VolumeType type) {
    return Lookup(TheTables().saveKey, type);
}

std::string VolumeTypeUtility::Name(VolumeType type) {
    switch (type) {
        case VolumeType::Music:
            return "Music";
        case VolumeType::SFX:
            return "SFX";
        case VolumeType::UI:
            return "UI";
    }
    // Reached by a value outside the enumerators, such as 7, which gives "7"; Lookup can therefore
    // name any type in its message.
    return std::to_string(static_cast<int>(type));
}

}  // namespace Nimbo::AudioSystem
