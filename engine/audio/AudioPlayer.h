#pragma once
// AudioPlayer: plays clips from its object. Headless: playback is a clock, so a clip "plays" for its
// length and then stops, and each start is written to the play record while it records (AudioSystem::Records()).
//
// Timing: at the start of every frame (before any hook) playing sources advance by the frame's real
// (unscaled) delta times their pitch; the time scale does not affect audio. A non-looping clip ends
// when its length has passed (IsPlaying turns false and Time returns to 0); a looping one wraps.
// Paused sources do not advance; neither does anything while the listener is paused (unless the source
// ignores listener pause) or, with AudioListener::PausesOnAppPause, while the app is paused.
//
// Voices: Play/PlayDelayed drive the main voice (the clip); PlayOneShot adds overlapping voices that
// end on their own and are not affected by Time or Loop. IsPlaying is true while any voice plays.
// Stop ends them all; Pause/UnPause holds them all.
//
// A source must be enabled on an active object to play (else a warning is logged); disabling it stops
// it. With PlayOnAwake, it plays its clip each time it becomes enabled.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic, Linear, Custom };

// Every setting of a source; AudioPlayerSettings{} is the standard set a pooled source is reset to.
struct AudioPlayerSettings {
    float volume = 1.0f;  // 0..1 (clamped when used)
    float pitch = 1.0f;   // playback speed, 0..3 (clamped when used)
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    int priority = 128;  // 0 (highest) .. 256
    float panStereo = 0.0f;
    float spatialBlend = 0.0f;  // kept for presenters; the headless mix ignores it
    float reverbZoneMix = 1.0f;
    float dopplerLevel = 1.0f;
    float spread = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    bool bypassEffects = false;
    bool bypassListenerEffects = false;
    bool bypassReverbZones = false;
    bool ignoreListenerPause = false;
    bool ignoreListenerVolume = false;
};

class AudioPlayer final : public Component {
public:
    AudioPlayer() = default;
    explicit AudioPlayer(Ref<AudioClip> clip) : clip_(std::move(clip)) {}
    // A clone copies the clip, group and settings; it is not playing.
    AudioPlayer(const AudioPlayer& other);

    const Ref<AudioClip>& Clip() const { return clip_; }
    // Stops the main voice (one-shots go on).
    void SetClip(Ref<AudioClip> clip);
    const AudioMixerGroupRef& OutputMixerGroup() const { return group_; }
    void SetOutputMixerGroup(AudioMixerGroupRef group) { group_ = std::move(group); }

    AudioPlayerSettings& Settings() { return settings_; }
    const AudioPlayerSettings& Settings() const { return settings_; }
    float Volume() const { return settings_.volume; }
    void SetVolume(float volume) { settings_.volume = volume; }
    float Pitch() const { return settings_.pitch; }
    void SetPitch(float pitch) { settings_.pitch = pitch; }
    bool Loop() const { return settings_.loop; }
    void SetLoop(bool loop) { settings_.loop = loop; }
    bool Mute() const { return settings_.mute; }
    void SetMute(bool mute) { settings_.mute = mute; }
    bool PlayOnAwake() const { return settings_.playOnAwake; }
    void SetPlayOnAwake(bool play) { settings_.playOnAwake = play; }

    // Starts the clip from 0 (a source that plays restarts); resumes a paused clip. No clip: nothing.
    void Play();
    // Starts the clip after `delaySeconds` of playback time (counted like the clip).
    void PlayDelayed(float delaySeconds);
    // Plays `clip` once over whatever else plays, at volume * volumeScale. A null clip logs a warning.
    void PlayOneShot(Ref<AudioClip> clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();

    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }
    // Seconds into the main voice's clip (0 when stopped).
    float Time() const { return static_cast<float>(time_); }
    // Clamped to the clip's length.
    void SetTime(float seconds);
    // Linear gain a mixer would apply: 0 when muted, else volume * listener volume * group gains.
    float EffectiveVolume() const;

    // One frame of playback (AudioSystem calls it).
    void Advance(double seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice {
        Ref<AudioClip> clip;
        double time = 0.0;
        float volumeScale = 1.0f;
    };

    bool CanPlay(const char* what);
    void Start(double delaySeconds);

    Ref<AudioClip> clip_;
    AudioMixerGroupRef group_;
    AudioPlayerSettings settings_;
    bool playing_ = false;  // main voice
    bool paused_ = false;
    double delay_ = 0.0;
    double time_ = 0.0;
    std::vector<Voice> oneShots_;
};

}  // namespace engine
