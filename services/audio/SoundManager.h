#pragma once
// SoundManager: the merge game's sound facade, created on first use and kept across scene loads. Each
// sound plays only while the preference "sound" is on, the haptic pulse only while "vibration" is on.
// Sounds play once on the short-effect source (clips by resource path, their lengths listed in the data
// asset "Database/Sound Clips") through the run's SoundOutput (SoundOutput.h: engine audio and
// vibration unless something else is installed). It carries the merge board's sounds. Main thread only.
#include <string_view>

#include "engine/Ref.h"
#include "framework/qv/SingletonFree.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class SoundManager final : public Qv::SingletonFreeAlive<SoundManager> {
public:
    static constexpr std::string_view kClipList = "Database/Sound Clips";
    static constexpr std::string_view kDropClip = "Sound/drop_ball";
    static constexpr std::string_view kMergeClip = "Sound/merge";
    static constexpr std::string_view kClaimCoinClip = "Sound/claim_coin";
    static constexpr std::string_view kTapClip = "Sound/tap";
    static constexpr std::string_view kPurchaseClip = "Sound/purchase";
    static constexpr std::string_view kTingtingClip = "Sound/coin_tingting";

    static bool HasInstance() { return Initialized(); }

    void PlayDropBallSound();
    void PlayMergeSound();
    void PlayClaimCoin();
    // The UI buttons' sounds (ButtonBase by its kind): the tap, and the purchase.
    void PlayClickButton();
    void PlayPurchaseSound();
    // The coin-arrival clip on the short-effect source, restarting it ("tingting").
    void PlaySoundTingting();
    // A designer-chosen clip once on the short-effect source (the reward fly effect's sounds); a null
    // clip plays nothing.
    void PlayOneShot(const engine::Ref<engine::AudioClip>& clip);
    // One short haptic pulse.
    void PlayVibrate();

protected:
    void OnAwake() override;

private:
    void Play(const engine::Ref<engine::AudioClip>& clip, const char* name);

    engine::Ref<engine::AudioSource> sfx_;
    engine::Ref<engine::AudioClip> drop_;
    engine::Ref<engine::AudioClip> merge_;
    engine::Ref<engine::AudioClip> claimCoin_;
    engine::Ref<engine::AudioClip> tap_;
    engine::Ref<engine::AudioClip> purchase_;
    engine::Ref<engine::AudioClip> tingting_;
};
