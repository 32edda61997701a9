// Audio: playback clocks (pitch, pause, loops, app pause), one-shots, the play record and the mixer.
#include "engine/App.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// The tests count the play record from zero, so what a test starts itself is what it must find
// there. Expected times rest on a frame of 0.02 s: a clip of 1 s at pitch 1 lasts 50 steps.
class AudioTest : public EngineTest {
protected:
    // The base class sets the engine up first; recording is turned on after that, on the audio
    // system the test will use.
    void SetUp() override {
        EngineTest::SetUp();
        AudioSystem::Get().SetRecording(true);
    }
    // Play on awake goes off before the clip is set, so the source stays silent until a test calls
    // Play or turns the flag on again.
    Ref<AudioPlayer> Source(float clipSeconds, const char* name = "player") {
        Ref<AudioPlayer> s = SceneObject::Create(name)->AddComponent<AudioPlayer>();
        s->SetPlayOnAwake(false);
        s->SetClip(AudioClip::Create("clip", clipSeconds));
        return s;
    }
    // Steps until the source stops playing; the frame it stopped in, or 0.
    int FramesUntilSilent(const Ref<AudioPlayer>& s, int limit = 1000) {
        // Frames count from 1 and the check follows the step, so a source already silent on entry
        // returns 1. A result of 0 means the limit ran out while it was still playing.
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            if (!s->IsPlaying()) return frame;
        }
        return 0;
    }
};

struct PitchCase {
    float pitch;
    float timeScale;
    // Clip length divided by the clip time played in a frame: 1 s / (2.0 * 0.02 s) = 25 at pitch
    // 2. The time scale has no part in it.
    int expectedFrames;
};

class ClipEndTest : public AudioTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(ClipEndTest, AClipEndsWhenItsLengthHasPassedScaledByPitch) {
    const PitchCase& c = GetParam();
    Time::SetScale(c.timeScale);
    Ref<AudioPlayer> s = Source(1.0f);
    s->SetPitch(c.pitch);
    s->Play();
    EXPECT_EQ(FramesUntilSilent(s), c.expectedFrames);
    EXPECT_EQ(s->Time(), 0.0f) << "an ended clip stands at 0";
}

INSTANTIATE_TEST_SUITE_P(Pitches, ClipEndTest,
                         ::testing::Values(PitchCase{1.0f, 1.0f, 50}, PitchCase{2.0f, 1.0f, 25},
                                           PitchCase{0.5f, 1.0f, 100},
                                           PitchCase{1.0f, 0.0f, 50}));  // audio ignores the time scale

TEST_F(AudioTest, PausedSourcesAndAPausedListenerDoNotAdvance) {
    Ref<AudioPlayer> s = Source(1.0f);
    s->Play();
    Step(10);
    s->Pause();
    EXPECT_FALSE(s->IsPlaying());
    // 100 frames are 2 s, twice the clip's length, so a clock that kept running while paused could
    // not still read 10 * 0.02 = 0.2 s.
    Step(100);
    EXPECT_NEAR(s->Time(), 0.2f, 1e-5f);
    s->Play();  // resumes where it paused
    EXPECT_TRUE(s->IsPlaying());
    Step(5);
    EXPECT_NEAR(s->Time(), 0.3f, 1e-5f);

    AudioListener::SetPaused(true);
    Step(100);
    EXPECT_NEAR(s->Time(), 0.3f, 1e-5f);
    EXPECT_TRUE(s->IsPlaying()) << "held by the listener, still playing";
    AudioListener::SetPaused(false);
    // 0.3 s were played before the listener's pause, which leaves 0.7 s, or 35 frames.
    EXPECT_EQ(FramesUntilSilent(s), 35);
}

