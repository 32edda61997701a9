// A campaign level played from the merge scene's mode tab to its end, on the manual clock: the load and
// its intro, a win with its coins, popup and next level; an out-of-moves loss with its revives, skip,
// replay and the way home; the pause popup; the interstitial and analytics names of each step, the
// campaign's progress, popups pressed twice, and the play screen above the banner.
#include <gtest/gtest.h>

#include "data/prefs/CoinBalance.h"
#include "engine/camera/Screen.h"
#include "engine/ui/RectTransform.h"
#include "modes/pegfall/camera/CameraController.h"
#include "engine/Time.h"
#include "meta/campaign/CampaignLevelTable.h"
#include "meta/items/InventoryDI.h"
#include "meta/league/TrophyLeagueDI.h"
#include "modes/pegfall/goals/GoalManager.h"
#include "modes/pegfall/pieces/Piece.h"
#include "tests/modes/pegfall/flow/FlowFixture.h"

namespace Pegfall::test {
namespace {

using CampaignModeSystem::CampaignModeDI;

// A press is handled inside InvokeOnClick, and scenes, popups and timers move on when a test steps
// frames. A check right after a press therefore sees what the press did by itself. Popup
// references belong to the loaded play scene, so they are fetched again after a reload.
class LevelFlowTest : public FlowTest {};

// The booster bar stands above the banner, which grows with the screen's width (150 pixels on a
// 1080-pixel-wide screen), and the board's area ends above the bar.
TEST_F(LevelFlowTest, TheBoostersAndTheBoardStayAboveTheBanner) {
    // The size is set before Enter() so that the play screen is laid out for it. Each pass plays
    // the level anew, because the layout under test belongs to the scene loaded at that size.
    for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1536, 2048}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::Screen::SetSize(w, h);
        Enter();
        // The play screen is reached as the parent of the board's area, and the bar by its name
        // under that parent. Moving the area or renaming "Boosters" breaks this lookup, not the
        // layout itself.
        const engine::RectTransform& area = *Play()->cameraController->boardArea;
        const engine::Transform& play = *area.GetTransform().Parent();
        const auto screen = play.Owner().GetComponent<engine::RectTransform>()->GetWorldCorners();
        const auto bar = play.Find("Boosters")->Owner().GetComponent<engine::RectTransform>()->GetWorldCorners();
        // Corner 0 serves as the bottom edge and corner 1 as the top. The least distance is 150 at
        // 1080 wide, about 213.3 at 1536 and about 266.7 at 1920. The next check allows half a
        // unit for rounding.
        EXPECT_GE(bar[0].y - screen[0].y, 150.0f * static_cast<float>(w) / 1080.0f);
        EXPECT_GE(area.GetWorldCorners()[0].y, bar[1].y - 0.5f);
        // Enter() needs the mode tab's panel, which the merge scene holds, so the pass ends by
        // loading that scene directly, with no home button and no interstitial.
        ASSERT_TRUE(engine::Scenes::Load(MergeScenes::kGameScene));
        Frame(2);
    }
    // The screen size is set through a static call and outlasts the scene, so the portrait size is
    // put back for whatever runs next.
    engine::Screen::SetSize(1080, 1920);
}

