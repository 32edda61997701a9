/*
 * Turns game events into sounds and haptic pulses. OnAwake builds the three players and resolves
 * each role of a JSON table to a clip once; after that the effect methods pick a player, a clip
 * and a name and pass them to the private Play, which applies the "sound" preference. Music, the
 * wheel's stop and the pulse bypass Play and call the SoundOutput seam directly, under rules of
 * their own.
 */
#include "services/audio/SoundManager.h"

#include <optional>
#include <string>

#include "data/prefs/PrefData.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "framework/common/Seam.h"
#include "runtime/Json.h"
#include "services/audio/AudioManager.h"
#include "services/audio/SoundOutput.h"

namespace {

// The clip of each role, from the designer asset {"sfxTap": "<clip path>", ...}; null (logged) when the
// role or its clip is missing.
class ClipRoles {
public:
    // Each failure is logged and leaves the table as it was constructed, so a bad asset does not
    // stop the facade from being created.
    ClipRoles() {
        const engine::Ref<engine::TextAsset> asset = engine::Resources::LoadText(SoundManager::kClipRoles);
        if (asset == nullptr) {
            engine::Log::Error(
                engine::Concat({"SoundManager: no clip roles at \"", SoundManager::kClipRoles, "\""}));
            return;
        }
        std::string error;
        std::optional<runtime::Json> json = runtime::Json::Parse(asset->Text(), &error);
        // Valid JSON of another kind, such as an array, is refused too, because Clip looks paths
        // up by key.
        if (!json || !json->IsObject()) {
            engine::Log::Error(
                engine::Concat({"SoundManager: the clip roles are not a JSON object: ", error}));
            return;
        }
        roles_ = std::move(*json);
    }
    // Logs the two failures apart: a role that is absent or not a string, and a path that loads no
    // clip. Either way the caller gets null, which the default SoundOutput ignores.
    engine::Ref<engine::AudioClip> Clip(std::string_view role) const {
        const runtime::Json* path = roles_.Find(role);
        if (path == nullptr || !path->IsString()) {
            engine::Log::Error(engine::Concat({"SoundManager: no clip for \"", role, "\""}));
            return nullptr;
        }
        engine::Ref<engine::AudioClip> clip = engine::Resources::Load<engine::AudioClip>(path->Text());
        if (clip == nullptr)
            engine::Log::Error(engine::Concat({"SoundManager: no clip \"", path->Text(), "\""}));
        return clip;
    }

private:
    runtime::Json roles_;
};

engine::Ref<engine::AudioPlayer> MakePlayer(engine::SceneObject& owner, const char* name) {
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create(name, &owner);
    engine::Ref<engine::AudioPlayer> source = object->AddComponent<engine::AudioPlayer>();
    // Keeps a new player silent until a sound is asked for.
    if (engine::AudioPlayer* s = source.Get()) s->SetPlayOnAwake(false);
    return source;
}

}  // namespace

void SoundManager::OnAwake() {
    Nimbo::AudioSystem::AudioClips::RegisterListed();
    // The table lives only for this method. Clips are kept in the fields, so a missing one is
    // logged here once and not at each play.
    const ClipRoles roles;
    sfx = MakePlayer(Owner(), "sfx");
    audioSourceTingting = MakePlayer(Owner(), "tingting");
    music = MakePlayer(Owner(), "music");
    // The music gets its clip and loop flag here but is not started; ChangeMusicStatus does that.
    if (engine::AudioPlayer* player = music.Get()) {
        player->SetClip(roles.Clip("music"));
        player->SetLoop(true);
    }
    sfxTap = roles.Clip("sfxTap");
    sfxTingting = roles.Clip("sfxTingting");
    ballMerge = roles.Clip("ballMerge");
    purchase = roles.Clip("purchase");
    bigBallPopup = roles.Clip("bigBallPopup");
    claimCoin = roles.Clip("claimCoin");
    lose = roles.Clip("lose");
    dropball = roles.Clip("dropball");
    luckyWheel = roles.Clip("luckyWheel");
}

void SoundManager::Play(const engine::Ref<engine::AudioPlayer>& player,
                        const engine::Ref<engine::AudioClip>& clip, std::string_view name) {
    // The preference is read at each call, so turning it off blocks the next effect but does not
    // cut one already playing.
    if (!PrefData::Sound()) return;
    if (engine::AudioPlayer* source = player.Get()) Nimbo::Seam<SoundOutput>::Get().Play(*source, clip, name);
}

void SoundManager::PlaySfx(const engine::Ref<engine::AudioClip>& clip) {
    // The null test guards the Name() call; a null clip still goes on to Play, with an empty name.
    // The name is a view, so an output that wants to keep it after the call should copy it.
    Play(sfx, clip, clip != nullptr ? std::string_view(clip->Name()) : std::string_view());
}

void SoundManager::PlayTingting(const engine::Ref<engine::AudioClip>& clip) {
    Play(audioSourceTingting, clip, clip != nullptr ? std::string_view(clip->Name()) : std::string_view());
}

void SoundManager::PlayOneShot(const engine::Ref<engine::AudioClip>& clip) {
    // Unlike PlaySfx, a null clip stops here and the output is not called at all.
    if (clip != nullptr) Play(sfx, clip, "clip");
}

void SoundManager::PlayClickButton() {
    Play(sfx, sfxTap, "tap");
}

void SoundManager::PlayClickScrew() {
    // Same clip and name as PlayClickButton, so an output cannot tell the two apart.
    Play(sfx, sfxTap, "tap");
}

void SoundManager::PlayMergeSound() {
    Play(sfx, ballMerge, "merge");
}

void SoundManager::PlayDropBallSound() {
    Play(sfx, dropball, "drop");
}

void SoundManager::PlayClaimCoin() {
    Play(audioSourceTingting, claimCoin, "coin");
}

void SoundManager::PlayPurchaseSound() {
    Play(audioSourceTingting, purchase, "purchase");
}

void SoundManager::PlayOpenBigBallPopupSound() {
    Play(audioSourceTingting, bigBallPopup, "big_ball_popup");
}

void SoundManager::PlayLoseSound() {
    Play(audioSourceTingting, lose, "lose");
}

void SoundManager::PlaySoundTingting() {
    Play(audioSourceTingting, sfxTingting, "tingting");
}

void SoundManager::PlayLuckyWheelSound() {
    Play(audioSourceTingting, luckyWheel, "lucky_wheel");
}

void SoundManager::StopLuckyWheelSound() {
    // No preference check, so a wheel sound started before "sound" was turned off can still be
    // stopped. The stop acts on the player, not the clip: if a coin chime has replaced the wheel
    // sound, the chime is what ends.
    if (engine::AudioPlayer* source = audioSourceTingting.Get())
        Nimbo::Seam<SoundOutput>::Get().Stop(*source, "lucky_wheel");
}

void SoundManager::PlayVibrate() {
    if (PrefData::Vibration()) Nimbo::Seam<SoundOutput>::Get().Vibrate();
}

// Reads the saved preference, so call it after storing a change.
void SoundManager::ChangeMusicStatus() {
    engine::AudioPlayer* source = music.Get();
    if (source == nullptr) return;
    if (PrefData::Music()) {
        // Play is bypassed because it would tie the music to "sound". Passing the player's own
        // clip leaves the clip unchanged, which lets paused music resume where it was.
        Nimbo::Seam<SoundOutput>::Get().Play(*source, source->Clip(), "music");
    } else {
        Nimbo::Seam<SoundOutput>::Get().Pause(*source, "music");
    }
}
