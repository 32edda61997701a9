#pragma once
// SoundOutput: where SoundManager's sounds and haptic pulses go, through Nimbo::Seam<SoundOutput>. The
// default is the device: a sound replaces what its player was playing and plays through engine audio; the
// pulse is one selection haptic (sdk haptics: no fallback vibration, no rumble, the default controller).
// SoundManager has already applied the player's "sound", "music" and "vibration" settings before a call.
// Main thread only.
#include <string_view>

#include "engine/Ref.h"

namespace engine {
class AudioClip;
class AudioPlayer;
}  // namespace engine

class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // Plays `clip` on `source` from its start, cutting what the source played; the same clip as the one
    // set resumes a paused source (and restarts a playing one). `name` is the sound's name ("drop",
    // "merge", "coin", "music", ...); `clip` may be null (missing resource: nothing plays).
    virtual void Play(engine::AudioPlayer& source, const engine::Ref<engine::AudioClip>& clip,
                      std::string_view name);
    virtual void Stop(engine::AudioPlayer& source, std::string_view name);
    virtual void Pause(engine::AudioPlayer& source, std::string_view name);
    virtual void Vibrate();
};
