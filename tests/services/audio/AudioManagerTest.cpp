/*
 * Checks the audio layer against the shipped database and mixer: volumes, pooled players and the
 * haptic switch. The fixture loads a Boot scene holding the manager before each test, and the
 * tests then go in through the static calls of AudioManager or through an asset's Play. A volume
 * travels two ways, as decibels into the mixer and as whole percent into the save, and the two are
 * read back separately. Sounds take a controller from the pool, which gets it back once the clip
 * has ended, so tests must step frames before they look at the idle list.
 */
#include "services/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGame.h"
#include "engine/LogCapture.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "sdk/haptics/Haptics.h"
#include "services/audio/AudioAsset.h"
#include "services/audio/AudioSettingDI.h"
#include "services/audio/AudioSourceController.h"
#include "services/audio/AudioVolumeSlider.h"
#include "tests/services/GameDataFixture.h"

namespace Nimbo::AudioSystem {
namespace {

class AudioManagerTest : public services::test::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        Boot();
    }
    // A scene with the audio manager on the shipped designer data (and, when asked, the saved volumes
    // applied when it starts).
    void Boot(bool autoLoad = false) {
        engine::Scenes::Register(
            {"Boot", 0, [this, autoLoad](engine::Scene) {
                 engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Audio");
                 engine::Ref<AudioManager> manager = object->AddComponent<AudioManager>();
                 manager->audioDatabase = engine::Resources::Load<AudioDatabase>(AudioManager::kDatabasePath);
                 manager->audioMixer = engine::Resources::Load<engine::AudioMixer>(AudioManager::kMixerPath);
                 if (autoLoad) (void)object->AddComponent<AutoLoadVolumeSaved>();
             }});
        engine::Scenes::Register({"Other", 1, [](engine::Scene) {}});
        ASSERT_TRUE(engine::Scenes::Load("Boot"));
        ASSERT_NE(AudioManager::Instance(), nullptr);
        ASSERT_NE(AudioManager::Instance()->audioMixer, nullptr);
    }
    // A sound of `seconds` in the SFX group (id 2 in the shipped database).
    engine::Ref<AudioAsset> Sound(const std::string& clipName, float seconds, int64_t group = 2,
                                  float factor = 0.8f) {
        engine::Ref<AudioAsset> asset = engine::DataAsset::Create<AudioAsset>();
        asset->audioClip = engine::AudioClip::Create(clipName, seconds);
        asset->audioGroupId = group;
        asset->volumeFactor = factor;
        return asset;
    }
    // A name the mixer does not know fails the test here; the 0 dB returned then would otherwise
    // pass for full volume.
    float MixerDb(std::string_view name) {
        float db = 0.0f;
        EXPECT_TRUE(AudioManager::Instance()->audioMixer->GetFloat(name, db));
        return db;
    }
    // Gives -1 when nothing is saved for the type, which keeps that apart from a saved 0 percent.
    int SavedPercent(VolumeType type) {
        return (*(*SaveGame::Default())["audioSetting"])[VolumeTypeUtility::ToKeyInSaveGame(type)]->GetInt(
            -1);
    }
    engine::LogCapture log;
};

TEST_F(AudioManagerTest, AVolumeMapsToTheMixerLinearlyInDecibelsAndIsSavedInWholePercent) {
    // Above 0 and up to 1 the level is -30 * (1 - volume) dB: 0.555 gives -30 * 0.445 = -13.35.
    // Zero is a case of its own at -80 dB, not the -30 the line would give. Values outside the
    // range are clamped first, and NaN counts as silence. readBack keeps the 0.555 that the save
    // cuts to 55.
    const struct {
        float volume;
        float db;
        int saved;
        float readBack;
    } cases[] = {
        {0.5f, -15.0f, 50, 0.5f},
        {0.0f, -80.0f, 0, 0.0f},
        {1.0f, 0.0f, 100, 1.0f},
        {0.555f, -13.35f, 55, 0.555f},
        {1.5f, 0.0f, 100, 1.0f},
        {-0.2f, -80.0f, 0, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), -80.0f, 0, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume);
        AudioManager::SetVolumeAndSave(VolumeType::SFX, c.volume);
        EXPECT_NEAR(MixerDb("SFX"), c.db, 1e-4);
        EXPECT_EQ(SavedPercent(VolumeType::SFX), c.saved);
        EXPECT_NEAR(AudioManager::GetVolume(VolumeType::SFX), c.readBack, 1e-5);
    }
    EXPECT_NEAR(AudioSettingDI::GetVolume(VolumeType::SFX), 0.0f, 1e-6);
    AudioManager::SetVolumeAndSave(VolumeType::Music, 0.555f);
    EXPECT_NEAR(AudioSettingDI::GetVolume(VolumeType::Music), 0.55f, 1e-6) << "saved truncated";
    EXPECT_NEAR(AudioSettingDI::GetVolume(VolumeType::UI), 1.0f, 1e-6)
        << "nothing saved reads as full volume";
    // -30 dB is where the line reaches zero (1 - 30 / 30), so anything at or below it reads as
    // silent; 6 dB would give 1.2 and is clamped to 1.
    EXPECT_EQ(AudioManager::DbToVolume(-30.0f), 0.0f);
    EXPECT_EQ(AudioManager::DbToVolume(-45.0f), 0.0f);
    EXPECT_EQ(AudioManager::DbToVolume(6.0f), 1.0f);

    EXPECT_EQ(AudioManager::Instance()->GetAudioMixerVolume("Voice"), 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Cannot getFloat audio mixer group with name: Voice"));
}

