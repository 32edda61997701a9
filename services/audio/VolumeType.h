#pragma once
// The three volume channels of the game's audio mixer, with the mixer parameter and the save key of each.
#include <string_view>

namespace Nimbo::AudioSystem {

enum class VolumeType { Music = 0, SFX = 1, UI = 2 };

class VolumeTypeUtility final {
public:
    VolumeTypeUtility() = delete;

    // "Music", "SFX", "UI". A type missing from the tables throws std::out_of_range with the message
    // "Chưa thêm VolumeType vào dict: " followed by the type's name.
    static std::string_view ToFloatFieldInAudioMixer(VolumeType type);
    // "musicVolume", "sfxVolume", "uiVolume" (same rule).
    static std::string_view ToKeyInSaveGame(VolumeType type);
    // "Music", "SFX", "UI"; the number for another value.
    static std::string Name(VolumeType type);
};

}  // namespace Nimbo::AudioSystem
