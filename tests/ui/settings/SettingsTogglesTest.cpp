/*
 * Builds settings toggles in code, switches them and reads the effect back from where it must
 * arrive: the mixer's decibels, the save database, the preference flags and the haptic switch. The
 * fixture first loads a scene holding the audio manager, since the volume toggles act on its
 * mixer. A toggle takes its initial position from the stored setting when its object becomes
 * active, so a test that needs a certain start state sets it before building the toggle.
 */
#include "ui/settings/AudioVolumeToggle.h"

#include <gtest/gtest.h>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGame.h"
#include "data/prefs/PrefData.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuilder.h"
#include "services/audio/AudioManager.h"
#include "services/audio/AudioSettingDI.h"
#include "services/audio/SoundManager.h"
#include "tests/services/GameDataFixture.h"

namespace {

using Nimbo::AudioSystem::AudioManager;
using Nimbo::AudioSystem::AudioVolumeToggle;
using Nimbo::AudioSystem::VolumeType;
using Nimbo::HapticSystem::HapticManager;
using Nimbo::HapticSystem::HapticSettingToggle;
using Nimbo::UI::ToggleSystem::NToggle;

class SettingsTogglesTest : public services::test::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        engine::Scenes::Register(
            {"Main", 0, [](engine::Scene) {
                 engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Audio");
                 engine::Ref<AudioManager> manager = object->AddComponent<AudioManager>();
                 manager->audioMixer = engine::Resources::Load<engine::AudioMixer>(AudioManager::kMixerPath);
             }});
        // A fatal failure in SetUp() keeps the test body from running, so no test goes on without
        // an audio manager.
        ASSERT_TRUE(engine::Scenes::Load("Main"));
        canvas_ = engine::UiBuilder::CreateCanvas({});
    }
    // A toggle over a button, its settings component configured before the object becomes active.
    template <class Setting>
    engine::Ref<NToggle> Toggle(const std::function<void(Setting&)>& configure) {
        engine::Ref<engine::Button> button =
            engine::UiBuilder::CreateButton("Toggle", canvas_->GetRectTransform());
        engine::SceneObject& object = button->Owner();
        // Activation is what makes the setting read its configuration, so the toggle reference and
        // the volume types must be in place by then.
        object.SetActive(false);
        engine::Ref<NToggle> toggle = object.AddComponent<NToggle>();
        toggle->Reset();
        engine::Ref<Setting> setting = object.AddComponent<Setting>();
        setting->toggle = toggle;
        configure(*setting);
        object.SetActive(true);
        return toggle;
    }
    float MixerDb(std::string_view name) {
        float db = 0.0f;
        // A missing parameter would leave db at 0, which is also full volume, so the lookup itself
        // is checked.
        EXPECT_TRUE(AudioManager::Instance()->audioMixer->GetFloat(name, db));
        return db;
    }
    // Returns -1 when nothing has been saved, which keeps an untouched setting apart from a saved
    // 0, meaning muted.
    int SavedPercent(VolumeType type) {
        return (*(*SaveGame::Default())["audioSetting"])
            [Nimbo::AudioSystem::VolumeTypeUtility::ToKeyInSaveGame(type)]
                ->GetInt(-1);
    }
    engine::Ref<engine::Canvas> canvas_;
};

TEST_F(SettingsTogglesTest, AnSfxToggleShowsTheSoundFlagAndSwitchingItOnRestoresFullVolume) {
    // The flag is off before the toggle exists, so the toggle has to pick it up on creation.
    // Showing it must not write a volume back.
    PrefData::SetSound(false);
    engine::Ref<NToggle> toggle = Toggle<AudioVolumeToggle>([](AudioVolumeToggle& t) {
        t.volumeTypes = {VolumeType::SFX, VolumeType::UI};
    });
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(SavedPercent(VolumeType::SFX), -1) << "showing the setting changes nothing";
    toggle->SetIsOn(true);
    // One toggle drives both listed types. On means 100 percent saved and 0 dB on the mixer; off
    // means 0 percent and -80 dB.
    EXPECT_EQ(MixerDb("SFX"), 0.0f);
    EXPECT_EQ(MixerDb("UI"), 0.0f);
    EXPECT_EQ(SavedPercent(VolumeType::SFX), 100);
    EXPECT_TRUE(PrefData::Sound());
    toggle->SetIsOn(false);
    EXPECT_EQ(MixerDb("SFX"), -80.0f);
    EXPECT_EQ(SavedPercent(VolumeType::UI), 0);
    EXPECT_FALSE(PrefData::Sound());
}

TEST_F(SettingsTogglesTest, AMusicToggleWritesTheMusicFlagAndTheMusicFollows) {
    SoundManager* sound = SoundManager::Instance();
    // The music has to be playing first, otherwise the pause check at the end would say nothing
    // about the toggle.
    sound->ChangeMusicStatus();
    ASSERT_TRUE(sound->music->IsPlaying());
    engine::Ref<NToggle> toggle =
        Toggle<AudioVolumeToggle>([](AudioVolumeToggle& t) { t.volumeTypes = {VolumeType::Music}; });
    EXPECT_TRUE(toggle->IsOn());
    toggle->SetIsOn(false);
    EXPECT_FALSE(PrefData::Music());
    // Switching off pauses the running music and also mutes its mixer channel.
    EXPECT_TRUE(sound->music->IsPaused());
    EXPECT_EQ(MixerDb("Music"), -80.0f);
}

TEST_F(SettingsTogglesTest, TheHapticToggleShowsAndStoresTheSwitch) {
    HapticManager::SetEnableHaptic(false);
    engine::Ref<NToggle> toggle = Toggle<HapticSettingToggle>([](HapticSettingToggle&) {});
    EXPECT_FALSE(toggle->IsOn());
    toggle->SetIsOn(true);
    EXPECT_TRUE(HapticManager::EnableHaptic());
    // The fallback is the opposite of the expected value, so an entry that was never saved fails
    // the check.
    EXPECT_TRUE((*SaveGame::Default())["enableHaptic"]->GetBool(false));
}

}  // namespace
