/*
 * Keeps the list of enabled sources and drives their clocks once per frame. Sources add and remove
 * themselves, and report each start through Record, which drops it unless recording is on.
 * OnAppPause measures time spent in the background, and OnFrameStart takes it off the next delta.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/audio/AudioPlayer.h"

namespace engine {

AudioSystem& AudioSystem::Get() {
    return Engine::Instance().GetSystem<AudioSystem>();
}

AudioSystem* AudioSystem::Find() {
    return Engine::Exists() ? Engine::Instance().FindSystem<AudioSystem>() : nullptr;
}

void AudioSystem::Register(AudioPlayer& source) {
    const Ref<AudioPlayer> ref(&source);
    if (std::find(sources_.begin(), sources_.end(), ref) == sources_.end()) sources_.push_back(ref);
}

void AudioSystem::Unregister(AudioPlayer& source) {
    std::erase(sources_, Ref<AudioPlayer>(&source));
}

void AudioSystem::Record(AudioPlayRecord record) {
    if (recording_) records_.push_back(std::move(record));
}

void AudioSystem::OnAppPause(bool paused) {
    const double now = Time::RealSinceStartAsDouble();
    if (paused) {
        // A value of -1 means no pause is open, so a resume without a pause adds nothing.
        pausedSince_ = now;
    } else if (pausedSince_ >= 0.0) {
        if (pausesOnAppPause) pausedFor_ += now - pausedSince_;
        pausedSince_ = -1.0;
    }
}

void AudioSystem::OnFrameStart() {
    // A pause from 10 s to 15 s followed by a delta of 5.02 s advances the sources by 0.02 s.
    double delta = static_cast<double>(Time::UnscaledDelta()) - pausedFor_;
    pausedFor_ = 0.0;
    if (delta <= 0.0) return;
    snapshot_.assign(sources_.begin(), sources_.end());
    for (const Ref<AudioPlayer>& ref : snapshot_) {
        AudioPlayer* source = ref.Get();
        if (source == nullptr || !source->IsActiveAndEnabled()) continue;
        if (listenerPaused && !source->Settings().ignoreListenerPause) continue;
        source->Advance(delta);
    }
    snapshot_.clear();
    std::erase_if(sources_, [](const Ref<AudioPlayer>& r) { return !r.IsAlive(); });
}

}  // namespace engine