TEST_F(AudioManagerTest, SavedVolumesAreAppliedWhenTheGameStarts) {
    // SFX stays unsaved and must come out at 0 dB, full volume.
    AudioSettingDI::SetVolume(VolumeType::Music, 0.0f);
    AudioSettingDI::SetVolume(VolumeType::UI, 0.5f);
    engine::Scenes::Register(
        {"Again", 2, [](engine::Scene) {
             (void)engine::SceneObject::Create("Loader")->AddComponent<AutoLoadVolumeSaved>();
         }});
    ASSERT_TRUE(engine::Scenes::Load("Again"));
    // The loader applies the volumes when it starts, which takes a frame. MixerDb then still goes
    // through AudioManager::Instance(), so the manager has to outlive the Boot scene it was made
    // in.
    Step(1);
    EXPECT_EQ(MixerDb("Music"), -80.0f);
    EXPECT_EQ(MixerDb("SFX"), 0.0f);
    EXPECT_EQ(MixerDb("UI"), -15.0f);
}

TEST_F(AudioManagerTest, AVolumeSliderShowsTheFirstTypeAndSetsEveryListedType) {
    AudioManager::SetVolumeAndSave(VolumeType::Music, 0.5f);
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Volume");
    // The object stays inactive while its fields are filled in, so the volume component finds its
    // slider and its types when it is first enabled.
    object->SetActive(false);
    engine::Ref<engine::Slider> slider = object->AddComponent<engine::Slider>();
    engine::Ref<AudioVolumeSlider> volume = object->AddComponent<AudioVolumeSlider>();
    volume->slider = slider;
    volume->volumeTypes = {VolumeType::Music, VolumeType::SFX};
    object->SetActive(true);
    EXPECT_NEAR(slider->NormalizedValue(), 0.5f, 1e-6f);
    EXPECT_EQ(SavedPercent(VolumeType::SFX), -1) << "showing the volume changes nothing";
    slider->SetValue(0.25f);
    EXPECT_EQ(SavedPercent(VolumeType::Music), 25);
    EXPECT_EQ(SavedPercent(VolumeType::SFX), 25);
    EXPECT_NEAR(MixerDb("SFX"), -22.5f, 1e-4);
    object->SetActive(false);
    object->SetActive(true);
    slider->SetValue(1.0f);
    EXPECT_EQ(SavedPercent(VolumeType::SFX), 100) << "enabled again, it still listens";
}

TEST_F(AudioManagerTest, SoundsPlayOnPooledPlayersRoutedToTheirGroup) {
    engine::Ref<AudioAsset> pop = Sound("pop", 0.1f);
    AudioSourceController* first = pop->Play();
    AudioSourceController* second = AudioAssetExtension::PlayIfNotNull(pop.Get());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second) << "the same sound twice at once takes two players";
    EXPECT_EQ(first->Owner().Name(), "[ASC] pop");
    EXPECT_EQ(first->audioSource->OutputMixerGroup()->Path(), "Master/SFX");
    EXPECT_FLOAT_EQ(first->audioSource->Volume(), 0.8f) << "volume 1 times the asset's factor";
    EXPECT_TRUE(first->InUse());

    Step(10);  // 0.2 s: both clips have ended
    EXPECT_FALSE(first->InUse());
    EXPECT_FALSE(second->InUse());
    EXPECT_FALSE(first->Owner().ActiveSelf());
    EXPECT_EQ(AudioSourceControllerPool::IdleControllers().size(), 2u);

    engine::Ref<AudioAsset> ding = Sound("ding", 1.0f, 3, 1.0f);
    AudioSourceController* reused = ding->Play();
    // The idle list works as a stack: with first and second in it, second is taken and one is
    // left.
    EXPECT_EQ(reused, second) << "the most recently returned player is taken first";
    EXPECT_EQ(reused->Owner().Name(), "[ASC] ding");
    EXPECT_EQ(reused->audioSource->OutputMixerGroup()->Path(), "Master/UI");
    EXPECT_FLOAT_EQ(reused->audioSource->Volume(), 1.0f);
    EXPECT_EQ(AudioSourceControllerPool::IdleControllers().size(), 1u);
}

