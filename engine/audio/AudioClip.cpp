/*
 * Both ways to make a clip use the constructor: Create at once, Register by storing a factory that
 * captures only the length, so frequency and channels take their defaults.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/Resources.h"

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds, int frequency, int channels)
    : length_(std::max(0.0f, lengthSeconds)), frequency_(frequency), channels_(channels) {
    SetName(std::move(name));
}

int AudioClip::Samples() const {
    // Multiplied in double, then rounded to nearest: 0.5 s at 44100 gives 22050, whatever the
    // channel count.
    return static_cast<int>(std::lround(static_cast<double>(length_) * frequency_));
}

Ref<AudioClip> AudioClip::Create(std::string name, float lengthSeconds) {
    return DataAsset::Create<AudioClip>(std::move(name), lengthSeconds);
}

void AudioClip::Register(std::string path, float lengthSeconds) {
    // An unnamed asset takes the last segment of its path when Resources loads it.
    Resources::RegisterAsset(std::move(path), [lengthSeconds] {
        return std::make_unique<AudioClip>(std::string{}, lengthSeconds);
    });
}

}  // namespace engine