TEST_F(LevelFlowTest, ALevelIsWonFromTheModeTabAndTheNextOneFollows) {
    // Rewards are checked as differences from this balance, so the test does not depend on how
    // many coins the saved data starts with.
    const int coins = CoinBalance::Balance();
    Enter();
    EXPECT_EQ(CampaignModeDI::LevelSelected(), 1);
    EXPECT_EQ(Manager()->textLevel->GetText(), "Level 1");
    EXPECT_TRUE(Sent("modedrop_level1_start"));
    EXPECT_EQ(Play()->RemainingMoves, 20);
    EXPECT_TRUE(Play()->shooter->Interactable);
    EXPECT_TRUE(log.Contains(engine::LogKind::Log, "Playing_OnStateEnter"));

    Break(PieceId::box);
    ASSERT_TRUE(Until([] { return InState(PegfallGamePlay::kWin); }, 5.0)) << "the goals count as the icons land";
    EXPECT_FALSE(Play()->shooter->Interactable);
    // The steps from here add up: at 0.6 s the win is saved and the popup open, at 1.2 s the coins
    // are paid, at 2.3 s the multiplier button shows, and at 3.9 s the plain button joins it.
    // Changing one delay in the popup shifts the later checks.
    Seconds(0.6);
    EXPECT_EQ(CampaignModeDI::MaxLevelCompleted(), 1);
    EXPECT_TRUE(Sent("modedrop_level1_complete"));
    PopupWinCampaignModeManager& win = *Manager()->popupWin;
    EXPECT_TRUE(win.Opening);
    Seconds(0.6);
    EXPECT_EQ(CoinBalance::Balance(), coins + 20) << "paid once the count-up ends";
    EXPECT_FALSE(win.buttonNoMultiReward->Owner().ActiveSelf());
    Seconds(1.1);
    EXPECT_TRUE(win.buttonMultiReward->Owner().ActiveSelf()) << "1 s after the coins";
    EXPECT_FALSE(win.buttonNoMultiReward->Owner().ActiveSelf());
    Seconds(1.6);
    ASSERT_TRUE(win.buttonNoMultiReward->Owner().ActiveSelf()) << "1.5 s after the multiplier";

    // No thanks, twice: one next level.
    Press(win.buttonNoMultiReward);
    // Press() also asserts that the button is shown, so the repeats call InvokeOnClick directly
    // and reach the handler even if the first press hid the button. The home press checks that the
    // choice is final across buttons, not just for the one pressed.
    win.buttonNoMultiReward->InvokeOnClick();
    win.buttonHome->InvokeOnClick();
    Frame();
    EXPECT_EQ(ShowsOf("interstitial pegfall_mode/next_level"), 1u);
    EXPECT_EQ(ShowsOf("interstitial pegfall_mode/back_to_home"), 0u);
    EXPECT_EQ(CampaignModeDI::LevelSelected(), 2);
    // There may be no manager while the scenes change, so null is tested first. The text and the
    // state are tested together, because the level being left can still be up with its own text.
    ASSERT_TRUE(Until([] { return Manager() != nullptr && Manager()->textLevel->GetText() == "Level 2" &&
                                  InState(PegfallGamePlay::kPlaying); }));
    EXPECT_EQ(Play()->RemainingMoves, 25) << "the shipped level 2";
    EXPECT_EQ(CoinBalance::Balance(), coins + 20);
}

TEST_F(LevelFlowTest, TheMultipliedRewardPaysOnlyForAWatchedAd) {
    const int coins = CoinBalance::Balance();
    Enter();
    Break(PieceId::box);
    // The base 20 coins are already in the balance when this button appears, since it follows them
    // by a second. The sums below count them on top of the starting balance.
    ASSERT_TRUE(Until([] { return Manager()->popupWin->buttonMultiReward->Owner().ActiveSelf(); }, 5.0));
    PopupWinCampaignModeManager& win = *Manager()->popupWin;
    // With `hold` off the ad answers inside the show call, so the answer has to be chosen before
    // the press.
    ads->answer = GameAds::Result::Skipped;
    Press(win.buttonMultiReward);
    EXPECT_EQ(ShowsOf("rewarded popup_win_campaign_mode/multi_reward"), 1u);
    Frame();
    EXPECT_EQ(CoinBalance::Balance(), coins + 20) << "a skipped ad pays nothing";
    EXPECT_TRUE(win.rewardMultiplier->IsRunning) << "the needle swings again";
    ads->answer = GameAds::Result::Finished;
    Frame();
    // The extra depends on where the needle stands, and the needle moves with the frames. No frame
    // may be stepped between reading it here and the press below, or the paid sum could differ.
    // With a base of 20, a multiplier of 2 adds 20.
    const int extra = win.CalculateAdditionReward();
    EXPECT_GE(extra, 20);
    Press(win.buttonMultiReward);
    win.buttonMultiReward->InvokeOnClick();
    EXPECT_EQ(ShowsOf("rewarded popup_win_campaign_mode/multi_reward"), 2u) << "one ad for two presses";
    Frame();
    EXPECT_EQ(CoinBalance::Balance(), coins + 20 + extra);
    // No other button is pressed: the paid reward leads to the next level by itself, and its
    // interstitial has been asked for within this wait.
    Seconds(1.6);
    EXPECT_EQ(ShowsOf("interstitial pegfall_mode/next_level"), 1u) << "then the next level";
}

