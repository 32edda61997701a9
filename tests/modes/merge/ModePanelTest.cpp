// The merge scene's game-mode panel: the cards follow their remote switches, the drop-ball card shows the
// campaign's highest playable level, the play buttons enter a mode only when a mode registered its scene
// (a toast says the others are to come), and the trophy button leads to the trophy league.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "shell/SceneLoader.h"
#include "modes/merge/panels/ModePuzzlePanel.h"
#include "engine/App.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/league/PopupTrophyLeagueRacingManager.h"
#include "meta/league/TrophyLeagueDI.h"
#include "meta/league/TrophyLeagueSystemManager.h"
#include "meta/campaign/CampaignLevelTable.h"
#include "meta/campaign/CampaignModeDI.h"
#include "runtime/Clock.h"
#include "runtime/CompositeFormat.h"
#include "runtime/TimeSpan.h"
#include "sdk/core/Settings.h"
#include "tests/modes/merge/MergeFixture.h"
#include "tests/sdk/CallRecorder.h"
#include "ui/panel/ButtonBase.h"
#include "ui/popups/PopupNotifyWhenFeatureWillUnlock.h"
#include "ui/toast/ToastMultiple.h"
#include "ui/window/WindowManager.h"

namespace merge::test {
namespace {

using CampaignModeSystem::CampaignModeDI;

// Drives the merge scene's panel through the HUD, by its buttons' onClick or their handlers, and
// reads the outcome from the card objects, CampaignModeDI, the active scene, the log and the
// recorded calls. The count of completed campaign levels is the state these tests share with the
// panel: most set it before opening the panel or pressing a button, since the level shown, the
// level selected and the league's unlocking follow from it. Mode scenes exist only where a test
// registers them, so elsewhere a play button finds nothing to enter.
class ModePanelTest : public MergeTest {
protected:
    // A fresh launch whose remote configuration (the stand-in server's values) is `remoteConfig`.
    void RelaunchWith(const std::string& remoteConfig) {
        // `remoteConfig` is spliced in as the value of one JSON member, so it must be a complete
        // JSON value itself, such as {"enable_mode_drop": 1}. The settings are written before the
        // reset and boot below, so that the new launch starts with them.
        WriteAppSdkSettings(engine::App::DataPath(), R"("remoteConfig": )" + remoteConfig);
        ResetEngine();
        SaveGame::Logout(SaveGame::DefaultDatabaseId());
        InstallRecorders();
        BootIntoGame(1);
    }
    // The cast is unchecked, so the HUD's ModePuzzle must exist and be a ModePuzzlePanel.
    // RelaunchWith boots anew, so fetch the reference again after it.
    static ModePuzzlePanel& Panel() { return static_cast<ModePuzzlePanel&>(*Hud().ModePuzzle); }
    // The toolbar's mode tab.
    static ModePuzzlePanel& OpenPanel() {
        Hud().OpenModePuzzlePanel();
        return Panel();
    }
    // The card is the button's direct parent, and the cards are switched as a whole. ActiveSelf
    // reads the card's own flag, whatever the state of the panel above it.
    static bool Shown(const engine::Ref<ButtonBase>& button) {
        return button->GetTransform().Parent()->Owner().ActiveSelf();
    }
    static std::string LevelText() { return Panel().txtCurrentLevel->GetText(); }
    // The scenes are registered under the build indices SceneLoader uses, with builders that
    // create nothing. After entering one, a test can tell it by its name but finds no HUD built by
    // it.
    static void RegisterModeScenes() {
        engine::Scenes::Register({"Pegfall", SceneLoader::kPuzzleBuildIndex, [](engine::Scene) {}});
        engine::Scenes::Register({"Break", SceneLoader::kBreakBuildIndex, [](engine::Scene) {}});
    }
};

TEST_F(ModePanelTest, EachModesCardFollowsItsRemoteSwitch) {
    struct Case {
        const char* config;
        bool drop;
        bool blocks;
    };
    // All four combinations are needed: a panel that tied both cards to one switch would pass the
    // first two rows and fail the mixed ones.
    const Case cases[] = {
        {R"({"enable_mode_drop": 1, "enable_mode_break": 1})", true, true},
        {R"({"enable_mode_drop": 0, "enable_mode_break": 0})", false, false},
        {R"({"enable_mode_drop": 1, "enable_mode_break": 0})", true, false},
        {R"({"enable_mode_drop": 0, "enable_mode_break": 1})", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        RelaunchWith(c.config);
        ModePuzzlePanel& panel = OpenPanel();
        EXPECT_EQ(Shown(panel.btnPlay), c.drop);
        EXPECT_EQ(Shown(panel.btnPlayBreak), c.blocks);
    }
}

TEST_F(ModePanelTest, TheDropBallCardShowsTheHighestPlayableLevel) {
    // The texts expected below hold only for eight levels, so a campaign of another length stops
    // the test here instead of failing on a label.
    ASSERT_EQ(CampaignModeSystem::CampaignLevelTable::MaxLevel(), 8) << "the shipped campaign";
    struct Case {
        int completed;
        const char* text;
    };
    // The card shows the level after the last completed one, capped at the table's end: 0 gives 1,
    // 7 gives 8, and 8 stays at 8 because there is no ninth.
    for (const Case c : {Case{0, "LEVEL 1"}, Case{7, "LEVEL 8"}, Case{8, "LEVEL 8"}}) {
        CampaignModeDI::SetMaxLevelCompleted(c.completed);
        // Leaving for the home panel makes each pass open the mode panel again after the count has
        // changed.
        Hud().OpenHomePanel();
        OpenPanel();
        EXPECT_EQ(LevelText(), c.text);
    }
}

// Pressed on its card (as a player does), the play button of a mode no mode registered says so with a
// toast and changes nothing.
TEST_F(ModePanelTest, AModeThisBuildLacksIsNotEntered) {
    // With one level completed, a press that went through would select level 2, so finding 1 at
    // the end shows that neither press selected anything.
    CampaignModeDI::SetMaxLevelCompleted(1);
    sdk::test::CallRecorder calls;
    ModePuzzlePanel& panel = OpenPanel();
    Seconds(0.5);
    panel.btnPlay->onClick.Invoke();
    panel.btnPlayBreak->onClick.Invoke();
    // Entering a mode changes the active scene only on a following frame, so without this one the
    // scene check would pass even if a load had been requested.
    Frame();
    EXPECT_EQ(engine::Scenes::Active().Name(), MergeScenes::kGameScene);
    Nimbo::ToastSystem::ToastMultiple* toasts = Nimbo::ToastSystem::ToastMultiple::Instance();
    ASSERT_NE(toasts, nullptr);
    // Fatal, because the next lines index both toasts. They are listed in the order of the presses
    // and show side by side, the second not replacing the first.
    ASSERT_EQ(toasts->Showing().size(), 2u);
    EXPECT_EQ(toasts->Showing()[0]->GetComponentInChildren<engine::Text>()->GetText(), "Drop Ball is coming soon!");
    EXPECT_EQ(toasts->Showing()[1]->GetComponentInChildren<engine::Text>()->GetText(), "Block Puzzle is coming soon!");
    EXPECT_TRUE(log.Contains(engine::LogKind::Warning, "ModePuzzlePanel: the drop-ball mode is not available in this build"));
    EXPECT_TRUE(log.Contains(engine::LogKind::Warning, "ModePuzzlePanel: the block-puzzle mode is not available in this build"));
    EXPECT_EQ(CampaignModeDI::LevelSelected(), 1) << "nothing was selected";
    EXPECT_EQ(calls.Count("cloud.analytics", "LogEvent"), 0u);
}

TEST_F(ModePanelTest, PlayEntersTheModeAtTheHighestPlayableLevel) {
    // Must come before the presses, as a play button without a registered scene only shows its
    // toast.
    RegisterModeScenes();
    CampaignModeDI::SetMaxLevelCompleted(1);
    OpenPanel().ButtonPlay_OnClick();
    // The level is selected by the time the handler returns, while the scene changes with the next
    // frame, hence the checks on either side of Frame().
    EXPECT_EQ(CampaignModeDI::LevelSelected(), 2);
    Frame();
    EXPECT_EQ(engine::Scenes::Active().Name(), "Pegfall");

    // The mode's scene was registered with an empty builder, so the merge scene has to be loaded
    // again before Hud() can be used for the second button.
    SceneLoader::Instance()->LoadEndless(BackHomeType::Puzzle);
    Frame();
    ASSERT_TRUE(HUD::Initialized());
    // Raising the count makes the second press expect 3, so a level 2 left over from the first
    // press cannot pass for it.
    CampaignModeDI::SetMaxLevelCompleted(2);
    // Created after the first mode was entered, so the one event counted below belongs to the
    // block-puzzle press.
    sdk::test::CallRecorder calls;
    OpenPanel().ButtonPlayBreak_OnClick();
    EXPECT_EQ(CampaignModeDI::LevelSelected(), 3);
    EXPECT_EQ(calls.Count("cloud.analytics", "LogEvent"), 1u);
    EXPECT_EQ(calls.Texts("cloud.analytics").back(), "LogEvent(name: \"modebreak_start\")");
    Frame();
    EXPECT_EQ(engine::Scenes::Active().Name(), "Break");
}

TEST_F(ModePanelTest, TheTopButtonsOpenTheHudsPopups) {
    ModePuzzlePanel& panel = OpenPanel();
    panel.btnSetting->onClick.Invoke();
    ASSERT_NE(Hud().Setting, nullptr);
    EXPECT_TRUE(Hud().Setting->Opening);
    // Clears the settings popup away, so the daily panel is opened from a HUD with no popup
    // showing.
    Hud().HideAllPopup();
    panel.btnDaily->onClick.Invoke();
    ASSERT_NE(Hud().Daily, nullptr);
    EXPECT_TRUE(Hud().Daily->Opening);
    panel.btnTrophy->onClick.Invoke();
    EXPECT_FALSE(log.Contains(engine::LogKind::Log, "HUD: no settings panel"));
    EXPECT_FALSE(log.Contains(engine::LogKind::Log, "HUD: no daily reward panel"));
}

// The merge scene holds the league's manager (so a save's first league has started) and the trophy button
// opens the league once the campaign reaches its level, saying when it unlocks before that.
TEST_F(ModePanelTest, TheTrophyButtonLeadsToTheTrophyLeague) {
    using Nimbo::WindowSystem::WindowManager;
    ASSERT_NE(TrophyLeagueSystem::TrophyLeagueSystemManager::Instance(), nullptr);
    EXPECT_TRUE(TrophyLeagueSystem::TrophyLeagueDI::IsRacing());

    ModePuzzlePanel& panel = OpenPanel();
    // 999 and 1000 are the two sides of the unlock: the last count that brings the notice and the
    // first that opens the league. The count is set directly, far past the eight levels of the
    // campaign table.
    CampaignModeDI::SetMaxLevelCompleted(999);
    panel.btnTrophy->onClick.Invoke();
    Seconds(0.5);
    auto* notice = Shared::UI::PopupNotifyWhenFeatureWillUnlockManager::GetWindow();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->GetWindowComponent()->IsOpened());
    // The notice is closed and given time to go before the second press, so that the league window
    // opens with nothing left over it.
    notice->SimpleClose();
    Seconds(0.5);

    CampaignModeDI::SetMaxLevelCompleted(1000);
    panel.btnTrophy->onClick.Invoke();
    Seconds(0.5);
    EXPECT_TRUE(WindowManager::IsWindowOpened(TrophyLeagueSystem::PopupTrophyLeagueRacingManager::kWindowPath));
}

// The drop-ball card shows the league's time left and, once the multiplier unlocks, its button.
TEST_F(ModePanelTest, TheDropBallCardShowsTheLeaguesTimeAndTheMultiplier) {
    ModePuzzlePanel& panel = OpenPanel();
    Seconds(1.5);
    const engine::Transform* card = panel.btnPlay->GetTransform().Parent();
    ASSERT_NE(card, nullptr);
    const engine::Transform* time = card->Find("League Mode Card Controls/LeagueTime");
    ASSERT_NE(time, nullptr);
    // The expected text is worked out from the league's end and the same clock: 2 days, 5 hours
    // and 40 minutes left reads "02d:05h", the minutes being dropped.
    const runtime::TimeSpan left = TrophyLeagueSystem::TrophyLeagueDI::LeagueEndTime() - runtime::Clock::UtcNow();
    EXPECT_EQ(time->Owner().GetComponent<engine::Text>()->GetText(),
              runtime::Format("{0:00}d:{1:00}h", left.Days(), left.Hours()));

    const engine::Transform* multiplier = card->Find("League Mode Card Controls/Multiplier/Button");
    ASSERT_NE(multiplier, nullptr);
    EXPECT_FALSE(multiplier->Owner().ActiveSelf()) << "locked below level 1000";
    // The panel stays open while the count changes, so the card itself has to notice the unlock
    // within the wait below, without being opened again.
    CampaignModeDI::SetMaxLevelCompleted(1000);
    Seconds(1.5);
    EXPECT_TRUE(multiplier->Owner().ActiveSelf());
}

}  // namespace
}  // namespace merge::test
