/*
 * Checks which clip each sound method puts on which player, how sounds on one player cut each
 * other off, and how the player's settings gate sound, music and vibration. The fixture places a
 * recording output behind SoundManager that notes each call and then plays it for real. Tests can
 * therefore compare both the names asked for and the state of the audio players afterwards.
 */
#include "services/audio/SoundManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/prefs/PrefData.h"
#include "engine/Scenes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "sdk/haptics/Haptics.h"
#include "tests/sdk/CallRecorder.h"
#include "tests/services/GameDataFixture.h"
#include "tests/services/Recorders.h"

namespace {

// Loads an empty scene, then installs the recording output before the first
// SoundManager::Instance() call. The sound pointer is not owned by the fixture.
class SoundManagerTest : public services::test::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        engine::Scenes::Register({"Main", 0, [](engine::Scene) {}});
        ASSERT_TRUE(engine::Scenes::Load("Main"));
        output = services::test::RecordingSound::Install();
        sound = SoundManager::Instance();
        ASSERT_NE(sound, nullptr);
    }
    std::shared_ptr<services::test::RecordingSound> output;
    SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, EachSoundPlaysItsClipOnItsPlayer) {
    // Each row names its player and clip by pointer to member, so that one loop can look them up
    // on the live SoundManager. Both click methods share the clip and name "tap".
    const struct {
        const char* name;
        std::function<void(SoundManager&)> play;
        engine::Ref<engine::AudioPlayer> SoundManager::*player;
        engine::Ref<engine::AudioClip> SoundManager::*clip;
    } cases[] = {
        {"tap", &SoundManager::PlayClickButton, &SoundManager::sfx, &SoundManager::sfxTap},
        {"tap", &SoundManager::PlayClickScrew, &SoundManager::sfx, &SoundManager::sfxTap},
        {"merge", &SoundManager::PlayMergeSound, &SoundManager::sfx, &SoundManager::ballMerge},
        {"drop", &SoundManager::PlayDropBallSound, &SoundManager::sfx, &SoundManager::dropball},
        {"coin", &SoundManager::PlayClaimCoin, &SoundManager::audioSourceTingting, &SoundManager::claimCoin},
        {"purchase", &SoundManager::PlayPurchaseSound, &SoundManager::audioSourceTingting,
         &SoundManager::purchase},
        {"big_ball_popup", &SoundManager::PlayOpenBigBallPopupSound, &SoundManager::audioSourceTingting,
         &SoundManager::bigBallPopup},
        {"lose", &SoundManager::PlayLoseSound, &SoundManager::audioSourceTingting, &SoundManager::lose},
        {"tingting", &SoundManager::PlaySoundTingting, &SoundManager::audioSourceTingting,
         &SoundManager::sfxTingting},
        {"lucky_wheel", &SoundManager::PlayLuckyWheelSound, &SoundManager::audioSourceTingting,
         &SoundManager::luckyWheel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list grows with each sound, so it is emptied for the comparison to see this row's
        // sound alone.
        output->played.clear();
        c.play(*sound);
        ASSERT_NE(sound->*c.clip, nullptr) << "the designer data names a clip for every sound";
        EXPECT_EQ(output->played, std::vector<std::string>{c.name});
        const engine::AudioPlayer& player = *(sound->*c.player);
        EXPECT_EQ(player.Clip(), sound->*c.clip);
        EXPECT_TRUE(player.IsPlaying());
    }
}

TEST_F(SoundManagerTest, ANewSoundCutsTheOneItsPlayerWasPlaying) {
    sound->PlayDropBallSound();
    sound->PlayClaimCoin();
    // Lets the coin sound run for a moment. Without this step its time could still be 0, and the
    // check below would not tell a restart from a clip swapped in place.
    Step(1);
    sound->PlayPurchaseSound();
    EXPECT_EQ(sound->audioSourceTingting->Clip(), sound->purchase);
    EXPECT_EQ(sound->audioSourceTingting->Time(), 0.0f) << "from its start";
    EXPECT_EQ(sound->sfx->Clip(), sound->dropball) << "the other player goes on";
    // The player holds the purchase clip here, not the wheel's: the call stops the player whatever
    // it is playing.
    sound->StopLuckyWheelSound();
    EXPECT_FALSE(sound->audioSourceTingting->IsPlaying()) << "stopping the wheel cuts the chime player";
    EXPECT_TRUE(sound->sfx->IsPlaying());
}

TEST_F(SoundManagerTest, TheSettingsGateTheSoundsTheMusicAndThePulse) {
    sdk::test::CallRecorder calls;
    PrefData::SetSound(false);
    PrefData::SetVibration(false);
    sound->PlayClaimCoin();
    sound->PlayMergeSound();
    sound->PlayVibrate();
    EXPECT_TRUE(output->played.empty());
    EXPECT_EQ(output->pulses, 0);
    // Sound is off, so the wheel's clip is started on the player directly, past SoundManager and
    // its setting.
    sound->audioSourceTingting->SetClip(sound->luckyWheel);
    sound->audioSourceTingting->Play();
    sound->StopLuckyWheelSound();
    EXPECT_FALSE(sound->audioSourceTingting->IsPlaying()) << "stopping needs no setting";

    // Sound is still off here, so the pulse depends on the vibration setting alone.
    PrefData::SetVibration(true);
    sound->PlayVibrate();
    EXPECT_EQ(output->pulses, 1);
    EXPECT_EQ(sdk::haptics::Haptics::Get().PulseCount(), 1);
    // The whole list is compared, so the PlayVibrate() made while vibration was off must not have
    // reached the haptics SDK either.
    EXPECT_EQ(calls.Texts("haptics"),
              (std::vector<std::string>{
                  "Play(kind: \"Selection\", allowFallback: false, rumble: false, controller: -1)"}));

    PrefData::SetMusic(true);
    // Applies the stored music setting to the music player. The music starts although sound is
    // still off, so the two settings are independent.
    sound->ChangeMusicStatus();
    EXPECT_TRUE(sound->music->IsPlaying());
    EXPECT_TRUE(sound->music->Loop());
    // Moves the music away from its start, so that resuming and starting over give different times
    // below.
    Step(10);
    PrefData::SetMusic(false);
    sound->ChangeMusicStatus();
    EXPECT_TRUE(sound->music->IsPaused());
    // Taken while paused. A restart would bring the time back to 0 and fail the last check.
    const float at = sound->music->Time();
    PrefData::SetMusic(true);
    sound->ChangeMusicStatus();
    EXPECT_TRUE(sound->music->IsPlaying());
    EXPECT_EQ(sound->music->Time(), at) << "the music resumes where it was paused";
}

}  // namespace
