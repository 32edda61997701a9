#pragma once
// AudioManager: the framework's audio: plays AudioAssets on pooled one-shot players routed into the
// groups of the game's mixer, and sets and reads the mixer's three volume channels.
//
// Life cycle: the first manager becomes the instance and is kept across scene loads; a later copy
// destroys its object at once. Each frame it lets the pool trim itself. Its settings (audioDatabase,
// audioMixer) are designer data (kDatabasePath, kMixerPath); set them before the object starts.
//
// Volumes: a volume v in 0..1 maps to the mixer as minDb + (maxDb - minDb) * v for v > 0 (-30 dB .. 0 dB)
// and zeroDb (-80 dB) for 0; read back, a value at or below minDb is 0, otherwise (dB - minDb) / (maxDb -
// minDb) clamped; a parameter that cannot be read logs "Cannot getFloat audio mixer group with name: ..."
// and reads as 1. Main thread only.
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/audio/AudioMixer.h"
#include "services/audio/AudioDatabase.h"
#include "services/audio/VolumeType.h"

namespace Nimbo::AudioSystem {

class AudioAsset;
class AudioSourceController;

class AudioManager final : public engine::Component {
public:
    static constexpr std::string_view kDatabasePath = AudioDatabase::kPath;
    static constexpr std::string_view kMixerPath = "Nimbo/AudioSystem/Audio Mixer";
    static constexpr float minDb = -30.0f;
    static constexpr float maxDb = 0.0f;
    static constexpr float zeroDb = -80.0f;

    // Scene settings.
    engine::Ref<AudioDatabase> audioDatabase;
    engine::Ref<engine::AudioMixer> audioMixer;

    // The live manager, or null. For immediate use.
    static AudioManager* Instance();

    // See AudioAsset::Play. Without a manager the sound plays without a mixer group.
    static AudioSourceController* Play(AudioAsset* asset);
    // The mixer volume of the type's channel (1 when it cannot be read, or without a manager).
    static float GetVolume(VolumeType type);
    // Sets the type's channel and saves the volume (AudioSettingDI).
    static void SetVolumeAndSave(VolumeType type, float volume);
    // False (logged) for a missing asset or clip.
    static bool ValidateAudioAsset(const AudioAsset* asset);

    // A volume 0..1 to decibels and back (the mapping above).
    static float VolumeToDb(float volume);
    static float DbToVolume(float db);

    void SetAudioMixerVolume(std::string_view volumeName, float value);
    float GetAudioMixerVolume(std::string_view volumeName) const;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
};

// AutoLoadVolumeSaved: when it starts, applies the saved Music, SFX and UI volumes to the mixer.
class AutoLoadVolumeSaved final : public engine::Component {
protected:
    void OnStart() override;
};

// The clips the game's sounds use, listed with their lengths in the data asset kClipList
// ({"<clip path>": <seconds>, ...}); registers those not registered yet in this engine instance.
class AudioClips final {
public:
    AudioClips() = delete;
    static constexpr std::string_view kClipList = "Database/Sound Clips";
    static void RegisterListed();
};

}  // namespace Nimbo::AudioSystem
