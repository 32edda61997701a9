#pragma once
// ManagerAudio: the block-puzzle mode's own sound player. Effect sounds play by name (the name is the
// clip's resource path, "clear_1") from a small pool of audio sources on the board controller's object;
// the mode's sound and music switches and volumes live in the preference store ("SOUND_ON_OFF",
// "MUSIC_ON_OFF", "SOUND_VOLUME", "MUSIC_VOLUME"). The music heard in the mode is the game's shared music:
// this player's own music source is never started by the mode, so PauseBgm and ResumeBgm change nothing
// unless PlayMusic ran.
//
// A clip that does not load plays silence: its name is remembered as missing, so it is not looked up
// again. Sources return to the pool once they stop playing (checked once a frame); at most MaxCount idle
// sources are kept, a further one is destroyed. The mode's clips are listed with the game's others
// ("Database/Sound Clips", services/audio/AudioManager.h) and registered at InitData. Main thread only.
#include <functional>
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/audio/AudioPlayer.h"

namespace BreakMode::Manager {

class ManagerAudio {
public:
    ManagerAudio() = delete;

    static constexpr int MaxCount = 7;

    // Fresh pools and clip map; the stored switches and volumes (the first run stores "on", "on", 1, 1);
    // `host` carries the new sources and the routines that return them.
    static void InitData(engine::SceneObject& host);

    // Plays `name` once at `volume`, or at the sound volume when `volume` is 0 or less. Nothing while the
    // sound switch is off.
    static void PlaySound(std::string_view name, float volume = 0.0f);

    static void SetSoundOn(bool isInit);
    static void SetSoundOff();
    static bool GetSoundEnabled();
    static void SetMusicOn(bool isInit);
    static void SetMusicOff();
    static bool GetMusicEnabled();
    static void SetMusicVolume(float volume);
    static void SetSoundVolume(float volume);
    static float GetSoundVolume();
    static float GetMusicVolume();
    static void PauseBgm();
    static void ResumeBgm();
    // The mode's own looping music (nothing in the mode starts it).
    static void PlayMusic(std::string_view path, float volume = 0.0f);
    // Loads `name` into the clip map; false when it does not load.
    static bool LoadSoundRes(std::string_view name);

    // The pool: an idle source (or a new one on the host), now playing; and a source given back.
    static engine::Ref<engine::AudioPlayer> UnusedToUsed();
    static void UsedToUnused(const engine::Ref<engine::AudioPlayer>& source);
    // Sets the attribution mark of the first sound switch ("AF" setting_sound), once.
    static void sendAudioClickAF();

    static int IdleCount();
    static int PlayingCount();
};

}  // namespace BreakMode::Manager
