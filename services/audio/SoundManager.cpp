#include "services/audio/SoundManager.h"

#include <optional>

#include "data/prefs/PrefData.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "framework/common/Seam.h"
#include "runtime/Json.h"
#include "services/audio/SoundOutput.h"

namespace {

// Registers the clips listed in the clip asset ({"<path>": <seconds>, ...}) that are not registered yet.
void RegisterClips() {
    const engine::Ref<engine::TextAsset> list = engine::Resources::LoadText(SoundManager::kClipList);
    if (list == nullptr) {
        engine::Log::Error(
            engine::Concat({"SoundManager: no clip list at \"", SoundManager::kClipList, "\""}));
        return;
    }
    std::string error;
    const std::optional<runtime::Json> clips = runtime::Json::Parse(list->Text(), &error);
    if (!clips || !clips->IsObject()) {
        engine::Log::Error(engine::Concat({"SoundManager: the clip list is not a JSON object: ", error}));
        return;
    }
    for (size_t i = 0; i < clips->Keys().size(); ++i) {
        const std::string& path = clips->Keys()[i];
        const std::optional<float> seconds = clips->Items()[i].TryFloat();
        if (!seconds || *seconds < 0.0f) {
            engine::Log::Error(
                engine::Concat({"SoundManager: clip \"", path, "\" needs a length in seconds"}));
            continue;
        }
        if (engine::Resources::Load<engine::AudioClip>(path) == nullptr)
            engine::AudioClip::Register(path, *seconds);
    }
}

}  // namespace

void SoundManager::OnAwake() {
    RegisterClips();
    engine::Ref<engine::AudioSource> source = Owner().AddComponent<engine::AudioSource>();
    if (engine::AudioSource* s = source.Get()) s->SetPlayOnAwake(false);
    sfx_ = source;
    drop_ = engine::Resources::Load<engine::AudioClip>(kDropClip);
    merge_ = engine::Resources::Load<engine::AudioClip>(kMergeClip);
    claimCoin_ = engine::Resources::Load<engine::AudioClip>(kClaimCoinClip);
    tap_ = engine::Resources::Load<engine::AudioClip>(kTapClip);
    purchase_ = engine::Resources::Load<engine::AudioClip>(kPurchaseClip);
    tingting_ = engine::Resources::Load<engine::AudioClip>(kTingtingClip);
}

void SoundManager::Play(const engine::Ref<engine::AudioClip>& clip, const char* name) {
    if (!PrefData::Sound()) return;
    if (engine::AudioSource* source = sfx_.Get())
        Nimbo::Seam<SoundOutput>::Get().PlayOneShot(*source, clip, name);
}

void SoundManager::PlayDropBallSound() {
    Play(drop_, "drop");
}

void SoundManager::PlayMergeSound() {
    Play(merge_, "merge");
}

void SoundManager::PlayClaimCoin() {
    Play(claimCoin_, "coin");
}

void SoundManager::PlayClickButton() {
    Play(tap_, "tap");
}

void SoundManager::PlayPurchaseSound() {
    Play(purchase_, "purchase");
}

void SoundManager::PlaySoundTingting() {
    Play(tingting_, "tingting");
}

void SoundManager::PlayOneShot(const engine::Ref<engine::AudioClip>& clip) {
    if (clip == nullptr) return;
    Play(clip, "clip");
}

void SoundManager::PlayVibrate() {
    if (PrefData::Vibration()) Nimbo::Seam<SoundOutput>::Get().Vibrate();
}
