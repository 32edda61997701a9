// The league's screens: the open-league button and its notice, the result sequence with the claim and
// the rank-group change, the multiplier window over the fake ad network, the multiplier button and mark,
// and the league countdown.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsManager.h"
#include "ads/networks/fake/FakeAdsScreens.h"
#include "ads/networks/fake/FakeAdsService.h"
#include "data/prefs/PrefData.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/league/ButtonOpenTrophyLeague.h"
#include "meta/league/ButtonOpenTrophyMultiplier.h"
#include "meta/league/LeagueScreens.h"
#include "meta/league/PopupAllRankGroupManager.h"
#include "meta/league/PopupTrophyLeagueClaimRewardManager.h"
#include "meta/league/PopupTrophyLeagueRacingManager.h"
#include "meta/league/PopupTrophyLeagueResultManager.h"
#include "meta/league/PopupTrophyMultiplierManager.h"
#include "meta/league/TrophyLeagueLeaderboard.h"
#include "meta/league/TrophyLeagueSystemManager.h"
#include "meta/league/TrophyLeagueTimeDisplayer.h"
#include "meta/league/TrophyMultiplierRunningMarkAtButtonPlay.h"
#include "tests/meta/league/LeagueFixture.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/panel/ButtonBase.h"
#include "ui/popups/ExpirationTimeDisplayer.h"
#include "ui/popups/PopupNotifyWhenFeatureWillUnlock.h"
#include "ui/popups/PopupOverlayAll.h"
#include "ui/window/WindowManager.h"

namespace meta::test {
namespace {

using Nimbo::AdsSystem::AdsManager;
using Nimbo::AdsSystem::AdsServices::Fake::FakeAdsActiveMode;
using Nimbo::AdsSystem::AdsServices::Fake::FakeAdsService;
using Nimbo::WindowSystem::WindowManager;
using namespace TrophyLeagueSystem;

// Drives the league windows as a player would: a test sets the level, clock and saved league,
// clicks a control, lets time run and reads back window state, texts and cash. The helpers build
// the home controls, put a fake ad network behind the ads facade and answer the ad it shows. State
// passes between the steps through statics such as PrefData, TrophyLeagueDI and WindowManager, so
// the order of setup and clicks matters. A window is looked up with its manager's GetWindow only
// after time has been advanced, since opening and closing are given time to play out.
class TrophyLeaguePopupsTest : public LeagueTest {
protected:
    static bool Open(std::string_view window) { return WindowManager::IsWindowOpened(window); }

    // Returns the controls by value while the canvas reference stays local. A missing root is
    // recorded with EXPECT, because gtest's ASSERT macros need a function that returns void, so
    // the caller carries on after that failure.
    Screens::HomeControls Home() {
        engine::Ref<engine::Canvas> canvas = Nimbo::UI::LayoutBuilder::CreateScreenCanvas("Home", 0);
        Screens::HomeControls controls = Screens::BuildHomeControls(canvas->GetRectTransform());
        EXPECT_NE(controls.root, nullptr);
        return controls;
    }

    // The fake network behind an initialised ads facade.
    FakeAdsService& Ads() {
        engine::Ref<engine::SceneObject> network = engine::SceneObject::Create("Fake Ads");
        // The network object is marked to outlive scene loads, because the manager below keeps a
        // plain pointer to its component.
        network->KeepAcrossLoads();
        FakeAdsService& fake = *network->AddComponent<FakeAdsService>();
        fake.activeMode = FakeAdsActiveMode::On;
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Ads Manager");
        AdsManager& manager = *object->AddComponent<AdsManager>();
        // Automatic start is switched off so that the service list can be filled first; the
        // explicit Initialize below then finds the fake in it.
        manager.autoInitializeOnStart = false;
        manager.listAdsService.emplace_back(&fake);
        manager.Initialize();
        // Initialisation may need some frames. The loop stops as soon as it is done and gives up
        // after ten, so a facade that does not come up fails the check below instead of hanging
        // the run.
        for (int i = 0; i < 10 && !AdsManager::IsInitialized(); ++i) Frames(1);
        EXPECT_TRUE(AdsManager::IsInitialized());
        return fake;
    }
    // Watches the offered ad and taps `button` of its screen.
    void AnswerAd(FakeAdsService& fake, bool finish) {
        // The ad screen gets a second to open after the tap that asked for it. The ASSERTs below
        // leave only this helper when they fail; the calling test goes on.
        Advance(1.0);
        auto* screen = fake.FakeAdsFullScreenUI();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->IsOpen());
        (finish ? screen->buttonFinish : screen->buttonSkip)->Click();
        // Half a second lets the ad's outcome travel back to the window that asked for it, so
        // callers can check the result at once.
        Advance(0.5);
    }
};

TEST_F(TrophyLeaguePopupsTest, TheLeagueButtonOpensTheLeagueOrSaysWhenItUnlocks) {
    const Screens::HomeControls home = Home();
    // The unlock level is 1000, so 999 is the last level that still gets the notice, and 1000, set
    // further down, is the first that opens the league.
    SetMaxLevelCompleted(999);
    home.openLeague->button->Click();
    Advance(0.5);
    auto* notice = Shared::UI::PopupNotifyWhenFeatureWillUnlockManager::GetWindow();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->GetWindowComponent()->IsOpened());
    EXPECT_EQ(notice->textNotify->GetText(),
              "<color=green>Trophy League</color> will unlock at level <color=green>1000</color>!");
    EXPECT_FALSE(Open(PopupTrophyLeagueRacingManager::kWindowPath));
    // The notice is closed before the second click, so the later checks start from a screen
    // without it.
    notice->SimpleClose();
    Advance(0.5);

