/*
 * Simulates playback as a clock: starting a sound sets state and writes a play record, and Advance
 * moves the times forward. The main voice lives in playing_, delay_ and time_, the one-shots in
 * their own list, and both share the single paused_ flag. Enabling registers the source with
 * AudioSystem, whose frame pass then calls Advance; disabling stops every voice and unregisters
 * it.
 */
#include "engine/audio/AudioPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioSystem.h"

namespace engine {
namespace {

// Slack so that float frame deltas adding up to a clip's length end it in that frame.
constexpr double kTolerance = 1e-5;

}  // namespace

AudioPlayer::AudioPlayer(const AudioPlayer& other)
    : Component(other), clip_(other.clip_), group_(other.group_), settings_(other.settings_) {}

void AudioPlayer::OnEnable() {
    AudioSystem::Get().Register(*this);
    if (settings_.playOnAwake && clip_) Play();
}

void AudioPlayer::OnDisable() {
    Stop();
    // Find gives null once the engine is gone, so a late disable does not reach for an engine
    // instance.
    if (AudioSystem* system = AudioSystem::Find()) system->Unregister(*this);
}

void AudioPlayer::SetClip(Ref<AudioClip> clip) {
    playing_ = false;
    delay_ = 0.0;
    time_ = 0.0;
    // The pause flag also holds the one-shots; clearing it while some remain would set them going
    // again.
    if (oneShots_.empty()) paused_ = false;
    clip_ = std::move(clip);
}

bool AudioPlayer::CanPlay(const char* what) {
    if (IsActiveAndEnabled()) return true;
    Log::Warning(std::string("AudioPlayer: cannot ") + what + " on a disabled audio source", this);
    return false;
}

void AudioPlayer::Start(double delaySeconds) {
    if (!CanPlay("play")) return;
    if (!clip_) return;
    playing_ = true;
    paused_ = false;
    delay_ = std::max(0.0, delaySeconds);
    time_ = 0.0;
    AudioSystem::Get().Record({clip_->Name(), Owner().Name(), group_ ? group_->Path() : std::string{},
                               settings_.volume, settings_.pitch, settings_.loop, false,
                               static_cast<float>(delay_), Time::UnscaledNowAsDouble(), Time::FrameCount()});
}

void AudioPlayer::Play() {
    // With only one-shots held, playing_ is false, so Play falls through to Start, which clears
    // the shared flag and releases them too.
    if (paused_ && playing_) {  // resume the paused clip where it stopped
        if (CanPlay("play")) paused_ = false;
        return;
    }
    Start(0.0);
}

void AudioPlayer::PlayDelayed(float delaySeconds) {
    Start(static_cast<double>(delaySeconds));
}

void AudioPlayer::PlayOneShot(Ref<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("AudioPlayer: PlayOneShot was called with a null clip", this);
        return;
    }
    if (!CanPlay("play a one-shot")) return;
    AudioSystem::Get().Record({clip->Name(), Owner().Name(), group_ ? group_->Path() : std::string{},
                               settings_.volume * volumeScale, settings_.pitch, false, true, 0.0f,
                               Time::UnscaledNowAsDouble(), Time::FrameCount()});
    // The clip is moved only here, after the record has read its name. paused_ is left alone, so a
    // one-shot added to a paused source waits for UnPause.
    oneShots_.push_back({std::move(clip), 0.0, volumeScale});
}

void AudioPlayer::Stop() {
    playing_ = false;
    paused_ = false;
    delay_ = 0.0;
    time_ = 0.0;
    oneShots_.clear();
}

void AudioPlayer::Pause() {
    // An idle source ignores Pause; otherwise the flag would stay set and hold the next one-shot.
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioPlayer::UnPause() {
    paused_ = false;
}

bool AudioPlayer::IsPlaying() const {
    return !paused_ && (playing_ || !oneShots_.empty());
}

void AudioPlayer::SetTime(float seconds) {
    const double length = clip_ ? static_cast<double>(clip_->Length()) : 0.0;
    time_ = std::clamp(static_cast<double>(seconds), 0.0, length);
}

float AudioPlayer::EffectiveVolume() const {
    if (settings_.mute) return 0.0f;
    float gain = std::clamp(settings_.volume, 0.0f, 1.0f);
    if (!settings_.ignoreListenerVolume) {
        const AudioSystem* system = AudioSystem::Find();
        gain *= system != nullptr ? std::clamp(system->listenerVolume, 0.0f, 1.0f) : 1.0f;
    }
    if (group_) gain *= group_->Gain();
    return gain;
}

// The delay is used up first, in unpitched seconds, and only the rest is scaled by pitch. With
// delay_ 0.1, a step of 0.25 and pitch 2, the clip moves (0.25 - 0.1) * 2 = 0.3 s.
void AudioPlayer::Advance(double seconds) {
    if (paused_ || seconds <= 0.0) return;
    const double speed = std::clamp(static_cast<double>(settings_.pitch), 0.0, 3.0);
    if (playing_) {
        double rest = seconds;
        if (delay_ > 0.0) {
            const double wait = std::min(delay_, rest);
            delay_ -= wait;
            rest -= wait;
        }
        const double length = clip_ ? static_cast<double>(clip_->Length()) : 0.0;
        time_ += rest * speed;
        if (!clip_) {
            playing_ = false;  // the clip was destroyed
            time_ = 0.0;
        } else if (delay_ <= 0.0 && time_ + kTolerance >= length) {
            // A looping clip of zero length takes the stop branch, since fmod by zero would give
            // NaN.
            if (settings_.loop && length > 0.0) {
                time_ = std::fmod(time_, length);
                // The tolerance can let time_ in just short of the end, where fmod leaves it
                // unchanged: 0.999995 of a 1 s clip snaps to 0 here.
                if (length - time_ <= kTolerance) time_ = 0.0;
            } else {
                playing_ = false;
                time_ = 0.0;
            }
        }
    }
    // One-shots take the whole step, whatever delay the main voice is still waiting out.
    for (Voice& v : oneShots_) v.time += seconds * speed;
    std::erase_if(oneShots_, [](const Voice& v) {
        return !v.clip || v.time + kTolerance >= static_cast<double>(v.clip->Length());
    });
}

}  // namespace engine
