#include "services/audio/SoundOutput.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Vibration.h"

void SoundOutput::PlayOneShot(engine::AudioSource& source, const engine::Ref<engine::AudioClip>& clip,
                              std::string_view /*name*/) {
    if (clip != nullptr) source.PlayOneShot(clip);
}

void SoundOutput::Vibrate() {
    engine::Vibration::Vibrate();
}
