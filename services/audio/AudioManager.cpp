/*
 * Turns the audio designer data into live objects and uses them to play sounds and drive the
 * mixer's volume channels. JSON loaders registered with the resource system build the mixer and
 * the sound assets, and loading a sound asset first registers the listed clips so that its own
 * clip can be found. A play request is validated, takes a controller from the pool, is routed
 * through the audio database to a mixer group, and only then starts. Volume calls convert between
 * the 0..1 scale and decibels, then reach the mixer by parameter name; saved volumes are put back
 * when the scene component starts.
 */
#include "services/audio/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/audio/AudioPlayer.h"
#include "framework/common/FirstInstance.h"
#include "runtime/Json.h"
#include "services/audio/AudioAsset.h"
#include "services/audio/AudioSettingDI.h"
#include "services/audio/AudioSourceController.h"

namespace Nimbo::AudioSystem {
namespace {

// {"groups": [{"name": "Music", "parent": "Master"}, ...], "exposedVolumes": {"Music": "Music", ...}}:
// groups under Master (or a named parent) and the parameters that drive their volumes in dB.
std::unique_ptr<engine::AudioMixer> LoadMixer(std::string_view bytes) {
    std::string error;
    const std::optional<runtime::Json> json = runtime::Json::Parse(bytes, &error);
    if (!json || !json->IsObject()) {
        engine::Log::Error(engine::Concat({"AudioMixer: not a JSON object: ", error}));
        return nullptr;
    }
    // The mixer's name is optional: a missing or non-text "name" gives "Mixer".
    const runtime::Json* name = json->Find("name");
    auto mixer =
        std::make_unique<engine::AudioMixer>(name != nullptr && name->IsString() ? name->Text() : "Mixer");
    if (const runtime::Json* groups = json->Find("groups")) {
        for (const runtime::Json& group : groups->Items()) {
            const runtime::Json* groupName = group.Find("name");
            const runtime::Json* parent = group.Find("parent");
            // Entries without a usable name are skipped without a log line, and a name already in
            // the mixer keeps its first definition.
            if (groupName == nullptr || !groupName->IsString() || groupName->Text().empty()) continue;
            if (mixer->FindGroup(groupName->Text()) != nullptr) continue;
            const std::string parentName = parent != nullptr && parent->IsString()
                                               ? parent->Text()
                                               : std::string(engine::AudioMixer::kMasterName);
            // Groups are added in one pass, so a parent must be listed before its children. For
            // example, "UI" with parent "SFX" placed ahead of "SFX" is logged and dropped, even
            // though "SFX" is added afterwards.
            if (mixer->FindGroup(parentName) == nullptr) {
                engine::Log::Error(engine::Concat({"AudioMixer: group \"", groupName->Text(),
                                                   "\" has no parent \"", parentName, "\"; it is left out"}));
                continue;
            }
            (void)mixer->AddGroup(groupName->Text(), parentName);
        }
    }
    // Parameters are bound after all groups exist, because each one must name a group already in
    // the mixer. Volume changes reach the mixer through these parameter names.
    if (const runtime::Json* exposed = json->Find("exposedVolumes")) {
        // Keys and items run in parallel: the key at an index is the parameter, the item at the
        // same index is the group it drives.
        for (size_t i = 0; i < exposed->Keys().size(); ++i) {
            const std::string& parameter = exposed->Keys()[i];
            const std::string& group = exposed->Items()[i].Text();
            if (mixer->FindGroup(group) == nullptr) {
                engine::Log::Error(engine::Concat({"AudioMixer: parameter \"", parameter,
                                                   "\" drives no group \"", group, "\"; it is left out"}));
                continue;
            }
            mixer->ExposeGroupVolume(parameter, group);
        }
    }
    return mixer;
}

std::unique_ptr<AudioAsset> LoadAsset(std::string_view bytes) {
    std::string error;
    const std::optional<runtime::Json> json = runtime::Json::Parse(bytes, &error);
    if (!json || !json->IsObject()) {
        engine::Log::Error(engine::Concat({"AudioAsset: not a JSON object: ", error}));
        return nullptr;
    }
    // Must come before the clip is loaded below, since only a registered clip can be found by its
    // path.
    AudioClips::RegisterListed();
    auto asset = std::make_unique<AudioAsset>();
    if (const runtime::Json* clip = json->Find("audioClip"); clip != nullptr && clip->IsString())
        asset->audioClip = engine::Resources::Load<engine::AudioClip>(clip->Text());
    // A missing or non-numeric factor leaves the sound at 1, and a missing or unreadable group id
    // leaves it at -1.
    if (const runtime::Json* factor = json->Find("volumeFactor"))
        asset->volumeFactor = factor->TryFloat().value_or(1.0f);
    if (const runtime::Json* group = json->Find("audioGroupId"))
        asset->audioGroupId = group->TryInt64().value_or(-1);
    return asset;
}

// Loaders of the audio designer data; the file of the class that reads them registers them.
const bool kLoaders = [] {
    // Runs once, when this constant is initialised; the bool exists only to carry that side
    // effect.
    engine::Resources::RegisterLoader<engine::AudioMixer>({".json"}, &LoadMixer);
    engine::Resources::RegisterLoader<AudioAsset>({".json"}, &LoadAsset);
    return true;
}();

}  // namespace

// ---- AudioClips ----

void AudioClips::RegisterListed() {
    const engine::Ref<engine::TextAsset> list = engine::Resources::LoadText(kClipList);
    if (list == nullptr) {
        engine::Log::Error(engine::Concat({"AudioClips: no clip list at \"", kClipList, "\""}));
        return;
    }
    std::string error;
    const std::optional<runtime::Json> clips = runtime::Json::Parse(list->Text(), &error);
    if (!clips || !clips->IsObject()) {
        engine::Log::Error(engine::Concat({"AudioClips: the clip list is not a JSON object: ", error}));
        return;
    }
    for (size_t i = 0; i < clips->Keys().size(); ++i) {
        const std::string& path = clips->Keys()[i];
        const std::optional<float> seconds = clips->Items()[i].TryFloat();
        // Written as a negated comparison so that NaN is refused along with negative lengths; a
        // length of 0 is accepted.
        if (!seconds || !(*seconds >= 0.0f)) {
            engine::Log::Error(engine::Concat({"AudioClips: clip \"", path, "\" needs a length in seconds"}));
            continue;
        }
        // This runs on every sound asset load, so clips that already resolve are passed over and
        // keep the length they were first registered with.
        if (engine::Resources::Load<engine::AudioClip>(path) == nullptr)
            engine::AudioClip::Register(path, *seconds);
    }
}

// ---- AudioAsset ----

float AudioAsset::Length() const {
    const engine::AudioClip* clip = audioClip.Get();
    return clip == nullptr ? 0.0f : clip->Length();
}

AudioSourceController* AudioAsset::Play() {
    return AudioManager::Play(this);
}

AudioSourceController* AudioAssetExtension::PlayIfNotNull(AudioAsset* asset) {
    return asset == nullptr ? nullptr : asset->Play();
}

// ---- AudioManager ----

AudioManager* AudioManager::Instance() {
    (void)kLoaders;
    return FirstInstance<AudioManager>::Get();
}

void AudioManager::OnCreate() {
    (void)kLoaders;
    (void)FirstInstance<AudioManager>::Claim(*this, {.keepAcrossLoads = true});
}

void AudioManager::OnDestroy() {
    FirstInstance<AudioManager>::Release(*this);
}

void AudioManager::OnUpdate() {
    // Only the claimed instance trims the pool, so a surplus copy does nothing here.
    if (FirstInstance<AudioManager>::Is(*this)) AudioSourceControllerPool::Trim();
}

bool AudioManager::ValidateAudioAsset(const AudioAsset* asset) {
    if (asset == nullptr) {
        engine::Log::Error("Cannot play because audio asset is empty!");
        return false;
    }
    if (asset->audioClip == nullptr) {
        engine::Log::Error("Cannot play because audio clip is empty!");
        return false;
    }
    return true;
}

AudioSourceController* AudioManager::Play(AudioAsset* asset) {
    // Validation comes before the pool is touched, so a bad asset takes no controller, and the
    // code below can use the asset and its clip without further checks.
    if (!ValidateAudioAsset(asset)) return nullptr;
    AudioSourceController* controller = AudioSourceControllerPool::GetFromPool();
    if (controller == nullptr) return nullptr;
    engine::AudioPlayer* source = controller->audioSource.Get();
    if (source == nullptr) return nullptr;
    controller->Owner().SetName(engine::Concat({"[ASC] ", asset->audioClip->Name()}));
    source->SetClip(asset->audioClip);
    AudioManager* manager = Instance();
    engine::AudioMixerGroupRef group;
    // The group stays empty without a manager, without a database or for an unknown id, and the
    // sound still plays. The mixer passed here binds the groups on the first lookup only, so it
    // has to be set before the first sound.
    if (manager != nullptr && manager->audioDatabase != nullptr) {
        if (const AudioGroup* found =
                manager->audioDatabase->FindGroup(asset->audioGroupId, manager->audioMixer.Get()))
            group = found->audioMixerGroup;
    }
    // Set even when the group is empty: the player is pooled and could otherwise keep the routing
    // of an earlier sound. The factor and volume below are set on every play for the same reason.
    source->SetOutputMixerGroup(group);
    controller->volumeFactor = asset->volumeFactor;
    controller->SetVolume(1.0f);
    controller->Play();
    return controller;
}

float AudioManager::VolumeToDb(float volume) {
    // NaN counts as silence and is replaced before the clamp, which needs comparable values. A
    // volume of 0.5 gives -30 + 30 * 0.5 = -15 dB and 1 gives 0 dB, while 0 skips the line and
    // drops to -80 dB.
    const float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    return v > 0.0f ? minDb + (maxDb - minDb) * v : zeroDb;
}

float AudioManager::DbToVolume(float db) {
    // Catches the -80 dB used for silence as well as the bottom of the range. Above it, -15 dB
    // reads back as 15 / 30 = 0.5, and +6 dB would be 1.2 but is clamped to 1.
    if (db <= minDb) return 0.0f;
    return std::clamp((db - minDb) / (maxDb - minDb), 0.0f, 1.0f);
}

void AudioManager::SetAudioMixerVolume(std::string_view volumeName, float value) {
    // Without a mixer this does nothing, and the result of setting the parameter is ignored, so a
    // failure is not reported here.
    if (engine::AudioMixer* mixer = audioMixer.Get()) (void)mixer->SetFloat(volumeName, VolumeToDb(value));
}

float AudioManager::GetAudioMixerVolume(std::string_view volumeName) const {
    float db = 0.0f;
    const engine::AudioMixer* mixer = audioMixer.Get();
    // A missing mixer and an unreadable parameter share one path: both are logged and read as full
    // volume.
    if (mixer == nullptr || !mixer->GetFloat(volumeName, db)) {
        engine::Log::Error(engine::Concat({"Cannot getFloat audio mixer group with name: ", volumeName}));
        return 1.0f;
    }
    return DbToVolume(db);
}

float AudioManager::GetVolume(VolumeType type) {
    const std::string_view name = VolumeTypeUtility::ToFloatFieldInAudioMixer(type);
    if (AudioManager* manager = Instance()) return manager->GetAudioMixerVolume(name);
    engine::Log::Error(engine::Concat({"Cannot getFloat audio mixer group with name: ", name}));
    return 1.0f;
}

void AudioManager::SetVolumeAndSave(VolumeType type, float volume) {
    if (AudioManager* manager = Instance())
        manager->SetAudioMixerVolume(VolumeTypeUtility::ToFloatFieldInAudioMixer(type), volume);
    // Saved even when there is no manager to apply it, so the choice is kept for the next time
    // saved volumes are loaded.
    AudioSettingDI::SetVolume(type, volume);
}

// ---- AutoLoadVolumeSaved ----

void AutoLoadVolumeSaved::OnStart() {
    AudioManager* manager = AudioManager::Instance();
    // The volumes are applied only in this start call, so the manager must already be the live
    // instance; otherwise the mixer keeps its current levels.
    if (manager == nullptr) return;
    for (const VolumeType type : {VolumeType::Music, VolumeType::SFX, VolumeType::UI})
        manager->SetAudioMixerVolume(VolumeTypeUtility::ToFloatFieldInAudioMixer(type),
                                     AudioSettingDI::GetVolume(type));
}

}  // namespace Nimbo::AudioSystem