TEST_F(AudioManagerTest, WhatCannotPlayIsLoggedAndAnUnknownGroupPlaysUngrouped) {
    EXPECT_EQ(AudioManager::Play(nullptr), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Cannot play because audio asset is empty!"));
    EXPECT_EQ(AudioAssetExtension::PlayIfNotNull(nullptr), nullptr);
    engine::Ref<AudioAsset> silent = engine::DataAsset::Create<AudioAsset>();
    EXPECT_EQ(silent->Play(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Cannot play because audio clip is empty!"));

    // An unknown group is no reason to stay silent: the error is logged, yet a player comes back
    // with no mixer group set.
    AudioSourceController* ungrouped = Sound("odd", 0.5f, 9)->Play();
    ASSERT_NE(ungrouped, nullptr);
    EXPECT_EQ(ungrouped->audioSource->OutputMixerGroup(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Cannot find audio group with id: 9"));
}

TEST_F(AudioManagerTest, TheIdleListIsTrimmedToTwentyAtMostEveryTenSeconds) {
    std::vector<AudioSourceController*> players;
    engine::Ref<AudioAsset> tick = Sound("tick", 0.05f);
    for (int i = 0; i < 25; ++i) players.push_back(tick->Play());
    // A step is 0.02 s, so five of them outlast the 0.05 s clip and all 25 players are idle.
    Step(5);
    ASSERT_EQ(AudioSourceControllerPool::IdleControllers().size(), 25u);
    // A copy, not a reference, because the pool's own list shrinks; the copied refs are what later
    // show that the five removed players are dead.
    const std::vector<engine::Ref<AudioSourceController>> idle = AudioSourceControllerPool::IdleControllers();
    // 510 * 0.02 = 10.2 s, just enough for one trim. 25 - 20 = 5 players go, from index 20 on, and
    // the front 20 keep their order.
    Step(510);  // past 10 s of unscaled time
    const auto& kept = AudioSourceControllerPool::IdleControllers();
    ASSERT_EQ(kept.size(), 20u);
    for (size_t i = 0; i < 20; ++i) EXPECT_EQ(kept[i], idle[i]) << "the walk starts at the end of the list";
    for (size_t i = 20; i < 25; ++i) EXPECT_FALSE(idle[i].IsAlive());
}

TEST_F(AudioManagerTest, PlayersOfAnUnloadedSceneAreDroppedAndIdleOnesFollowTheActiveScene) {
    AudioSourceController* played = Sound("pop", 0.05f)->Play();
    // Held as a Ref because the raw pointer cannot tell whether the player is still alive once its
    // scene is gone.
    const engine::Ref<AudioSourceController> before(played);
    Step(5);
    ASSERT_EQ(AudioSourceControllerPool::IdleControllers().size(), 1u);
    ASSERT_TRUE(engine::Scenes::Load("Other"));
    Step(1);
    EXPECT_FALSE(before.IsAlive()) << "a pooled player ends with the scene it was made in";
    AudioSourceController* fresh = Sound("pop", 0.05f)->Play();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Owner().GetScene(), engine::Scenes::Active());
    EXPECT_TRUE(AudioSourceControllerPool::IdleControllers().empty());
}

TEST_F(AudioManagerTest, TheHapticSwitchIsSavedCachedAndGatesOnlyItsOwnPulse) {
    using Nimbo::HapticSystem::HapticManager;
    EXPECT_TRUE(HapticManager::EnableHaptic()) << "on when nothing is saved";
    HapticManager::PlayEmphasis();
    EXPECT_EQ(sdk::haptics::Haptics::Get().PulseCount(), 1);
    HapticManager::SetEnableHaptic(false);
    // The fallback passed here is true, so false can come only from a value that was really
    // stored.
    EXPECT_FALSE((*SaveGame::Default())["enableHaptic"]->GetBool(true));
    HapticManager::PlayEmphasis();
    EXPECT_EQ(sdk::haptics::Haptics::Get().PulseCount(), 1);
    (*SaveGame::Default())["enableHaptic"]->SetBool(true);
    // The save was changed behind the manager's back, and the answer stays false because it comes
    // from the cached value.
    EXPECT_FALSE(HapticManager::EnableHaptic()) << "read once, then cached";
}

TEST_F(AudioManagerTest, ALaterManagerGoesAwayAndTheVolumeTablesAreComplete) {
    engine::Ref<engine::SceneObject> copy = engine::SceneObject::Create("Copy");
    (void)copy->AddComponent<AudioManager>();
    // The second manager takes its whole object with it, and this holds right after AddComponent
    // without a frame step.
    EXPECT_FALSE(copy.IsAlive());
    for (const VolumeType type : {VolumeType::Music, VolumeType::SFX, VolumeType::UI}) {
        EXPECT_EQ(VolumeTypeUtility::ToFloatFieldInAudioMixer(type), VolumeTypeUtility::Name(type));
        EXPECT_FALSE(VolumeTypeUtility::ToKeyInSaveGame(type).empty());
    }
    try {
        (void)VolumeTypeUtility::ToKeyInSaveGame(static_cast<VolumeType>(7));
        // Reached only when nothing is thrown. 7 is outside the table, and the message must end
        // with that number.
        ADD_FAILURE();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Chưa thêm VolumeType vào dict: 7");
    }
}

}  // namespace
}  // namespace Nimbo::AudioSystem
