/*
 * Plays effect sounds and one looping music track through audio players attached to a host object,
 * with the switches and volumes held in one shared state. InitData has to run first, because it
 * supplies the host on which new players are made. A sound takes a player through UnusedToUsed,
 * and WaitPlayEnd hands it back through UsedToUnused; music takes one the same way but keeps it.
 * Setters write to memory and to the preference store in the same call.
 */
#include "modes/blocks/scene/ManagerAudio.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Waits.h"
#include "engine/audio/AudioClip.h"
#include "framework/common/RunScope.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/ManagerLocalData.h"
#include "services/audio/AudioManager.h"

namespace BreakMode::Manager {

namespace {

constexpr std::string_view kOn = "on";
constexpr std::string_view kOff = "off";

// Carries the routines that give finished sources back to the pool.
class AudioHost final : public engine::Component {};

// A player taken from the pool is listed in `used`, an idle one in `unused`; the current track is
// in `used` as well as in `music`. The switches are compared with "on" exactly, so a stored string
// of any other value counts as off.
struct AudioState {
    engine::Ref<engine::SceneObject> host;
    engine::Ref<AudioHost> routines;
    std::string musicEnabled{kOn};
    float musicVolume = 1.0f;
    std::string soundEnabled{kOn};
    float soundVolume = 1.0f;
    engine::Ref<engine::AudioPlayer> music;
    std::vector<engine::Ref<engine::AudioPlayer>> unused;
    std::vector<engine::Ref<engine::AudioPlayer>> used;
    // Null: the clip did not load (looked up once).
    std::map<std::string, engine::Ref<engine::AudioClip>, std::less<>> clips;
};

AudioState& State() {
    static Nimbo::PerRun<AudioState> state;
    return state.Get();
}

void Store(std::string_view key, std::string_view value) {
    ManagerLocalData::SetStringData(key, value);
    (void)ManagerLocalData::SaveData();
}

void Store(std::string_view key, float value) {
    ManagerLocalData::SetFloatData(key, value);
    (void)ManagerLocalData::SaveData();
}

engine::Ref<engine::AudioClip> Clip(std::string_view name) {
    AudioState& s = State();
    auto found = s.clips.find(name);
    if (found == s.clips.end())
        found = s.clips.emplace(std::string(name), engine::Resources::Load<engine::AudioClip>(name)).first;
    return found->second;
}

// Both parameters are taken by value because the routine outlives the call that started it. The
// null test is repeated each frame, so a player destroyed during the wait ends the loop instead of
// being asked whether it plays.
engine::Routine WaitPlayEnd(engine::Ref<engine::AudioPlayer> source, std::function<void()> action) {
    while (source != nullptr && source->IsPlaying()) co_yield nullptr;
    ManagerAudio::UsedToUnused(source);
    if (action) action();
}

}  // namespace

void ManagerAudio::InitData(engine::SceneObject& host) {
    AudioState& s = State();
    // The listed players sit on the host of the previous call, so none of them may be handed out
    // for the new one.
    s.unused.clear();
    s.used.clear();
    s.clips.clear();
    s.music = nullptr;
    Nimbo::AudioSystem::AudioClips::RegisterListed();
    // The music switch alone tells whether settings were stored before: the other branch writes
    // all four together, so its presence stands for the rest.
    if (ManagerLocalData::HaveData(ManagerLocalData::MUSIC_ON_OFF)) {
        s.musicEnabled = ManagerLocalData::GetStringData(ManagerLocalData::MUSIC_ON_OFF);
        s.musicVolume = ManagerLocalData::GetFloatData(ManagerLocalData::MUSIC_VOLUME);
        s.soundEnabled = ManagerLocalData::GetStringData(ManagerLocalData::SOUND_ON_OFF);
        s.soundVolume = ManagerLocalData::GetFloatData(ManagerLocalData::SOUND_VOLUME);
    } else {
        // Passing true keeps start-up from counting as a press of the switch. The host is not set
        // yet, but these setters do not need it, and with `music` null there is nothing to play.
        SetMusicOn(true);
        SetSoundOn(true);
        SetMusicVolume(s.musicVolume);
        SetSoundVolume(s.soundVolume);
    }
    s.host = engine::Ref<engine::SceneObject>(&host);
    AudioHost* routines = host.GetComponent<AudioHost>();
    s.routines = routines != nullptr ? engine::Ref<AudioHost>(routines) : host.AddComponent<AudioHost>();
}

void ManagerAudio::PlaySound(std::string_view name, float volume) {
    AudioState& s = State();
    if (s.soundEnabled != kOn) return;
    const engine::Ref<engine::AudioPlayer> source = UnusedToUsed();
    engine::AudioPlayer* player = source.Get();
    if (player == nullptr) return;
    player->SetClip(Clip(name));
    player->SetPlayOnAwake(false);
    player->SetLoop(false);
    player->SetVolume(volume > 0.0f ? volume : s.soundVolume);
    player->Play();
    // This routine is what moves the player from `used` back to `unused`. The empty action means
    // that nothing further runs at the end.
    if (AudioHost* routines = s.routines.Get()) (void)routines->StartRoutine(WaitPlayEnd(source, {}), "WaitPlayEnd");
}

void ManagerAudio::SetSoundOn(bool isInit) {
    State().soundEnabled = kOn;
    Store(ManagerLocalData::SOUND_ON_OFF, kOn);
    if (!isInit) sendAudioClickAF();
}

// Sounds already playing run to their end; only later PlaySound calls are held back.
void ManagerAudio::SetSoundOff() {
    State().soundEnabled = kOff;
    Store(ManagerLocalData::SOUND_ON_OFF, kOff);
    sendAudioClickAF();
}

bool ManagerAudio::GetSoundEnabled() {
    return State().soundEnabled == kOn;
}

void ManagerAudio::SetMusicOn(bool isInit) {
    AudioState& s = State();
    s.musicEnabled = kOn;
    Store(ManagerLocalData::MUSIC_ON_OFF, kOn);
    // Undoes both steps of SetMusicOff: unmuting alone would leave the track paused.
    if (engine::AudioPlayer* music = s.music.Get()) {
        music->SetMute(false);
        music->Play();
    }
    if (!isInit) sendAudioClickAF();
}

void ManagerAudio::SetMusicOff() {
    AudioState& s = State();
    s.musicEnabled = kOff;
    Store(ManagerLocalData::MUSIC_ON_OFF, kOff);
    if (engine::AudioPlayer* music = s.music.Get()) {
        music->SetMute(true);
        music->Pause();
    }
    sendAudioClickAF();
}

bool ManagerAudio::GetMusicEnabled() {
    return State().musicEnabled == kOn;
}

void ManagerAudio::SetMusicVolume(float volume) {
    AudioState& s = State();
    s.musicVolume = volume;
    if (engine::AudioPlayer* music = s.music.Get(); music != nullptr && music->IsPlaying()) music->SetVolume(volume);
    Store(ManagerLocalData::MUSIC_VOLUME, volume);
}

void ManagerAudio::SetSoundVolume(float volume) {
    State().soundVolume = volume;
    Store(ManagerLocalData::SOUND_VOLUME, volume);
}

float ManagerAudio::GetSoundVolume() {
    return State().soundVolume;
}

float ManagerAudio::GetMusicVolume() {
    return State().musicVolume;
}

void ManagerAudio::PauseBgm() {
    if (engine::AudioPlayer* music = State().music.Get(); music != nullptr && music->IsPlaying()) music->Pause();
}

// The music switch is not consulted here. A track muted by SetMusicOff stays muted, since
// SetMusicOn is what lifts the mute.
void ManagerAudio::ResumeBgm() {
    if (engine::AudioPlayer* music = State().music.Get(); music != nullptr && !music->IsPlaying()) music->Play();
}

void ManagerAudio::PlayMusic(std::string_view path, float volume) {
    AudioState& s = State();
    // No WaitPlayEnd is started for this player, so it stays in `used` and is not handed to an
    // effect sound.
    s.music = UnusedToUsed();
    engine::AudioPlayer* music = s.music.Get();
    if (music == nullptr) return;
    music->SetClip(engine::Resources::Load<engine::AudioClip>(path));
    music->SetPlayOnAwake(false);
    music->SetLoop(true);
    music->SetVolume(volume > 0.0f ? volume : s.musicVolume);
    music->Play();
    // With music off the track is still loaded and started, then muted and paused, so that
    // SetMusicOn has a player to resume.
    if (s.musicEnabled != kOn) {
        music->SetMute(true);
        music->Pause();
    }
}

bool ManagerAudio::LoadSoundRes(std::string_view name) {
    const engine::Ref<engine::AudioClip> clip = engine::Resources::Load<engine::AudioClip>(name);
    if (clip == nullptr) return false;
    State().clips.try_emplace(std::string(name), clip);
    return true;
}

engine::Ref<engine::AudioPlayer> ManagerAudio::UnusedToUsed() {
    AudioState& s = State();
    engine::Ref<engine::AudioPlayer> source;
    // Entries whose player has been destroyed read as null and are dropped until a live one turns
    // up or the list is empty.
    while (!s.unused.empty() && source == nullptr) {
        source = s.unused.front();
        s.unused.erase(s.unused.begin());
    }
    if (source == nullptr) {
        engine::SceneObject* host = s.host.Get();
        if (host == nullptr) return {};
        source = host->AddComponent<engine::AudioPlayer>();
    }
    s.used.push_back(source);
    return source;
}

void ManagerAudio::UsedToUnused(const engine::Ref<engine::AudioPlayer>& source) {
    if (source == nullptr) return;
    AudioState& s = State();
    std::erase(s.used, source);
    // A player given back twice must be listed once, or two sounds could draw the same player.
    if (std::find(s.unused.begin(), s.unused.end(), source) != s.unused.end()) return;
    // With 6 idle players this one becomes the seventh; with 7 it is destroyed. The number playing
    // at once is not limited by this.
    if (static_cast<int>(s.unused.size()) < MaxCount) {
        s.unused.push_back(source);
    } else {
        engine::Destroy(source);
    }
}

void ManagerAudio::sendAudioClickAF() {
    AFData& af = Models::BreakModeConstant::Get().AFData;
    if (af.setting_sound) return;
    af.setting_sound = true;
    ManagerLocalData::SetTableData(ManagerLocalData::AF, af);
}

int ManagerAudio::IdleCount() {
    return static_cast<int>(State().unused.size());
}

int ManagerAudio::PlayingCount() {
    return static_cast<int>(State().used.size());
}

}  // namespace BreakMode::Manager