TEST_F(AudioTest, LoopsWrapAndDelaysCountFirst) {
    Ref<AudioPlayer> s = Source(0.5f);
    s->SetLoop(true);
    s->Play();
    Step(30);  // 0.6 s
    EXPECT_TRUE(s->IsPlaying());
    // 30 frames make 0.6 s; one wrap of the 0.5 s clip leaves 0.1 s.
    EXPECT_NEAR(s->Time(), 0.1f, 1e-5f);

    Ref<AudioPlayer> d = Source(0.2f, "delayed");
    d->PlayDelayed(0.1f);
    EXPECT_TRUE(d->IsPlaying());
    // The delay of 0.1 s takes 5 frames and the clip of 0.2 s another 10. The source counts as
    // playing during the delay too, or the helper would return 1.
    EXPECT_EQ(FramesUntilSilent(d), 15);
}

struct AppPauseCase {
    bool pausesWithApp;
    bool expectPlaying;
};

class AppPauseTest : public AudioTest, public ::testing::WithParamInterface<AppPauseCase> {};

TEST_P(AppPauseTest, TimeInTheBackgroundCountsOnlyWhenTheListenerKeepsPlaying) {
    AudioListener::SetPausesOnAppPause(GetParam().pausesWithApp);
    Ref<AudioPlayer> s = Source(1.0f);
    s->Play();
    Step(10);
    App::Pause(true);
    // The 30 s pass while the app is paused. If they count, they outrun the 0.8 s left of the clip
    // and it has ended by the next step.
    E().AdvanceRealTime(30.0);
    App::Pause(false);
    Step();
    EXPECT_EQ(s->IsPlaying(), GetParam().expectPlaying);
    if (GetParam().expectPlaying) {
        // 10 frames before the pause and 1 after it make 0.22 s; the time in the background added
        // nothing.
        EXPECT_NEAR(s->Time(), 0.22f, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, AppPauseTest,
                         ::testing::Values(AppPauseCase{true, true}, AppPauseCase{false, false}));

TEST_F(AudioTest, NothingIsRecordedUntilRecordingIsOn) {
    AudioSystem::Get().SetRecording(false);
    Ref<AudioPlayer> s = Source(0.5f);
    s->Play();
    s->PlayOneShot(AudioClip::Create("pop", 0.1f));
    EXPECT_TRUE(AudioSystem::Get().Records().empty());
    AudioSystem::Get().SetRecording(true);
    s->PlayOneShot(AudioClip::Create("pop", 0.1f));
    // Sounds started while recording was off are not added later, so the second one-shot stands
    // alone.
    EXPECT_EQ(AudioSystem::Get().Records().size(), 1u);
}

TEST_F(AudioTest, OneShotsOverlapAndEndOnTheirOwn) {
    Ref<AudioPlayer> s = Source(1.0f);
    Ref<AudioClip> pop = AudioClip::Create("pop", 0.1f);
    s->SetVolume(0.8f);
    s->PlayOneShot(pop, 0.5f);
    s->PlayOneShot(pop);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(s->Time(), 0.0f) << "one-shots leave the clip's time alone";
    // Both pops started in the same frame and last 0.1 s, so they end together after 5 frames. The
    // source's own clip was never started.
    EXPECT_EQ(FramesUntilSilent(s), 5);

    s->Play();
    s->PlayOneShot(pop);
    s->Stop();
    EXPECT_FALSE(s->IsPlaying()) << "Stop ends every voice";

    LogCapture log;
    // A null clip warns and leaves no record, which the count of four below depends on.
    s->PlayOneShot(nullptr);
    EXPECT_TRUE(log.ContainsSubstring(LogKind::Warning, "PlayOneShot was called with a null clip"));

    const auto& records = AudioSystem::Get().Records();
    // In order: two pops, the clip, then the pop stopped with it. Stop does not take records away.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].clip, "pop");
    EXPECT_TRUE(records[0].oneShot);
    // The source's volume times the one-shot's own: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(records[0].volume, 0.4f);
    EXPECT_EQ(records[2].clip, "clip");
    EXPECT_FALSE(records[2].oneShot);
    EXPECT_EQ(records[2].source, "player");
    // The five steps taken by FramesUntilSilent came before this Play.
    EXPECT_EQ(records[2].frame, 5);
}

TEST_F(AudioTest, DisabledSourcesCannotPlayAndStopWhenDisabled) {
    LogCapture log;
    Ref<AudioPlayer> s = Source(1.0f);
    s->SetEnabled(false);
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(log.ContainsSubstring(LogKind::Warning, "cannot play on a disabled audio source"));

    // The flag is set while the source is still disabled, so it is the enabling that starts the
    // clip.
    s->SetPlayOnAwake(true);
    s->SetEnabled(true);
    EXPECT_TRUE(s->IsPlaying()) << "play on awake, each time it becomes enabled";
    s->Owner().SetActive(false);
    EXPECT_FALSE(s->IsPlaying());

    Ref<AudioPlayer> silent = Source(1.0f, "silent");
    silent->SetClip(Resources::Load<AudioClip>("sound_missing"));
    silent->Play();
    EXPECT_FALSE(silent->IsPlaying()) << "a clip that did not load plays silence";
    // The one record is the start on enabling. Neither the refused Play nor the clip that did not
    // load left one.
    EXPECT_EQ(AudioSystem::Get().Records().size(), 1u);
}

TEST_F(AudioTest, MixerExposedParametersAndGroupGains) {
    Ref<AudioMixer> mixer = DataAsset::Create<AudioMixer>("Mixer");
    mixer->AddGroup("Music");
    mixer->AddGroup("SFX");
    mixer->AddGroup("Coins", "SFX", -6.0f);
    // A group is named here by its bare name and on the next line by its full path; both forms are
    // accepted.
    mixer->ExposeGroupVolume("Music", "Music");
    mixer->ExposeGroupVolume("SFX", "Master/SFX");
    mixer->ExposeParameter("Reverb", 0.25f);

    // Starts away from 0 so that the failed read is seen to write the value.
    float value = 7.0f;
    EXPECT_FALSE(mixer->GetFloat("UI", value)) << "not exposed";
    EXPECT_EQ(value, 0.0f) << "a failed read leaves 0";
    EXPECT_FALSE(mixer->SetFloat("UI", -10.0f));
    EXPECT_FALSE(mixer->ClearFloat("UI"));

    EXPECT_TRUE(mixer->SetFloat("SFX", -15.0f));
    EXPECT_TRUE(mixer->GetFloat("SFX", value));
    EXPECT_EQ(value, -15.0f);
    EXPECT_EQ(mixer->FindGroup("SFX")->VolumeDb(), -15.0f);
    EXPECT_TRUE(mixer->GetFloat("Reverb", value));
    EXPECT_EQ(value, 0.25f);

    Ref<AudioPlayer> s = Source(1.0f);
    s->SetOutputMixerGroup(mixer->FindGroup("Coins"));
    s->SetVolume(0.5f);
    EXPECT_EQ(mixer->FindGroup("Coins")->Path(), "Master/SFX/Coins");
    // Decibels add where gains multiply: SFX at -15 and Coins at -6 give -21 dB, then the source's
    // own 0.5 applies.
    EXPECT_NEAR(s->EffectiveVolume(), 0.5f * AudioMixer::DbToLinear(-21.0f), 1e-6f)
        << "gains multiply up the tree";
    AudioListener::SetVolume(0.5f);
    // The listener's volume is one more factor: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(s->EffectiveVolume(), 0.25f * AudioMixer::DbToLinear(-21.0f), 1e-6f);
    s->SetMute(true);
    EXPECT_EQ(s->EffectiveVolume(), 0.0f);

    EXPECT_TRUE(mixer->SetFloat("Music", -80.0f));
    // Exactly 0, where the usual formula would still give 0.0001.
    EXPECT_EQ(mixer->FindGroup("Music")->Gain(), 0.0f) << "-80 dB is silence";
    EXPECT_TRUE(mixer->ClearFloat("SFX"));
    EXPECT_EQ(mixer->FindGroup("SFX")->VolumeDb(), 0.0f);
    // The group at the path itself and Coins below it.
    EXPECT_EQ(mixer->FindMatchingGroups("Master/SFX").size(), 2u);

    s->Play();
    // The source is still muted here, yet its start is recorded, with the group's full path.
    EXPECT_EQ(AudioSystem::Get().Records().back().group, "Master/SFX/Coins");
}

}  // namespace
}  // namespace engine::test
