#pragma once
// AudioClip: a named sound of a known length. Headless: no samples, only what playback timing and the
// play record read. Loaded by resource path (Resources::Load<AudioClip>("sound_ButtonDown")) from
// in-memory registrations; a path with nothing registered loads as null.
#include <string>

#include "engine/DataAsset.h"
#include "engine/Ref.h"

namespace engine {

class AudioClip final : public DataAsset {
public:
    explicit AudioClip(std::string name = "Clip", float lengthSeconds = 0.0f, int frequency = 44100,
                       int channels = 2);

    float Length() const { return length_; }
    int Frequency() const { return frequency_; }
    int Channels() const { return channels_; }
    int Samples() const;

    // A new clip owned by the engine.
    [[nodiscard]] static Ref<AudioClip> Create(std::string name, float lengthSeconds);
    // An in-memory resource entry: a clip named after the path's last segment.
    static void Register(std::string path, float lengthSeconds);

private:
    float length_;
    int frequency_;
    int channels_;
};

}  // namespace engine
