/*
 * Forwards the global volume and pause controls to fields of the current AudioSystem, so all
 * listeners share one state and hold none themselves.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace engine {

float AudioListener::Volume() {
    return AudioSystem::Get().listenerVolume;
}

void AudioListener::SetVolume(float volume) {
    // Clamped on write, so 1.5 is stored as 1.
    AudioSystem::Get().listenerVolume = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioListener::Paused() {
    return AudioSystem::Get().listenerPaused;
}

void AudioListener::SetPaused(bool paused) {
    AudioSystem::Get().listenerPaused = paused;
}

bool AudioListener::PausesOnAppPause() {
    return AudioSystem::Get().pausesOnAppPause;
}

void AudioListener::SetPausesOnAppPause(bool pauses) {
    AudioSystem::Get().pausesOnAppPause = pauses;
}

}  // namespace engine
