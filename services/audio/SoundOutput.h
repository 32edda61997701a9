#pragma once
// SoundOutput: where SoundManager's sounds and haptic pulses go, through Nimbo::Seam<SoundOutput>. The
// default is the device: the clip plays once on the given source through engine audio and the pulse
// goes to engine::Vibration. SoundManager has already applied the player's "sound" and "vibration"
// settings before a call. Main thread only.
#include <string_view>

#include "engine/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // `name` is the sound's name ("drop", "merge", "coin"); `clip` may be null (missing resource).
    virtual void PlayOneShot(engine::AudioSource& source, const engine::Ref<engine::AudioClip>& clip,
                             std::string_view name);
    virtual void Vibrate();
};
