// The settings dialog in the scene: the shared switches and both audio players, one vibration when it is
// switched on, replay and home refused while a turn resolves, the medium rectangle while it is open and
// the banner again on close.
#include <gtest/gtest.h>

#include "data/prefs/PrefData.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/input/Vibration.h"
#include "modes/blocks/board/ManagerDialog.h"
#include "modes/blocks/board/SettingsDialog.h"
#include "modes/blocks/scene/ManagerAudio.h"
#include "services/audio/SoundManager.h"
#include "tests/meta/MetaRecorders.h"
#include "tests/modes/blocks/board/BreakSceneFixture.h"
#include "tests/services/Recorders.h"
#include "ui/panel/ButtonBase.h"

namespace BreakMode::test {
namespace {

using Manager::ManagerAudio;
using Manager::ManagerDialog;
using Models::BreakModeConstant;
using Models::Player;

class SettingsTest : public BreakSceneTest {
protected:
    void SetUp() override {
        BreakSceneTest::SetUp();
        ads_ = meta::test::RecordingAds::Install();
        sound_ = services::test::RecordingSound::Install();
    }
    // Enters on a saved board and opens the dialog from the board.
    void Open() {
        Saved({{
                  "..bb....",
                  "cccc.dd.",
              }},
              120);
        Enter();
        Board().ShowSettingsDialog();
        Step(1, kDisplayFrame);
        ASSERT_NE(Dialog(), nullptr);
    }
    static UI::SettingsDialog* Dialog() {
        const engine::Ref<engine::SceneObject> dialog = ManagerDialog::IsExistDialog(UI::SettingsDialog::kDialogName);
        return dialog != nullptr ? dialog->GetComponent<UI::SettingsDialog>() : nullptr;
    }
    static void Click(const engine::Ref<ButtonBase>& button) {
        ASSERT_NE(button, nullptr);
        button->onClick.Invoke();
    }
    // A move that starts a turn: the first block with a free cell on its right slides one column.
    void StartATurn() {
        for (const engine::Ref<UI::BlockItem>& item : Board().GetBlockItems()) {
            const UI::BlockItem* view = item.Get();
            if (view == nullptr) continue;
            const int head = view->GetPosIndex();
            const int next = head + view->GetLength();
            if (next % Models::kLie == 0 || !Models::Blocks::IsEmpty(next)) continue;
            item->GetTransform().SetLocalPosition(Models::Blocks::GetLocalPosByPosIndex(head + 1));
            Board().MoveEnd(Models::MoveData{1, 0, head}, "", false, true);
            ASSERT_FALSE(Player::Get().UserCanMove) << "the turn resolves";
            return;
        }
        FAIL() << "no block can slide";
    }

