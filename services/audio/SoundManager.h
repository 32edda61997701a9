#pragma once
// SoundManager: the merge game's sound facade, created on first use and kept across scene loads. Three
// players: `sfx` (short effects), `audioSourceTingting` (chimes: coins, purchases, popups, the wheel) and
// `music` (the looping music); a new sound on a player cuts the one it was playing. Each effect plays
// only while the preference "sound" is on, the music only while "music" is on, the haptic pulse only while
// "vibration" is on. The clips are designer data ("Database/Sound Manager": clip paths by role; their
// lengths in "Database/Sound Clips"). Sounds and pulses go through the run's SoundOutput (SoundOutput.h).
// Main thread only.
#include <string_view>

#include "engine/Ref.h"
#include "framework/qv/SingletonFree.h"

namespace engine {
class AudioClip;
class AudioPlayer;
}  // namespace engine

class SoundManager final : public Qv::SingletonFreeAlive<SoundManager> {
public:
    static constexpr std::string_view kClipRoles = "Database/Sound Manager";

    static bool HasInstance() { return Initialized(); }

    void PlaySfx(const engine::Ref<engine::AudioClip>& clip);
    void PlayTingting(const engine::Ref<engine::AudioClip>& clip);
    void PlayClickButton();
    void PlayClickScrew();
    void PlayMergeSound();
    void PlayDropBallSound();
    void PlayClaimCoin();
    void PlayPurchaseSound();
    void PlayOpenBigBallPopupSound();
    void PlayLoseSound();
    void PlaySoundTingting();
    void PlayLuckyWheelSound();
    // Stops the chime player whatever the "sound" setting.
    void StopLuckyWheelSound();
    // One selection pulse when "vibration" is on.
    void PlayVibrate();
    // Plays the music player when "music" is on, otherwise pauses it.
    void ChangeMusicStatus();
    // A clip of the caller's on the effects player ("clip"); a null clip plays nothing. The reward fly
    // effect's sounds use it.
    void PlayOneShot(const engine::Ref<engine::AudioClip>& clip);

    // Players and clips (scene settings of the facade's object).
    engine::Ref<engine::AudioPlayer> sfx;
    engine::Ref<engine::AudioPlayer> audioSourceTingting;
    engine::Ref<engine::AudioPlayer> music;
    engine::Ref<engine::AudioClip> sfxTap;
    engine::Ref<engine::AudioClip> sfxTingting;
    engine::Ref<engine::AudioClip> ballMerge;
    engine::Ref<engine::AudioClip> purchase;
    engine::Ref<engine::AudioClip> bigBallPopup;
    engine::Ref<engine::AudioClip> claimCoin;
    engine::Ref<engine::AudioClip> lose;
    engine::Ref<engine::AudioClip> dropball;
    engine::Ref<engine::AudioClip> luckyWheel;

protected:
    void OnAwake() override;

private:
    void Play(const engine::Ref<engine::AudioPlayer>& player, const engine::Ref<engine::AudioClip>& clip,
              std::string_view name);
};
