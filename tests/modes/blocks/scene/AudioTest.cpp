// The mode's sound player: first-run switches, the pool of sources, a missing clip, the switch and the
// volumes.
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/ManagerLocalData.h"
#include "modes/blocks/scene/ManagerAudio.h"
#include "tests/modes/blocks/BlocksFixture.h"

namespace BreakMode::test {
namespace {

using Manager::ManagerAudio;
using Manager::ManagerLocalData;

// Plays sounds through the static ManagerAudio on a host object in an otherwise empty scene.
// ManagerAudio adds its sources to the host as AudioPlayer components, so counting those
// components shows how the pool grows and shrinks, while the audio system's records show what was
// really played and how loud. InitData has to come first in each test: it reads the stored
// switches and ties the sources to the host. Sounds end only as Step moves time on.
class AudioTest : public BlocksTest {
protected:
    void SetUp() override {
        BlocksTest::SetUp();
        // The base SetUp has already run, so the engine is reset once more to start with this
        // resource folder, from which the clips are loaded.
        config_.resourcesRoot = NIMBO_TEST_RESOURCES_DIR;
        ResetEngine();
        engine::Scenes::Register({"Audio", -1, [](engine::Scene) {}});
        ASSERT_TRUE(engine::Scenes::Load("Audio"));
        Step();
        host_ = engine::SceneObject::Create("GamePlayDialog");
        engine::AudioSystem::Get().SetRecording(true);
    }
    // Counts playing and idle sources alike, since an idle source stays on the host as a
    // component.
    static int Sources(const engine::SceneObject& host) {
        return static_cast<int>(host.GetComponents<engine::AudioPlayer>().size());
    }
    engine::Ref<engine::SceneObject> host_;
};

TEST_F(AudioTest, TheFirstRunStoresBothSwitchesOnAndFullVolumesWithoutAMilestone) {
    ManagerAudio::InitData(*host_);
    EXPECT_EQ(ManagerLocalData::GetStringData(ManagerLocalData::MUSIC_ON_OFF), "on");
    EXPECT_EQ(ManagerLocalData::GetStringData(ManagerLocalData::SOUND_ON_OFF), "on");
    EXPECT_FLOAT_EQ(ManagerLocalData::GetFloatData(ManagerLocalData::MUSIC_VOLUME), 1.0f);
    EXPECT_FLOAT_EQ(ManagerLocalData::GetFloatData(ManagerLocalData::SOUND_VOLUME), 1.0f);
    // Storing the default "on" must not count as the player touching the switch, so the milestone
    // stays unset until SetSoundOff.
    EXPECT_FALSE(Models::BreakModeConstant::Get().AFData.setting_sound);
    // A stored choice is read back at the next start; a switch by hand records the milestone once.
    ManagerAudio::SetSoundOff();
    EXPECT_TRUE(Models::BreakModeConstant::Get().AFData.setting_sound);
    ManagerAudio::InitData(*host_);
    // The second InitData finds stored switches and must not put the defaults back. Only the sound
    // is off, which shows that the two switches are stored apart.
    EXPECT_FALSE(ManagerAudio::GetSoundEnabled());
    EXPECT_TRUE(ManagerAudio::GetMusicEnabled());
}

TEST_F(AudioTest, SoundsEndingTogetherLeaveSevenIdleSources) {
    ManagerAudio::InitData(*host_);
    // Eight is one more than the idle pool keeps. The limit is on idle sources, not on sounds
    // playing at once, so all eight get a source.
    for (int i = 0; i < 8; ++i) ManagerAudio::PlaySound("blockUp");
    EXPECT_EQ(ManagerAudio::PlayingCount(), 8);
    EXPECT_EQ(Sources(*host_), 8);
    Step(30, 0.02);  // "blockUp" lasts 0.25 s
    EXPECT_EQ(ManagerAudio::PlayingCount(), 0);
    EXPECT_EQ(ManagerAudio::IdleCount(), ManagerAudio::MaxCount);
    EXPECT_EQ(Sources(*host_), ManagerAudio::MaxCount) << "the eighth source is destroyed";
    // Idle sources serve the next sounds.
    ManagerAudio::PlaySound("clear_1");
    EXPECT_EQ(Sources(*host_), ManagerAudio::MaxCount);
}

TEST_F(AudioTest, VolumesSwitchesAndMissingClips) {
    ManagerAudio::InitData(*host_);
    ManagerAudio::SetSoundVolume(0.8f);
    // 0.8 is the general sound volume. The 0.3 given here replaces it and is not multiplied with
    // it, which would give 0.24; a volume of 0 stands for "none given", so the next call plays at
    // 0.8.
    ManagerAudio::PlaySound("ok", 0.3f);
    ManagerAudio::PlaySound("ok", 0.0f);
    const std::vector<engine::AudioPlayRecord>& played = engine::AudioSystem::Get().Records();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_FLOAT_EQ(played[0].volume, 0.3f);
    EXPECT_FLOAT_EQ(played[1].volume, 0.8f) << "no volume: the sound volume";
    // A clip that does not exist plays silence, and is not looked for again.
    ManagerAudio::PlaySound("no such clip");
    ManagerAudio::PlaySound("no such clip");
    EXPECT_EQ(played.size(), 2u);
    // 30 frames of 0.02 s are 0.6 s, enough for the two "ok" sounds to end.
    Step(30, 0.02);
    EXPECT_EQ(ManagerAudio::PlayingCount(), 0) << "the silent sources came back at once, the others at their end";
    // The switch off: no source is taken.
    ManagerAudio::SetSoundOff();
    // Taken just before the call, so the check below shows that a sound refused by the switch adds
    // no source, not even an idle one.
    const int sources = Sources(*host_);
    ManagerAudio::PlaySound("clear_1");
    EXPECT_EQ(ManagerAudio::PlayingCount(), 0);
    EXPECT_EQ(Sources(*host_), sources);
    EXPECT_EQ(played.size(), 2u);
    EXPECT_EQ(ManagerLocalData::GetStringData(ManagerLocalData::SOUND_ON_OFF), "off");
}

}  // namespace
}  // namespace BreakMode::test