    std::shared_ptr<meta::test::RecordingAds> ads_;
    std::shared_ptr<services::test::RecordingSound> sound_;
};

TEST_F(SettingsTest, OpeningShowsTheStoredSwitchesAndTheMediumRectangleClosingShowsTheBanner) {
    PrefData::SetMusic(false);
    Open();
    const int banners = ads_->bannerShown;  // the scene's own show at its start
    UI::SettingsDialog& s = *Dialog();
    EXPECT_EQ(ads_->bannerHidden, 1);
    EXPECT_EQ(ads_->mrecShown, 1);
    EXPECT_TRUE(s.soundOn->ActiveSelf());
    EXPECT_FALSE(s.soundOff->ActiveSelf());
    EXPECT_FALSE(s.musicOn->ActiveSelf());
    EXPECT_TRUE(s.musicOff->ActiveSelf());
    EXPECT_TRUE(s.vibrationOn->ActiveSelf());
    EXPECT_FALSE(s.vibrationOff->ActiveSelf());
    EXPECT_EQ(s.Owner().GetTransform().Parent(), &ManagerDialog::RootNode()->GetTransform());

    Click(s.btnClose);
    Step(1, kDisplayFrame);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(ads_->mrecHidden, 1);
    EXPECT_EQ(ads_->bannerShown, banners + 1);
}

// Each switch flips its shared setting, its pair of pictures and what it drives; vibration pulses only
// when it is switched on.
TEST_F(SettingsTest, TheSwitchesWriteTheSharedSettingsAndDriveTheAudio) {
    SoundManager* music = SoundManager::Instance();
    ASSERT_NE(music, nullptr);
    if (music->music == nullptr) music->music = music->Owner().AddComponent<engine::AudioPlayer>();
    Open();
    UI::SettingsDialog& s = *Dialog();
    const int pulses = engine::Vibration::Count();

    Click(s.btnSound);
    EXPECT_FALSE(PrefData::Sound());
    EXPECT_FALSE(ManagerAudio::GetSoundEnabled());
    EXPECT_FALSE(s.soundOn->ActiveSelf());
    EXPECT_TRUE(s.soundOff->ActiveSelf());
    Click(s.btnSound);
    EXPECT_TRUE(PrefData::Sound());
    EXPECT_TRUE(ManagerAudio::GetSoundEnabled());
    EXPECT_TRUE(s.soundOn->ActiveSelf());

    Click(s.btnMusic);
    EXPECT_FALSE(PrefData::Music());
    EXPECT_TRUE(s.musicOff->ActiveSelf());
    EXPECT_EQ(sound_->others.back(), "pause music") << "the game's music pauses";
    EXPECT_TRUE(ManagerAudio::GetMusicEnabled()) << "the mode's player is switched on in either case";
    Click(s.btnMusic);
    EXPECT_TRUE(PrefData::Music());
    ASSERT_FALSE(sound_->played.empty());
    EXPECT_EQ(sound_->played.back(), "music");

    Click(s.btnVibration);
    EXPECT_FALSE(PrefData::Vibration());
    EXPECT_TRUE(s.vibrationOff->ActiveSelf());
    EXPECT_EQ(engine::Vibration::Count(), pulses) << "switching off does not vibrate";
    Click(s.btnVibration);
    EXPECT_TRUE(PrefData::Vibration());
    EXPECT_TRUE(s.vibrationOn->ActiveSelf());
    EXPECT_EQ(engine::Vibration::Count(), pulses + 1) << "switching on vibrates once";
    EXPECT_NE(Dialog(), nullptr) << "the switches leave the dialog open";
}

// While blocks still fall and clear, replay and home do nothing and the dialog stays; once the turn ends,
// replay starts a new game marked as a restart and closes the dialog.
TEST_F(SettingsTest, ReplayAndHomeWaitForTheTurnThenReplayStartsARestartedGame) {
    Open();
    const int banners = ads_->bannerShown;
    StartATurn();
    UI::SettingsDialog& s = *Dialog();
    const int score = Player::GetCurScore();
    Click(s.btnReplay);
    Click(s.btnHome);
    Step(1, kDisplayFrame);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(ads_->mrecHidden, 0);
    EXPECT_EQ(Player::GetCurScore(), score);
    EXPECT_FALSE(BreakModeConstant::Get().AFData.setting_replay_click);

    Settled();
    Click(Dialog()->btnHome);
    EXPECT_EQ(ads_->mrecHidden, 1) << "home hides the medium rectangle (the scene switch is the shell's)";
    Click(Dialog()->btnReplay);
    Step(1, kDisplayFrame);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(ads_->mrecHidden, 2);
    EXPECT_EQ(ads_->bannerShown, banners + 1);
    EXPECT_EQ(Player::GetCurScore(), 0);
    EXPECT_TRUE(BreakModeConstant::Get().AFData.setting_replay_click);
    EXPECT_NE(Manager::ManagerLocalData::GetStringData(Manager::ManagerLocalData::AF).find("\"setting_replay_click\":true"),
              std::string::npos);
    Settled();
    EXPECT_TRUE(BreakModeConstant::Get().GameStatusData.IsRestart) << "the new game's record shows a restart";
}

}  // namespace
}  // namespace BreakMode::test
