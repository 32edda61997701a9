#pragma once
// AudioSourceController: one pooled one-shot player (an object with an audio source). Play starts it
// (from Stop or Pausing; nothing while Playing); the clip ending without loop, or Stop, stops it and
// returns it to the pool. InUse is true unless stopped. Main thread only.
//
// AudioSourceControllerPool: the idle controllers (stopped, objects inactive), per run.
// - GetFromPool walks the idle list from its end: entries whose object is gone or that are not stopped
//   are dropped; the first live stopped one is taken out, moved into the active scene, its source reset to
//   the standard settings, its object activated. None found: a new "[ASC]" object with a source and a
//   controller, in the active scene (it ends with that scene).
// - PutInPool appends a stopped live controller and deactivates its object (others are ignored).
// - Trim (called each frame by AudioManager): at most once per updateInterval seconds of unscaled time,
//   and only while the list holds more than maxPool entries, walks the list from its end destroying the
//   objects of entries that are gone or stopped until maxPool or fewer remain.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/audio/AudioPlayer.h"

namespace Nimbo::AudioSystem {

class AudioSourceController final : public engine::Component {
public:
    enum class State { Stop = 0, Playing = 1, Pausing = 2 };

    engine::Ref<engine::AudioPlayer> audioSource;
    float volumeFactor = 1.0f;

    State state() const { return state_; }
    bool InUse() const { return state_ != State::Stop; }

    void Play();
    void Stop();
    float Volume() const;
    // Source volume = clamp01(value) * volumeFactor.
    void SetVolume(float value);

protected:
    void OnUpdate() override;

private:
    State state_ = State::Stop;
};

class AudioSourceControllerPool final {
public:
    AudioSourceControllerPool() = delete;

    static constexpr int maxPool = 20;
    static constexpr float updateInterval = 10.0f;  // seconds of unscaled time

    static AudioSourceController* GetFromPool();
    static void PutInPool(AudioSourceController& controller);
    static void Trim();
    // The idle list (for tests and tools), first returned first.
    static const std::vector<engine::Ref<AudioSourceController>>& IdleControllers();
};

}  // namespace Nimbo::AudioSystem