TEST_F(LevelFlowTest, AnOutOfMovesLossRevivesSkipsAndGoesHome) {
    // With level 1 completed, Enter() leads to level 2, whose 25 moves differ from the 20 that a
    // revive gives.
    CampaignModeDI::SetLevelCompleted(1);
    Enter();
    EXPECT_EQ(CampaignModeDI::LevelSelected(), 2);
    UseAllMoves();
    Seconds(1.9);
    EXPECT_TRUE(InState(PegfallGamePlay::kPlaying)) << "at least 2 s after the last shot";
    // A board at rest loses 2 s after the last shot and a moving one after 5 s. The 1.9 s already
    // stepped plus these 4 s cover both; the later waits of 6 s do the same in one go.
    ASSERT_TRUE(Until([] { return InState(PegfallGamePlay::kLoseByOutOfMoves); }, 4.0));
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.0f);
    // The "complete" event goes out on a loss too, so it marks the end of an attempt and not a
    // win.
    EXPECT_TRUE(Sent("modedrop_level2_complete"));
    UI::PopupLoseByOutOfMoves& lose = *Manager()->popupLoseByOutOfMoves;
    Frame();
    EXPECT_TRUE(lose.Opening);
    EXPECT_FALSE(lose.buttonNoRevive->Owner().ActiveSelf());

    // Too few coins: nothing paid, nothing revived.
    ASSERT_LT(CoinBalance::Balance(), 2000);
    // A refused payment leaves the popup open and the button usable, which the next press of the
    // same button relies on.
    Press(lose.buttonReviveByCoin);
    EXPECT_TRUE(InState(PegfallGamePlay::kLoseByOutOfMoves));
    // Exactly the price, pressed twice: one revive, 2000 coins.
    (void)CoinBalance::Add(2000 - CoinBalance::Balance());
    Press(lose.buttonReviveByCoin);
    lose.buttonReviveByCoin->InvokeOnClick();
    lose.buttonReviveByAds->InvokeOnClick();
    // One payment takes the balance from 2000 to 0. The ad button was pressed after the revive as
    // well, and the zero count below shows that it asked for no ad.
    EXPECT_EQ(CoinBalance::Balance(), 0);
    EXPECT_EQ(ShowsOf("rewarded popup_lose_by_out_of_move/revive_from_out_of_move"), 0u);
    EXPECT_TRUE(InState(PegfallGamePlay::kPlaying));
    // The moves go from 0 to 20. This is the revive's own grant, not a restart of level 2, which
    // would give 25.
    EXPECT_EQ(Play()->RemainingMoves, 20);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_TRUE(Play()->shooter->Interactable);
    EXPECT_TRUE(calls.Texts("cloud.analytics").size() > 0);
    EXPECT_TRUE(Sent("af_modedrop_reward_addmoves"));

    // Lost again: a revive for an ad.
    UseAllMoves();
    ASSERT_TRUE(Until([] { return InState(PegfallGamePlay::kLoseByOutOfMoves); }, 6.0));
    Frame();
    Press(Manager()->popupLoseByOutOfMoves->buttonReviveByAds);
    EXPECT_EQ(ShowsOf("rewarded popup_lose_by_out_of_move/revive_from_out_of_move"), 1u);
    // No frame is stepped after the press: the ad answers at once with Finished, and the revive
    // puts the level back into play within that same call.
    EXPECT_TRUE(InState(PegfallGamePlay::kPlaying));

    // And again: no thanks, then skip for an ad, pressed twice.
    UseAllMoves();
    ASSERT_TRUE(Until([] { return InState(PegfallGamePlay::kLoseByOutOfMoves); }, 6.0));
    // `lose` is still good here because a revive goes on in the same scene. Time is stopped while
    // the popup is open, so a delay counted in scaled time would not end.
    ASSERT_TRUE(Until([&] { return lose.buttonNoRevive->Owner().ActiveSelf(); }, 2.0)) << "after 1 s of real time";
    Press(lose.buttonNoRevive);
    EXPECT_TRUE(lose.IsSecondPhase());
    EXPECT_FALSE(lose.buttonReviveByCoin->Owner().ActiveSelf());
    Press(lose.buttonSkipLevel);
    lose.buttonSkipLevel->InvokeOnClick();
    lose.buttonHome->InvokeOnClick();
    EXPECT_EQ(ShowsOf("rewarded popup_lose_by_out_of_move/skip_level"), 1u);
    // The skip shows its rewarded ad and then the interstitial of the way home. The extra home
    // press must not add a second one, so the count stays at one.
    EXPECT_EQ(ShowsOf("interstitial pegfall_mode/back_to_home"), 1u);
    EXPECT_TRUE(Sent("af_modedrop_reward_skip"));
    EXPECT_EQ(CampaignModeDI::MaxLevelCompleted(), 2) << "a skip completes the level";
    ASSERT_TRUE(Until([] { return InMergeScene(); }));
    EXPECT_EQ(SceneLoader::Instance()->backHomeType, BackHomeType::Puzzle) << "the mode tab opens";
    // The popup stopped time globally, so leaving the level has to restore the scale or the merge
    // scene would stand still.
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 1.0f);
}