    SetMaxLevelCompleted(1000);
    home.openLeague->button->Click();
    Advance(0.5);
    EXPECT_TRUE(Open(PopupTrophyLeagueRacingManager::kWindowPath)) << "also when no league runs";
    EXPECT_FALSE(Open(PopupTrophyLeagueResultManager::kWindowPath)) << "no league has ended";
}

// A mode panel's own button (the panel kit's) carries the league button: its clicks open the league, and a
// destroyed league button no longer answers them.
TEST_F(TrophyLeaguePopupsTest, TheLeagueButtonAnswersAPanelButton) {
    engine::Ref<engine::Canvas> canvas = Nimbo::UI::LayoutBuilder::CreateScreenCanvas("Mode Panel", 0);
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("BtnTrophy");
    object->GetTransform().SetParent(&canvas->GetTransform(), false);
    // The panel button is put on the object before the league component, so it is already there
    // when the league component is added.
    ButtonBase& panelButton = *object->AddComponent<ButtonBase>();
    engine::Ref<ButtonOpenTrophyLeague> league = object->AddComponent<ButtonOpenTrophyLeague>();
    SetMaxLevelCompleted(1000);

    panelButton.InvokeOnClick();
    Advance(0.5);
    ASSERT_TRUE(Open(PopupTrophyLeagueRacingManager::kWindowPath));

    // The window has to be closed first; otherwise the last check would find it still open from
    // the first click and say nothing about the second.
    PopupTrophyLeagueRacingManager::GetWindow()->SimpleClose();
    Advance(0.5);
    // Only the league component is destroyed. Its object and the panel button stay, so the next
    // click still fires and shows whether the subscription went away with the component.
    engine::Destroy(league);
    Frames(1);
    panelButton.InvokeOnClick();
    Advance(0.5);
    EXPECT_FALSE(Open(PopupTrophyLeagueRacingManager::kWindowPath));
}

