#pragma once
// AudioMixerExtension: a 0..1 volume on a mixer's exposed decibel parameter. Volume 0 (or less) is -80 dB
// (silence); above it the volume, capped at 1, maps linearly onto -30..0 dB. Main thread only.
#include <string_view>

#include "engine/audio/AudioMixer.h"

class AudioMixerExtension final {
public:
    AudioMixerExtension() = delete;

    // 0.5 → -15 dB, 2 → 0 dB. A name the mixer does not expose changes nothing.
    static void SetVolume(engine::AudioMixer& audioMixer, std::string_view name, float volume);
    // -30 dB or below → 0, otherwise (dB + 30) / 30 (not capped above 0 dB); 0 dB when not exposed.
    static float GetVolume(const engine::AudioMixer& audioMixer, std::string_view name);
};