TEST_F(LevelFlowTest, ReplayAndThePausePopupsWays) {
    Enter();
    UseAllMoves();
    ASSERT_TRUE(Until([] { return InState(PegfallGamePlay::kLoseByOutOfMoves); }, 6.0));
    UI::PopupLoseByOutOfMoves& lose = *Manager()->popupLoseByOutOfMoves;
    ASSERT_TRUE(Until([&] { return lose.buttonNoRevive->Owner().ActiveSelf(); }, 2.0));
    Press(lose.buttonNoRevive);
    Press(lose.buttonReplay);
    lose.buttonReplay->InvokeOnClick();
    EXPECT_EQ(ShowsOf("interstitial pegfall_mode/replay_level"), 1u);
    // The old level has 0 moves left, so a count of 20 in the playing state shows that the scene
    // was really loaded again. The manager is tested first because it can be absent during the
    // change.
    ASSERT_TRUE(Until([] { return Manager() != nullptr && InState(PegfallGamePlay::kPlaying) && Play()->RemainingMoves == 20; }))
        << State() << " " << engine::Scenes::Active().Name() << " " << (Play() ? Play()->RemainingMoves : -1) << log.Dump();
    EXPECT_EQ(CampaignModeDI::LevelSelected(), 1);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 1.0f);

    // Pause: time stops; resume brings it back.
    Press(Manager()->buttonPause);
    Frame();
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.0f);
    // This is fetched after the replay, since popups taken from the earlier scene went away with
    // it.
    PopupPauseManager& pause = *Manager()->popupPause;
    EXPECT_TRUE(pause.Opening);
    Press(pause.buttonResume);
    Frame();
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_FALSE(pause.Opening);
    // Pause, then home: the give-up, one interstitial for two presses, home.
    Press(Manager()->buttonPause);
    Seconds(0.5);
    Press(pause.buttonHome);
    pause.buttonHome->InvokeOnClick();
    pause.buttonReplay->InvokeOnClick();
    EXPECT_EQ(ShowsOf("interstitial pegfall_mode/back_to_home"), 1u);
    // The one replay interstitial is the earlier replay's. The replay press that followed the home
    // press added none.
    EXPECT_EQ(ShowsOf("interstitial pegfall_mode/replay_level"), 1u);
    EXPECT_EQ(Events().size() > 0, true);
    EXPECT_TRUE(log.Contains(engine::LogKind::Log, "DropMode_GiveUp: 1"));
    ASSERT_TRUE(Until([] { return InMergeScene(); }));
    EXPECT_EQ(CampaignModeDI::MaxLevelCompleted(), 0) << "a give-up completes nothing";
}

