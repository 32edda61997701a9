/*
 * Sends sounds to engine audio and pulses to the haptic manager, ignoring the names, which are
 * there for overriding outputs.
 */
#include "services/audio/SoundOutput.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "services/audio/AudioSettingDI.h"

void SoundOutput::Play(engine::AudioPlayer& source, const engine::Ref<engine::AudioClip>& clip,
                       std::string_view /*name*/) {
    if (clip == nullptr) return;
    // Set only when different, so that music paused by ChangeMusicStatus can resume.
    if (source.Clip() != clip) source.SetClip(clip);
    source.Play();
}

void SoundOutput::Stop(engine::AudioPlayer& source, std::string_view /*name*/) {
    source.Stop();
}

void SoundOutput::Pause(engine::AudioPlayer& source, std::string_view /*name*/) {
    source.Pause();
}

void SoundOutput::Vibrate() {
    Nimbo::HapticSystem::HapticManager::PlaySelection();
}