TEST_F(TrophyLeaguePopupsTest, ALeagueEndedBeforeThisRunEndsInTheResultClaimAndRankGroups) {
    // This is a Wednesday in the league week that ends on Monday 14 December. The league is
    // started and scored here, then left to run out while the game is not running.
    SetUtcNow(Utc(2026, 12, 9, 12));
    (void)engine::SceneObject::Create("League")->AddComponent<TrophyLeagueSystemManager>();
    SetTrophies(900);  // first of Bronze
    Restart();

    SetUtcNow(Utc(2026, 12, 16, 12));  // the next week
    SetMaxLevelCompleted(1000);
    // Cash starts from zero so that the payout can be read directly as 300 later on.
    PrefData::SetCash(0);
    (void)engine::SceneObject::Create("League")->AddComponent<TrophyLeagueSystemManager>();
    ASSERT_FALSE(TrophyLeagueDI::IsRacing());
    (void)PopupTrophyLeagueRacingManager::SimpleStaticOpen();
    Advance(0.6);
    EXPECT_TRUE(Open(PopupTrophyLeagueRacingManager::kWindowPath));
    auto* result = PopupTrophyLeagueResultManager::GetWindow();
    // Only the racing window was opened by hand. The result window has to come up by itself over
    // it, because the saved league is over and the player is past the unlock level.
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(Open(PopupTrophyLeagueResultManager::kWindowPath)) << "an unlocked player sees the ended league";
    EXPECT_EQ(result->leaderboard->GetCellUiPlayer()->textRank->GetText(), "1");

    result->buttonClaimReward->Click();
    Advance(0.3);
    auto* claim = PopupTrophyLeagueClaimRewardManager::GetWindow();
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ(claim->textFinishedWithRank->GetText(), "You finished 1!");
    // At 0.3 seconds the entrance is still playing and the button is hidden; by 1.8 seconds in all
    // it must be there, and only then can the claim go on.
    EXPECT_FALSE(claim->buttonClaimReward->Owner().ActiveSelf()) << "the button shows after the panel's entrance";
    Advance(1.5);
    ASSERT_TRUE(claim->buttonClaimReward->Owner().ActiveSelf());
    EXPECT_EQ(claim->rewardUiContainer->GetTransform().ChildCount(), 2) << "coins and boosters";

    // No time passes between the two clicks, so the second one meets a window that is still open.
    // A second payout would make the cash 600 instead of 300.
    claim->buttonClaimReward->Click();
    claim->buttonClaimReward->Click();  // a second tap before the window closes claims nothing
    EXPECT_EQ(PrefData::Cash(), 300);
    EXPECT_TRUE(TrophyLeagueDI::IsRacing());
    // The new league starts at the Monday of the current week, 14 December, and not at the moment
    // of the claim two days later. First place in Bronze moves the player up to Silver, and the
    // 900 trophies go back to zero.
    EXPECT_EQ(TrophyLeagueDI::LeagueStartTime(), Utc(2026, 12, 14));
    EXPECT_EQ(TrophyLeagueDI::PlayerRankGroup(), RankGroup::Silver);
    EXPECT_EQ(Trophies(), 0);

    // The rank groups open with the mark on Bronze, move it to Silver, and only then show the way on.
    Advance(0.2);
    auto* groups = PopupAllRankGroupManager::GetWindow();
    ASSERT_NE(groups, nullptr);
    // Finds a cell's position by its rank group, not by its place in the list. An unknown group
    // gives the zero vector, since the lambda must return something.
    const auto cellAt = [groups](RankGroup g) {
        for (const auto& cell : groups->listCellUI)
            if (cell->rankGroup == g) return cell->GetTransform().Position();
        return engine::Vector3{};
    };
    EXPECT_FALSE(groups->buttonContinue->Owner().ActiveSelf());
    EXPECT_EQ(groups->markCurrent->GetTransform().Position(), cellAt(RankGroup::Bronze));
    // Counted from the claim, the checks fall at 0.2, 0.7 and 1.9 seconds: mark on Bronze, way on
    // still hidden, then mark on Silver with the button shown.
    Advance(0.5);
    EXPECT_FALSE(groups->buttonContinue->Owner().ActiveSelf());
    Advance(1.2);
    EXPECT_EQ(groups->markCurrent->GetTransform().Position(), cellAt(RankGroup::Silver));
    EXPECT_TRUE(groups->buttonContinue->Owner().ActiveSelf());
    for (const auto& cell : groups->listCellUI) EXPECT_EQ(cell->IsCurrent, cell->rankGroup == RankGroup::Silver);
    // This cell is taken by its index, so the ASSERT below guards against a changed list order
    // before the scale is read.
    const auto* silver = groups->listCellUI[4].Get();
    ASSERT_EQ(silver->rankGroup, RankGroup::Silver);
    // The scale is compared exactly, so the animation has to finish on 1.05 and not merely close
    // to it.
    EXPECT_EQ(silver->iconContainer->GetTransform().LocalScale().x, 1.05f);

    groups->buttonContinue->Click();
    Advance(0.5);
    EXPECT_FALSE(Open(PopupAllRankGroupManager::kWindowPath));
    // The racing window below shows the new league: the player at 0 trophies among Silver's bots.
    auto* racing = PopupTrophyLeagueRacingManager::GetWindow();
    EXPECT_EQ(racing->leaderboard->GetCellUiPlayer()->textTrophyAmount->GetText(), "0");
    // The list holds one cell for each Silver bot and one more for the player.
    EXPECT_EQ(racing->leaderboard->listCellUI.size(),
              TrophyLeagueBotTable::BotRowsOf(RankGroup::Silver).size() + 1);
    EXPECT_EQ(PrefData::Cash(), 300);
}

