#pragma once
// AudioSettingDI: the saved volumes, node "audioSetting" of the default save database, one int child per
// volume type's save key holding the volume in percent (0..100; missing -> 100). Main thread only.
#include "services/audio/VolumeType.h"

namespace Nimbo::AudioSystem {

class AudioSettingDI final {
public:
    AudioSettingDI() = delete;

    // Stores truncate(clamp(volume * 100, 0, 100)).
    static void SetVolume(VolumeType type, float volume);
    // The stored percent / 100.
    static float GetVolume(VolumeType type);
};

}  // namespace Nimbo::AudioSystem

namespace Nimbo::HapticSystem {

// HapticSettingDI: the framework's haptic switch, the bool "enableHaptic" at the top level of the default
// save database (missing -> true), cached after the first read. Main thread only.
class HapticSettingDI final {
public:
    HapticSettingDI() = delete;

    static bool EnableHaptic();
    static void SetEnableHaptic(bool enabled);
};

// HapticManager: the framework's haptic switch and its pulse. PlayEmphasis plays one selection pulse when
// the switch is on; nothing in the game calls it (the live pulses are gated by the "vibration"
// preference, see SoundManager::PlayVibrate).
class HapticManager final {
public:
    HapticManager() = delete;

    static bool EnableHaptic() { return HapticSettingDI::EnableHaptic(); }
    static void SetEnableHaptic(bool enabled) { HapticSettingDI::SetEnableHaptic(enabled); }
    static void PlayEmphasis();
    // The one pulse kind the game plays: a selection tick, no fallback vibration, no rumble, the default
    // controller.
    static void PlaySelection();
};

}  // namespace Nimbo::HapticSystem
