#pragma once
// AudioAsset: one sound as a data asset: a clip, a volume factor and the audio group it plays into.
// Play() plays it on a pooled one-shot player (AudioManager::Play). Designer data: JSON files
// {"audioClip": "<clip path>", "volumeFactor": 0.8, "audioGroupId": 1} loaded by resource path; the clip
// must be registered (the clip list, AudioManager). Main thread only.
#include <cstdint>

#include "engine/DataAsset.h"
#include "engine/Ref.h"
#include "engine/audio/AudioClip.h"

namespace Nimbo::AudioSystem {

class AudioSourceController;

class AudioAsset final : public engine::DataAsset {
public:
    int64_t audioGroupId = -1;
    engine::Ref<engine::AudioClip> audioClip;
    float volumeFactor = 1.0f;

    // The clip's length in seconds (0 without a clip).
    float Length() const;
    // The controller playing it, or null (logged) when it cannot play.
    AudioSourceController* Play();
};

class AudioAssetExtension final {
public:
    AudioAssetExtension() = delete;
    // Null for a null asset, else asset->Play().
    static AudioSourceController* PlayIfNotNull(AudioAsset* asset);
};

}  // namespace Nimbo::AudioSystem