TEST_F(TrophyLeaguePopupsTest, TheMultiplierStartsOnlyForAWatchedAd) {
    SetMaxLevelCompleted(1000);
    // The ad network is ready before the multiplier window is opened, because its button asks for
    // an ad when tapped.
    FakeAdsService& fake = Ads();
    (void)engine::SceneObject::Create("League")->AddComponent<TrophyLeagueSystemManager>();
    const Screens::HomeControls home = Home();
    Frames(2);
    ASSERT_TRUE(home.openMultiplier->IsButtonShown());
    EXPECT_FALSE(home.runningMark->cardPivot->ActiveSelf());

    home.openMultiplier->button->Click();
    Advance(0.5);
    auto* popup = PopupTrophyMultiplierManager::GetWindow();
    ASSERT_NE(popup, nullptr);
    popup->buttonMultiplier->Click();
    AnswerAd(fake, false);
    EXPECT_FALSE(TrophyLeagueDI::IsMultiTrophyRunning());
    EXPECT_TRUE(Open(PopupTrophyMultiplierManager::kWindowPath)) << "a skipped ad leaves the window open";
    EXPECT_TRUE(home.openMultiplier->IsButtonShown());

    // The same window pointer is used again, which holds because the skipped ad left the window
    // open.
    popup->buttonMultiplier->Click();
    AnswerAd(fake, true);
    EXPECT_TRUE(TrophyLeagueDI::IsMultiTrophyRunning());
    EXPECT_FALSE(Open(PopupTrophyMultiplierManager::kWindowPath));
    EXPECT_FALSE(home.openMultiplier->IsButtonShown());
    // The mark's entrance: input held by the overlay until its countdown has grown in.
    EXPECT_TRUE(home.runningMark->cardPivot->ActiveSelf());
    EXPECT_GT(UI::PopupOverlayAll::ShowQueueCount(), 0);
    Advance(2.0);
    EXPECT_EQ(UI::PopupOverlayAll::ShowQueueCount(), 0);
    EXPECT_EQ(home.runningMark->cardCanvasGroup->Alpha(), 1.0f);
    EXPECT_EQ(home.runningMark->expirationTimeDisplayerPanel->GetTransform().LocalScale(), engine::Vector3::One());
    const std::string left = home.runningMark->expirationTimeDisplayer->textTime->GetText();
    // A search for the prefix at position 0 succeeds only when the text begins with it. About 2.5
    // seconds have gone since the ad was finished, so the time left reads some 14 minutes and 57
    // seconds, and any value from 50 to 59 seconds passes.
    EXPECT_EQ(left.rfind("14m:5", 0), 0u) << left;

    // Fifteen minutes later the card goes and the button comes back.
    Advance(15 * 60);
    // Some 2.5 seconds of the multiplier were already used, so a further 900 seconds end just past
    // its expiry.
    EXPECT_FALSE(home.runningMark->cardPivot->ActiveSelf());
    EXPECT_TRUE(home.openMultiplier->IsButtonShown());
}

TEST_F(TrophyLeaguePopupsTest, TheMultiplierButtonWaitsForTheUnlock) {
    (void)engine::SceneObject::Create("League")->AddComponent<TrophyLeagueSystemManager>();
    const Screens::HomeControls home = Home();
    Frames(2);
    EXPECT_FALSE(home.openMultiplier->IsButtonShown());
    SetMaxLevelCompleted(1000);
    // Nothing here refreshes the button directly; it has to appear within 1.1 seconds of the level
    // change.
    Advance(1.1);
    EXPECT_TRUE(home.openMultiplier->IsButtonShown()) << "the manager's unlock event shows it";
}

TEST_F(TrophyLeaguePopupsTest, TheCountdownShowsDaysAndHoursToTheLeagueEnd) {
    SetLeague(Utc(2026, 12, 14));
    // The league that starts on 14 December ends on the 21st at midnight. Going back 2 days, 21
    // hours and 5 minutes gives 18 December, 02:55, and the five spare minutes keep the hour at 21
    // while the first frames run.
    SetUtcNow(Utc(2026, 12, 21).AddTicks(-(TimeSpan(2, 21, 5, 0).Ticks())));
    const Screens::HomeControls home = Home();
    int expired = 0;
    int minutes = 0;
    // Both callbacks are set before any frame runs, because the first display already raises the
    // minutes event, which is why the count is 1 straight afterwards.
    home.countdown->onExpiration = [&expired] { ++expired; };
    home.countdown->onMinutes = [&minutes] { ++minutes; };
    Frames(2);
    EXPECT_EQ(home.countdown->textTime->GetText(), "02d:21h");
    EXPECT_EQ(minutes, 1);
    // A span of 61 seconds holds at least one change of minute, so the count is checked as a lower
    // bound.
    Advance(61);
    EXPECT_GE(minutes, 2);
    // The clock jumps to one second before the end. The 2.5 seconds that follow cross the end and
    // leave 1.5 seconds for the tick that notices it.
    SetUtcNow(Utc(2026, 12, 20, 23, 59, 59));
    Advance(2.5);  // the tick that finds the end comes within a second of it
    EXPECT_EQ(home.countdown->textTime->GetText(), "00d:00h");
    EXPECT_EQ(expired, 1);
    Advance(3);
    EXPECT_EQ(expired, 1) << "the ticking ended";
}

}  // namespace
}  // namespace meta::test
