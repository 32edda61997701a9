/*
 * Converts between a 0..1 volume and mixer decibels; a volume set within that range reads back
 * unchanged, apart from rounding.
 */
#include "framework/extensions/AudioMixerExtension.h"

#include <algorithm>

void AudioMixerExtension::SetVolume(engine::AudioMixer& audioMixer, std::string_view name, float volume) {
    const float db = volume <= 0.0f ? -80.0f : -30.0f + 30.0f * std::min(volume, 1.0f);
    audioMixer.SetFloat(name, db);
}

float AudioMixerExtension::GetVolume(const engine::AudioMixer& audioMixer, std::string_view name) {
    // Stays at 0 dB when the name is not exposed, which reads back as volume 1.
    float db = 0.0f;
    audioMixer.GetFloat(name, db);
    return db <= -30.0f ? 0.0f : (db + 30.0f) / 30.0f;
}