TEST_F(LevelFlowTest, TheLastLevelsNextIsHomeAndAnUnansweredAdIsGivenUp) {
    const int last = CampaignModeSystem::CampaignLevelTable::MaxLevel();
    CampaignModeDI::SetLevelCompleted(last - 1);
    Enter();
    EXPECT_EQ(CampaignModeDI::LevelSelected(), last);
    // Every goal met (the count itself is the goals' own concern).
    for (const engine::Ref<GoalUI>& cell : Play()->goalManager->listGoalUI)
        while (!cell->IsFullProgress()) cell->IncreaseProgress();
    ASSERT_TRUE(Until([] { return InState(PegfallGamePlay::kWin); }, 5.0));
    // The campaign ends past level 1000, so its last win starts a league and opens the league's popup.
    PopupWinCampaignModeWithTrophyLeagueManager& league = *Manager()->popupWinWithTrophyLeague;
    ASSERT_TRUE(Until([&] { return league.Opening; }, 6.0));
    // From here an ad's callback is queued and the test does not call Answer(), so the level has
    // to get home on its own time limit.
    ads->hold = true;
    Press(league.buttonClaim);
    league.buttonClaim->InvokeOnClick();
    ASSERT_TRUE(Until([this] { return ShowsOf("interstitial pegfall_mode/back_to_home") == 1u; }, 10.0))
        << "no level after the last: home";
    // The count starts once the interstitial has been asked for. Still waiting after 29 s and home
    // within 2 s more puts the limit between 29 and 31 s.
    Seconds(29.0);
    EXPECT_FALSE(InMergeScene()) << "waiting for the interstitial";
    ASSERT_TRUE(Until([] { return InMergeScene(); }, 2.0)) << "given up after 30 s";
    EXPECT_TRUE(log.Contains(engine::LogKind::Warning,
                             "PegfallModeManager: the interstitial \"back_to_home\" did not answer within 30 s; the level goes on without it"));
    EXPECT_EQ(CampaignModeDI::LevelSelected(), last) << "never past the campaign";
}

TEST_F(LevelFlowTest, AWinInsideTheLeagueEarnsTrophiesOnClaim) {
    // More than 1000 levels completed (the league is open) and a league starts with the win.
    CampaignModeDI::SetMaxLevelCompleted(1005);
    const int coins = CoinBalance::Balance();
    const auto trophies = GameItemSystem::InventoryDI::GetAmount(TrophyLeagueSystem::TrophyLeagueDI::trophy_item_id);
    Enter();
    for (const engine::Ref<GoalUI>& cell : Play()->goalManager->listGoalUI)
        while (!cell->IsFullProgress()) cell->IncreaseProgress();
    ASSERT_TRUE(Until([] { return InState(PegfallGamePlay::kWin); }, 5.0));
    PopupWinCampaignModeWithTrophyLeagueManager& league = *Manager()->popupWinWithTrophyLeague;
    ASSERT_TRUE(Until([&] { return league.Opening; }, 2.0));
    EXPECT_FALSE(Manager()->popupWin->Opening);
    EXPECT_EQ(CoinBalance::Balance(), coins) << "paid only on claim";
    Press(league.buttonClaim);
    league.buttonClaim->InvokeOnClick();
    // No frame is stepped after the two presses: the first pays 20 coins and 10 trophies inside
    // the click, and the second must add nothing to either sum.
    EXPECT_EQ(CoinBalance::Balance(), coins + 20);
    EXPECT_EQ(GameItemSystem::InventoryDI::GetAmount(TrophyLeagueSystem::TrophyLeagueDI::trophy_item_id), trophies + 10);
    ASSERT_TRUE(Until([] { return InMergeScene(); }, 10.0)) << "the claim ends at home";
    EXPECT_EQ(ShowsOf("interstitial pegfall_mode/back_to_home"), 1u);
}

TEST_F(LevelFlowTest, ASelectedLevelOutsideTheCampaignFallsBack) {
    CampaignModeDI::SetLevelCompleted(1);
    CampaignModeDI::SetLevelSelected(CampaignModeSystem::CampaignLevelTable::MaxLevel() + 1);
    // The scene is loaded without the play button, so it starts from the stored selection, one
    // level past the campaign's end.
    SceneLoader::Instance()->LoadPuzzle();
    ASSERT_TRUE(Until([] { return InState(PegfallGamePlay::kPlaying); }));
    EXPECT_EQ(Play()->RemainingMoves, 25) << "the highest playable level, 2";
    // The fallback also corrects the stored selection, so later readers see the level that is
    // really being played.
    EXPECT_EQ(CampaignModeDI::LevelSelected(), 2);
    EXPECT_EQ(Manager()->textLevel->GetText(), "Level 2");
    EXPECT_GE(log.CountKind(engine::LogKind::Error), 1u);
}

}  // namespace
}  // namespace Pegfall::test
