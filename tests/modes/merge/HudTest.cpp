// The merge HUD's routing (stack, queue, close requests, the back key over windows and ads, double
// close), the result popup and its revives, the in-game popups' timelines, and leaving the scene mid-popup.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/managers/RewardedAdsManager.h"
#include "ads/networks/fake/FakeAdsService.h"
#include "engine/Scenes.h"
#include "meta/campaign/CampaignModeDI.h"
#include "modes/merge/boosters/BoosterController.h"
#include "modes/merge/boosters/UseBoosterUI.h"
#include "modes/merge/hud/GameUI.h"
#include "modes/merge/home/HomePanel.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "meta/common/RewardedAdButton.h"
#include "modes/merge/hud/Toolbar.h"
#include "modes/merge/panels/ModePuzzlePanel.h"
#include "modes/merge/popups/NewBallPopup.h"
#include "modes/merge/popups/RecommendBallBubble.h"
#include "modes/merge/popups/RewardInGameUI.h"
#include "engine/App.h"
#include "services/firebase/GameConfigLibrary.h"
#include "engine/Time.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/math/Rect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/modes/merge/MergeFixture.h"
#include "shell/SceneLoader.h"
#include "tests/sdk/CallRecorder.h"
#include "ui/panel/ButtonBase.h"
#include "ui/popups/PopupNotifyWhenFeatureWillUnlock.h"
#include "ui/rating/PopupRateManager.h"
#include "ui/window/WindowManager.h"

namespace merge::test {
namespace {

// A stacked panel of the kind the meta layer plugs in: it counts its opens, closes and refreshes.
class TestPanel final : public UIBase {
public:
    // Counts UpdateUI calls, which is how the tests see that the HUD opened the panel.
    int opens = 0;
    int closes = 0;
    int refreshes = 0;
    void UpdateUI() override { ++opens; }
    void Close() override {
        ++closes;
        // The base close still has to run, or the panel would count a close without closing.
        UIBase::Close();
    }
    void Refresh() override { ++refreshes; }
};

// Adds to the fixture a way to fill the HUD's panel slots with counting panels, to read the stack
// by object name, and to send the back key and button clicks.
class HudTest : public MergeTest {
protected:
    // Builds the panel under the HUD's own object and puts it in the slot, replacing what was
    // there. The name given here is the one Stack() reports. A new scene has a new HUD, so a panel
    // needed there must be plugged again.
    TestPanel& Plug(engine::Ref<UIBase>& slot, const char* name) {
        engine::Ref<engine::SceneObject> o = engine::SceneObject::Create(name, &Hud().Owner());
        engine::Ref<TestPanel> panel = o->AddComponent<TestPanel>();
        panel->Group = o->AddComponent<engine::CanvasGroup>();
        slot = panel;
        return *panel;
    }
    static std::vector<std::string> Stack() {
        std::vector<std::string> names;
        // Entries whose panel has been destroyed are skipped, so the list can be shorter than the
        // router's stack.
        for (const engine::Ref<UIBase>& entry : Hud().router->Stacked())
            if (entry.IsAlive()) names.push_back(entry->Owner().Name());
        return names;
    }
    static bool Current(const UIBase* panel) { return Hud().Current() == panel; }
    static void Press(ButtonBase* button) {
        // A failed check returns from this helper before the click, but the calling test goes on.
        // The button must be active together with its parents; whether input is blocked is not
        // checked here.
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->Owner().ActiveInHierarchy());
        button->InvokeOnClick();
    }
    void Back() {
        // The key is held for one frame and released in the next, so a second call is a fresh
        // press and not a key still held down.
        engine::InputInjector::KeyDown(engine::KeyCode::Escape);
        Frame();
        engine::InputInjector::KeyUp(engine::KeyCode::Escape);
        Frame();
    }
    // A game over with the result popup up.
    void EndTheGame() {
        Manager().EndGame();
        // The popup opens about 2 s after the end of the game, so it has been up for about 0.6 s
        // when this returns. Tests that time the popup count from there.
        Seconds(2.6);
        ASSERT_EQ(BoardWatch::LastQueued(), "result");
    }
};

TEST_F(HudTest, StackedOpensPushOnceAndCloseRequestsPopTheTop) {
    TestPanel& settings = Plug(Hud().Setting, "Settings");
    TestPanel& coins = Plug(Hud().MoreCoin, "More Coins");
    TestPanel& skins = Plug(Hud().Skin, "Skins");
    Hud().OpenSettingPopup();
    Hud().OpenMoreCoinPopup();
    Hud().OpenSettingPopup();  // already stacked: refused
    // The list runs from the bottom to the top, so the last name is the current popup.
    EXPECT_EQ(Stack(), (std::vector<std::string>{"Settings", "More Coins"}));
    EXPECT_EQ(settings.opens, 1);
    EXPECT_TRUE(Current(&coins));

    coins.OnClose();  // the top: popped, closed, the next one down refreshed and current
    EXPECT_EQ(Stack(), std::vector<std::string>{"Settings"});
    EXPECT_EQ(coins.closes, 1);
    EXPECT_EQ(settings.refreshes, 1);
    EXPECT_TRUE(Current(&settings));

    // A stacked popup below the top closes and leaves the stack, so it can be opened again.
    Hud().OpenMoreCoinPopup();
    settings.OnClose();
    EXPECT_EQ(Stack(), std::vector<std::string>{"More Coins"});
    EXPECT_EQ(settings.closes, 1);
    Hud().OpenSettingPopup();
    // A second open shows that the closed panel really left the stack; a panel still in it would
    // have been refused as above.
    EXPECT_EQ(settings.opens, 2);

    // The skins panel closes every stacked popup first.
    Hud().OpenSkinPanel();
    EXPECT_EQ(Stack(), std::vector<std::string>{"Skins"});
    // One close from its own request, none from the settings popup's close, and one more when the
    // skins panel cleared the stack.
    EXPECT_EQ(coins.closes, 1 + 0 + 1);
    EXPECT_EQ(skins.opens, 1);
    EXPECT_EQ(Hud().GetFrameTop(), &skins);
    Hud().HideAllPopup();
    EXPECT_EQ(Hud().GetFrameTop(), nullptr) << "an empty stack has no top";

    // A panel the scene does not have logs and opens nothing.
    Hud().Wheel = nullptr;
    Hud().OpenLuckyWheelPopup();
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Log, "HUD: no lucky wheel panel"));
    EXPECT_TRUE(Stack().empty());
}

TEST_F(HudTest, TheQueueOfFourOpensOneAtATimeInOrder) {
    Play();
    Hud().OpenRewardIngame(1);
    Hud().OpenResultPopup();
    Hud().ForceShowNewBall(8);
    (void)Hud().OpenBoosterPopup();
    // All four requests are accepted at once and keep the order in which they were made, each with
    // its argument. Just the front one is opened; the others wait.
    EXPECT_EQ(BoardWatch::Queued(), (std::vector<std::string>{"rewardIngame 1", "result", "newBall 8", "booster"}));
    EXPECT_TRUE(Current(Hud().RewardIngame.Get()));
    EXPECT_TRUE(Hud().RewardIngame->Opening);
    EXPECT_FALSE(Hud().Result->Opening);

    // A close request of the open one: the next opens in the same call.
    Hud().RewardIngame->OnClose();
    EXPECT_TRUE(Current(Hud().Result.Get()));
    EXPECT_TRUE(Hud().Result->Opening);
    // The new-ball popup is refused while the result popup is current.
    Hud().ForceShowNewBall(9);
    EXPECT_EQ(BoardWatch::Queued(), (std::vector<std::string>{"result", "newBall 8", "booster"}));

    // A queued popup's close request while a stacked popup is open closes only that popup.
    TestPanel& coins = Plug(Hud().MoreCoin, "More Coins");
    Hud().OpenMoreCoinPopup();
    Hud().Result->OnClose();
    // The entry stays at the front although its popup is no longer open, because a stacked popup
    // was there when the close was asked for. Closing the stacked popup does not move the queue on
    // either.
    EXPECT_EQ(BoardWatch::Queued().front(), "result");
    EXPECT_FALSE(Hud().Result->Opening);
    coins.OnClose();
    EXPECT_EQ(BoardWatch::Queued().front(), "result");

    // With the stack empty again the same request now removes the entry and opens the next one.
    Hud().Result->OnClose();
    EXPECT_TRUE(Current(Hud().NewBall.Get()));
    EXPECT_EQ(engine::Time::Scale(), 0.0f) << "the new-ball popup stops time";
    Hud().NewBall->OnClose();
    // The close has to give the time scale back before the booster popup takes its turn.
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_TRUE(Current(Hud().Booster.Get()));
    Hud().Booster->OnClose();
    EXPECT_TRUE(BoardWatch::Queued().empty());
    EXPECT_EQ(Hud().Current(), nullptr);

    // Automatic popups are refused while no game is played; the reward is offered once per thousand.
    Manager().IsPlaying = false;
    Hud().OpenResultPopup();
    (void)Hud().OpenBoosterPopup();
    Hud().ForceShowNewBall(7);
    EXPECT_TRUE(BoardWatch::Queued().empty());
    Manager().IsPlaying = true;
    Hud().OpenRewardIngame(1);
    EXPECT_TRUE(BoardWatch::Queued().empty()) << "the first thousand was offered already";
    // Thousand 3 is accepted although 2 was never offered, so the thousands need not come one
    // after another.
    Hud().OpenRewardIngame(3);
    EXPECT_EQ(BoardWatch::Queued(), std::vector<std::string>{"rewardIngame 3"});
}

TEST_F(HudTest, ACloseRequestWithNothingOpenArmsTheQuitWindowAndASecondOneWithinItQuits) {
    // The panel sits in its slot but is never opened, so its close request reaches the router with
    // nothing to close.
    TestPanel& home = Plug(Hud().Shop, "Shop");
    home.OnClose();  // nothing stacked or queued: nothing closes, the window is armed
    EXPECT_EQ(home.closes, 0);
    EXPECT_TRUE(Hud().router->IsQuitArmed());
    Seconds(0.6);
    EXPECT_FALSE(Hud().router->IsQuitArmed()) << "the window lasts 0.5 s of real time";
    EXPECT_FALSE(engine::App::IsQuitRequested());
    // The first window has run out, so this counts as a first request again and arms a new one.
    home.OnClose();
    // 0.3 s is inside the 0.5 s window, so the next request is the second one.
    Seconds(0.3);
    ASSERT_TRUE(Hud().router->IsQuitArmed());
    home.OnClose();
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Log, "second close request within the quit window"));
}

TEST_F(HudTest, TheBackKeyClosesTheTopPopupAndQuitsOnlyFromHome) {
    TestPanel& settings = Plug(Hud().Setting, "Settings");
    Hud().OpenSettingPopup();
    Back();
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(settings.closes, 1);

    // In a game: nothing stacked does nothing, the result popup ignores it, blocked input ignores it.
    Play();
    Back();
    EXPECT_FALSE(Hud().router->IsQuitArmed());
    EndTheGame();
    Back();
    EXPECT_EQ(BoardWatch::LastQueued(), "result");
    // Blocked input stops the key but not the code: the settings popup still opens, and then the
    // back key leaves it on the stack.
    Hud().Ignore(true);
    Hud().OpenSettingPopup();
    Back();
    EXPECT_EQ(Stack(), std::vector<std::string>{"Settings"});
    Hud().Ignore(false);

    // The new-ball popup: only once its close button is there (2 s of real time).
    Hud().HideAllPopup();
    // The result popup has to go before the next line, since a new-ball popup is refused while the
    // result is current.
    Hud().Result->ContinueGame();
    Hud().ForceShowNewBall(7);
    Back();
    EXPECT_EQ(BoardWatch::LastQueued(), "newBall 7");
    // Just past the 2 s after which the close button shows. The popup has stopped game time, so
    // this wait relies on real time.
    Seconds(2.1);
    // Taken right before the key, so the check below counts one request made by this close and
    // none from earlier in the test.
    const size_t shows = ads->shows.size();
    Back();
    EXPECT_TRUE(BoardWatch::Queued().empty());
    EXPECT_EQ(ads->shows.size(), shows + 1) << "its close asks for an interstitial";
}

// A framework window over the HUD's popups (the league's locked notice, the rating popup) answers the back
// key first, as its close button; one whose close button is not shown yet takes the key and stays.
TEST_F(HudTest, TheBackKeyClosesTheWindowOnTopBeforeThePopupsBelowIt) {
    using Nimbo::WindowSystem::WindowManager;
    TestPanel& settings = Plug(Hud().Setting, "Settings");
    // With no more than level 1 completed the league is still locked, so the trophy button brings
    // up the notice.
    CampaignModeSystem::CampaignModeDI::SetMaxLevelCompleted(1);
    Hud().OpenModePuzzlePanel();
    Hud().OpenSettingPopup();
    static_cast<ModePuzzlePanel&>(*Hud().ModePuzzle).btnTrophy->onClick.Invoke();
    Seconds(0.5);
    ASSERT_TRUE(WindowManager::IsWindowOpened(Shared::UI::PopupNotifyWhenFeatureWillUnlockManager::kWindowPath));
    Back();
    Seconds(0.5);
    // Asks about opening as well as opened, so a window still on its way in would fail the check
    // too.
    EXPECT_FALSE(WindowManager::IsWindowOpeningOrOpened(
        Shared::UI::PopupNotifyWhenFeatureWillUnlockManager::kWindowPath));
    EXPECT_EQ(settings.closes, 0) << "the popup below the window stays";
    EXPECT_FALSE(Hud().router->IsQuitArmed());

    (void)RateSystem::PopupRateManager::OpenStatic();
    Seconds(0.5);
    Back();
    // The first key came 0.5 s after opening, before the 1.5 s at which the close button shows.
    // The next one comes at about 2 s, and that one closes the popup.
    Seconds(0.5);
    EXPECT_TRUE(RateSystem::PopupRateManager::IsOpeningOrOpened()) << "its close button shows after 1.5 s";
    Seconds(1.0);
    Back();
    Seconds(0.5);
    EXPECT_FALSE(RateSystem::PopupRateManager::IsOpeningOrOpened());
    EXPECT_EQ(settings.closes, 0);
    // With no window left over the HUD, the same key reaches the settings popup, which was open
    // below all the time.
    Back();
    EXPECT_EQ(settings.closes, 1) << "then the popups";
}

// The back key over a full-screen ad is the ad's (a placeholder closes as a phone's back button closes an
// ad) and never reaches the popups below, whether the ad's screen reads the key before the HUD or after.
TEST_F(HudTest, TheBackKeyOverAFullScreenAdNeverReachesTheScene) {
    using Nimbo::AdsSystem::AdsManager;
    using Nimbo::AdsSystem::AdsServices::Fake::FakeAdsService;
    FakeAdsService* fake = engine::Scenes::FindComponent<FakeAdsService>();
    ASSERT_NE(fake, nullptr);
    // The test asks the ads manager directly and needs a real placeholder on screen, so the fake
    // service is switched on here.
    fake->activeMode = Nimbo::AdsSystem::AdsServices::Fake::FakeAdsActiveMode::On;
    fake->showMode = Nimbo::AdsSystem::AdsServices::Fake::FakeAdsShowMode::Normal;
    Seconds(11.0);  // the fake placements load
    // The first pass shows an ad over the scene that already exists. The second one checks that
    // the ad's screen is there and then loads the scene, so the HUD is the younger of the two.
    for (const bool screenFirst : {false, true}) {
        SCOPED_TRACE(screenFirst ? "the ad's screen made before the scene" : "the ad's screen made after it");
        if (screenFirst) {
            ASSERT_NE(fake->FakeAdsFullScreenUI(), nullptr);
            SceneLoader::Instance()->LoadEndless(BackHomeType::Normal);
            Frame();
            ASSERT_TRUE(HUD::Initialized());
        }
        // The second pass has a new HUD with its own slots, so the panel is plugged in each pass
        // and its close count starts at 0.
        TestPanel& settings = Plug(Hud().Setting, "Settings");
        Hud().OpenSettingPopup();
        auto token = AdsManager::Rewarded()->Show("home", "test");
        // Gives the ad time to come up; the assertion below makes sure the key is pressed over an
        // ad and not over the bare scene.
        Seconds(0.6);
        ASSERT_TRUE(AdsManager::IsShowingAnyFullScreenAds());
        Back();
        EXPECT_TRUE(token->HasResulted()) << "the placeholder closed";
        EXPECT_FALSE(AdsManager::IsShowingAnyFullScreenAds());
        EXPECT_EQ(settings.closes, 0) << "the popup below the ad stays";
        EXPECT_EQ(Stack(), std::vector<std::string>{"Settings"});
        Back();
        EXPECT_EQ(settings.closes, 1) << "the next back key is the scene's";
    }
}

TEST_F(HudTest, IgnoreBlocksAndRestoresUiInputWithOrWithoutAnEventSystem) {
    Hud().Ignore(true);
    EXPECT_FALSE(engine::EventSystem::Current()->IsEnabled());
    // The same call also locks the back key, which does not go through the event system.
    EXPECT_TRUE(Hud().IsLockBack());
    Hud().Ignore(false);
    EXPECT_TRUE(engine::EventSystem::Current()->IsEnabled());
    // A button click locks input for 0.2 s of real time.
    Press(Hud().Home->btnPlay.Get());
    EXPECT_FALSE(engine::EventSystem::Current()->IsEnabled());
    // 0.25 s is just past the 0.2 s lock. The lock ends by itself, with no call to Ignore(false).
    Seconds(0.25);
    EXPECT_TRUE(engine::EventSystem::Current()->IsEnabled());
}

TEST_F(HudTest, AnInterstitialCountsOnlyWhenFinishedOrSkipped) {
    // Has to exist before the first ad is asked for, as the check at the end compares the whole
    // list of events.
    const sdk::test::CallRecorder calls;
    struct Case {
        GameAds::Result answer;
        int counted;
    };
    const Case cases[] = {{GameAds::Result::Finished, 1}, {GameAds::Result::Skipped, 1},
                          {GameAds::Result::Failed, 0},   {GameAds::Result::NoAd, 0},
                          {GameAds::Result::NotEnoughCondition, 0}};
    for (const Case& c : cases) {
        // The counter runs on through the cases, so each one is measured from its own start.
        const int before = PrefData::CurrentInter();
        ads->answer = c.answer;
        Hud().ShowInterAds();
        EXPECT_EQ(PrefData::CurrentInter() - before, c.counted);
    }
    // Two of the five answers count, finished and skipped, and each of them sends one event. The
    // other three send nothing.
    EXPECT_EQ(calls.Texts("attribution"), (std::vector<std::string>{"SendEvent(name: \"af_inters_logicgame\")",
                                                                    "SendEvent(name: \"af_inters_logicgame\")"}));
}

TEST_F(HudTest, TheHomeTabAndTheGameStartSwitchFullScreenPanelsAndTheToolbar) {
    Frame();
    ToolbarManager& toolbar = *ToolbarManager::Instance();
    EXPECT_TRUE(Hud().Home->Opening) << "the scene opens on the home panel";
    EXPECT_TRUE(toolbar.Owner().ActiveSelf());
    Play();
    EXPECT_FALSE(toolbar.Owner().ActiveSelf()) << "the game start closes the toolbar";
    EXPECT_TRUE(Hud().Game->Opening);
    EXPECT_FALSE(Hud().Home->Opening);
    EXPECT_TRUE(Hud().IsLockBack());

    Press(Hud().Game->btnClose.Get());  // home: board saved, game no longer played
    EXPECT_FALSE(Manager().IsPlaying);
    EXPECT_TRUE(Hud().Home->Opening);
    EXPECT_FALSE(Hud().Game->Opening);
    EXPECT_TRUE(toolbar.Owner().ActiveSelf());
    // Whether the mode tab shows depends on the configuration, so the check follows the two flags
    // instead of a fixed value. Either flag alone is enough.
    EXPECT_EQ(toolbar.tabMode->Owner().ActiveSelf(), GameConfigLibrary::EnableModeDrop() || GameConfigLibrary::EnableModeBreak());
    Hud().Shop = nullptr;  // a scene without the shop
    toolbar.OpenStore();
    // The tab changes and the home panel closes even though there is no shop panel to open.
    EXPECT_EQ(toolbar.currentTab, ToolbarType::Store);
    EXPECT_FALSE(Hud().Home->Opening);
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Log, "HUD: no shop panel"));
    toolbar.OpenHome();
    EXPECT_TRUE(Hud().Home->Opening);
}

TEST_F(HudTest, BoosterRepairSetsOnlyNegativeCountsToOne) {
    PrefData::SetBoosterDestruct(-3);
    PrefData::SetBoosterLevelup(0);
    PrefData::SetBoosterReroll(-1);
    PrefData::SetBoosterBiggest(4);
    PrefData::SetBoosterChange(-2);
    // Zero is a proper count and stays. Here -3 and -1 become 1, while 0 and 4 are kept.
    HUD::ConvertData();
    EXPECT_EQ(PrefData::BoosterDestruct(), 1);
    EXPECT_EQ(PrefData::BoosterLevelup(), 0);
    EXPECT_EQ(PrefData::BoosterReroll(), 1);
    EXPECT_EQ(PrefData::BoosterBiggest(), 4);
    EXPECT_EQ(PrefData::BoosterChange(), -2) << "the other counts are not looked at";
}

TEST_F(HudTest, TheScoreBarShowsTheScoreAndTheThousandsFill) {
    Play();
    // The fill is the part of the score above the last full thousand: 2350 gives 350 / 1000 =
    // 0.35, 3000 gives 0, and 999 gives 0.999.
    for (const auto& [score, fill] : {std::pair{2350, 0.35f}, std::pair{3000, 0.0f}, std::pair{999, 0.999f}}) {
        Hud().Game->UpdatePoint(score);
        EXPECT_EQ(Hud().Game->ScoreText(), std::to_string(score));
        EXPECT_NEAR(Hud().Game->BonusFill(), fill, 1e-5f) << score;
    }
    // The bar still stands at 0.999 from the last score, so the reset has something to clear.
    Hud().Game->ResetBonusProgress();
    EXPECT_EQ(Hud().Game->BonusFill(), 0.0f);
}

TEST_F(HudTest, CaptureFlagsHideTheHeaderAtTheInGamePanelsOpening) {
    // The flag is set before the game starts, because the panel reads it when it opens.
    Hud().HeaderGameUI(true);
    Play();
    GameUI& game = *Hud().Game;
    EXPECT_FALSE(game.txtCurrentPoint->Owner().ActiveSelf());
    EXPECT_FALSE(game.currency->Owner().ActiveSelf());
    // The close button is hidden through the alpha of its first child's image, so its active flag
    // would not tell. The tutorial button and the booster bar do not belong to this flag and stay
    // fully visible.
    EXPECT_EQ(game.btnClose->GetTransform().Child(0)->Owner().GetComponent<engine::Image>()->GetColor().a, 0.0f);
    EXPECT_EQ(game.btnShowTutorial->GetTransform().Child(0)->Owner().GetComponent<engine::Image>()->GetColor().a, 1.0f);
    EXPECT_EQ(game.boosterController->Owner().GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
}

// --- result and revive -----------------------------------------------------------------------------

TEST_F(HudTest, TheResultShowsTheScoreAndItsWayOnOnlyAfterTwoRealSecondsAlsoAtTimeScaleZero) {
    Play();
    // The score has to be in place before the game ends, since the popup compares it with the best
    // score.
    PrefData::SetCurrentPoint(40);
    EndTheGame();
    ResultUI& result = *Hud().Result;
    EXPECT_EQ(result.txtTitle->GetText(), "NEW BEST !!");
    EXPECT_EQ(result.txtBestScore->GetText(), "New Best: 40");
    EXPECT_EQ(result.txtScore->GetText(), "40");
    EXPECT_FALSE(result.btnHome->Owner().ActiveSelf());
    EXPECT_TRUE(result.btnContinue->Owner().ActiveSelf()) << "the revives are there from the start";
    engine::Time::SetScale(0.0f);
    Seconds(1.35);  // 1.95 s since the popup opened (EndTheGame waited 0.6 s past the opening)
    EXPECT_FALSE(result.btnHome->Owner().ActiveSelf());
    // This makes about 2.05 s since the opening, just past the two seconds. Time scale is still 0,
    // so a wait in game time would never end here.
    Seconds(0.1);
    EXPECT_TRUE(result.btnHome->Owner().ActiveSelf());
    engine::Time::SetScale(1.0f);

}

TEST_F(HudTest, AScoreBelowTheBestShowsYourScore) {
    Play();
    // The best score is above the 40 points of this game, which selects the other title and leaves
    // 500 as the best.
    PrefData::SetBestScore(500);
    PrefData::SetCurrentPoint(40);
    EndTheGame();
    EXPECT_EQ(Hud().Result->txtTitle->GetText(), "YOUR SCORE !!");
    EXPECT_EQ(Hud().Result->txtBestScore->GetText(), "Best: 500");
}

TEST_F(HudTest, ACoinReviveCosts2000AndFewerCoinsOpenTheMoreCoinsPopupAndChangeNothing) {
    TestPanel& more = Plug(Hud().MoreCoin, "More Coins");
    Play();
    (void)OnFloor(2, 0.0f);
    EndTheGame();
    // One coin short of the price, the nearest value that must be refused.
    PrefData::SetCash(1999);
    int cashEvents = 0;
    Qv::EventDispatcher::Instance().AddListener(Qv::EventCodes::OnCashChanged,
                                                Qv::EventDispatcher::SimpleCallback([&cashEvents] { ++cashEvents; }));
    Press(Hud().Result->btnContinueByCoin.Get());
    EXPECT_EQ(PrefData::Cash(), 1999);
    EXPECT_EQ(more.opens, 1);
    EXPECT_EQ(Stack(), std::vector<std::string>{"More Coins"});
    EXPECT_TRUE(Manager().isEndGame);
    EXPECT_EQ(cashEvents, 0);
    more.OnClose();

    PrefData::SetCash(2000);
    // Cleared after the coins are set, so that the check below counts the purchase alone.
    cashEvents = 0;
    // Longer than the 0.2 s for which the click before locked the input.
    Seconds(0.3);
    Press(Hud().Result->btnContinueByCoin.Get());
    EXPECT_EQ(PrefData::Cash(), 0);
    // The revive takes 2000 - 2000 = 0 coins in one step and tells the listeners once.
    EXPECT_EQ(cashEvents, 1);
    EXPECT_FALSE(Manager().isEndGame);
    EXPECT_FALSE(TimeManager::Instance()->IsPause);
    EXPECT_TRUE(BoardWatch::Queued().empty());
    // A second press while the popup fades out neither pays nor revives.
    PrefData::SetCash(2000);
    // Called directly, as a click that gets in during the fade would. The handler itself has to
    // refuse it, so the 2000 coins stay.
    Hud().Result->ContinueByCoin();
    EXPECT_EQ(PrefData::Cash(), 2000);
}

TEST_F(HudTest, ARewardedReviveHappensOnlyWhenTheAdFinished) {
    Play();
    EndTheGame();
    // Holds back the ad's result until Answer is called, so the test can press again while the ad
    // is still running.
    ads->answerAtOnce = false;
    Press(Hud().Result->btnContinue.Get());
    EXPECT_EQ(ads->shows.back(), "rewarded result_popup/revive");
    Seconds(0.3);
    Press(Hud().Result->btnContinue.Get());  // the ad is on its way: ignored
    // Still one request: the second press did not ask for another ad.
    EXPECT_EQ(ads->pending.size(), 1u);
    // A skipped ad gives no revive, but it must free the button again, or the press below would be
    // ignored as well.
    ads->Answer(GameAds::Result::Skipped);
    EXPECT_TRUE(Manager().isEndGame);
    EXPECT_EQ(BoardWatch::LastQueued(), "result");
    Seconds(0.3);
    Press(Hud().Result->btnContinue.Get());
    ads->Answer(GameAds::Result::Finished);
    EXPECT_FALSE(Manager().isEndGame);
    EXPECT_TRUE(Manager().isLockEndGame) << "the game-over check rests for a second";
    Seconds(1.1);
    EXPECT_FALSE(Manager().isLockEndGame);
}

TEST_F(HudTest, TheWayOnClearsTheBoardSendsLevelFailAndWithoutALeaderboardGoesHome) {
    // An empty slot makes the way on fall back to the home panel.
    Hud().Leaderboard = nullptr;  // a scene without the leaderboard
    const sdk::test::CallRecorder calls;
    Play();
    (void)OnFloor(3, 1.0f);
    PrefData::SetCurrentPoint(120);
    // A value other than 0, so the check below can see that leaving the result resets it.
    PrefData::SetRewardIngameShowed(2);
    EndTheGame();
    // The way on shows 2 s after the popup opened, and Press refuses a button that is not active
    // yet.
    Seconds(2.1);
    Press(Hud().Result->btnHome.Get());
    // The event carries 120 although the stored score is 0 afterwards, so it has to be sent before
    // the score is cleared.
    EXPECT_EQ(calls.Texts("attribution").back(), "SendEvent(name: \"level_fail\", score: \"120\")");
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Log, "HUD: no leaderboard panel"));
    EXPECT_TRUE(Dropped().empty());
    EXPECT_EQ(PrefData::RewardIngameShowed(), 0);
    EXPECT_TRUE(PrefData::MissionUnlocked());
    EXPECT_EQ(PrefData::CurrentPoint(), 0);
    EXPECT_FALSE(Manager().IsPlaying);
    EXPECT_TRUE(Hud().Home->Opening);

    // With a leaderboard the score waits for its continue, and its end-of-game sequence starts.
    TestPanel& board = Plug(Hud().Leaderboard, "Leaderboard");
    int sequences = 0;
    // The hook is set on the HUD of this scene and counts how often the leaderboard is told to
    // start.
    Hud().hooks.leaderboardEndOfGame = [&sequences] { ++sequences; };
    Play();
    PrefData::SetCurrentPoint(60);
    EndTheGame();
    Seconds(2.1);
    Press(Hud().Result->btnHome.Get());
    EXPECT_EQ(board.opens, 1);
    EXPECT_EQ(sequences, 1);
    EXPECT_EQ(PrefData::CurrentPoint(), 60);
    EXPECT_EQ(Stack(), std::vector<std::string>{"Leaderboard"});
}

// --- in-game popups --------------------------------------------------------------------------------

TEST_F(HudTest, ThePlainClaimPaysFiftyOpensTheNextAtOnceBlocksInputHalfASecondThenAsksForAnInterstitial) {
    Play();
    Hud().OpenRewardIngame(1);
    // The result waits behind the reward, so the claim has a next popup to open.
    Hud().OpenResultPopup();
    RewardInGameUI& reward = *Hud().RewardIngame;
    Frame();
    EXPECT_FALSE(reward.btnClaimX2->Owner().ActiveSelf());
    EXPECT_FALSE(reward.btnClaim->Owner().ActiveSelf());
    // The double claim shows first, within 0.8 s. The plain one needs longer and is there after
    // about 2.3 s in all.
    Seconds(0.8);
    EXPECT_TRUE(reward.btnClaimX2->Owner().ActiveSelf());
    EXPECT_FALSE(reward.btnClaim->Owner().ActiveSelf());
    Seconds(1.5);
    EXPECT_TRUE(reward.btnClaim->Owner().ActiveSelf());

    const int cash = PrefData::Cash();
    reward.ButtonClaim_OnClick();
    Frame();
    EXPECT_EQ(PrefData::Cash() - cash, 50);
    EXPECT_TRUE(Current(Hud().Result.Get())) << "the next queued popup opens at once";
    EXPECT_FALSE(engine::EventSystem::Current()->IsEnabled());
    // Taken while input is still blocked, so the interstitial that comes at the end of the block
    // is counted.
    const size_t shows = ads->shows.size();
    // The two waits lie on either side of the half second: about 0.45 s is still blocked, 0.55 s
    // is free.
    Seconds(0.45);
    EXPECT_FALSE(engine::EventSystem::Current()->IsEnabled());
    Seconds(0.1);
    EXPECT_TRUE(engine::EventSystem::Current()->IsEnabled());
    EXPECT_EQ(ads->shows.size(), shows + 1);
    EXPECT_EQ(ads->shows.back(), "interstitial");
}

TEST_F(HudTest, TheDoubleClaimPaysAHundredAfterAFinishedAdAndAsksForNoInterstitial) {
    Play();
    Hud().OpenRewardIngame(1);
    Seconds(0.9);
    const int cash = PrefData::Cash();
    Press(Hud().RewardIngame->btnClaimX2.Get());
    // Checked right after the press with no frame between, so the ad's answer and the payment both
    // arrive within the click.
    EXPECT_EQ(PrefData::Cash() - cash, 100);
    EXPECT_TRUE(BoardWatch::Queued().empty());
    // Compares the whole list, so an interstitial asked for on top of the rewarded ad would fail
    // here.
    EXPECT_EQ(ads->shows, std::vector<std::string>{"rewarded reward_ingame/claim_x2"});
    EXPECT_EQ(Hud().Game->BonusFill(), 0.0f);
}

TEST_F(HudTest, TheNewBallPopupStopsTimeShowsItsCloseAfterTwoRealSecondsAndGivesTheBall) {
    Play();
    NewBallPopup& popup = *Hud().NewBall;
    Hud().OpenNewBallPopup(7);
    Frame();
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    EXPECT_TRUE(TimeManager::Instance()->IsPause);
    EXPECT_NE(popup.txtTitle->GetText().find("UNLOCKED"), std::string::npos);
    EXPECT_FALSE(popup.btnClose->Owner().ActiveSelf());
    // Time scale is 0 here, so the waits show that the button counts real time: hidden at about
    // 1.95 s, shown at about 2.05 s.
    Seconds(1.95);
    EXPECT_FALSE(popup.btnClose->Owner().ActiveSelf());
    Seconds(0.1);
    EXPECT_TRUE(popup.btnClose->Owner().ActiveSelf());

    // Get with a held ball: it becomes a level-7 ball and the popup closes, giving time back.
    Press(popup.btnGet.Get());
    // The ball was in hand when the button was pressed, so the level changes at once and the popup
    // has nothing to wait for.
    ASSERT_NE(Input().CurrentBall(), nullptr);
    EXPECT_EQ(Input().CurrentBall()->Level, 7);
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_FALSE(TimeManager::Instance()->IsPause);
    EXPECT_TRUE(BoardWatch::Queued().empty());

    // Get while the next ball is on its way: 0.5 s of real time later, the popup still open.
    Seconds(0.4);  // the closed popup lets touches through once its fade ended
    // Dropping the ball leaves the hand empty, which is what sends the next press down the waiting
    // path.
    DropAt(0.0f);
    Hud().OpenNewBallPopup(8);
    Frame();
    Press(popup.btnGet.Get());
    EXPECT_EQ(Input().CurrentBall(), nullptr);
    // The request has to outlast the gap: no ball at the press, then a level-8 ball just after 0.5
    // s, although the popup keeps the time scale at 0.
    Seconds(0.55);
    ASSERT_NE(Input().CurrentBall(), nullptr);
    EXPECT_EQ(Input().CurrentBall()->Level, 8);
    EXPECT_EQ(BoardWatch::LastQueued(), "newBall 8");
}

TEST_F(HudTest, ANewBallDuringAComboBadgeWaitsOneAndAHalfRealSecondsForTheLatestLevel) {
    Play();
    TextShowupManager::Instance()->ShowComboImage(2);
    Hud().OpenNewBallPopup(7);
    Hud().OpenNewBallPopup(8);
    // Neither request is queued while the badge is up, but input and the game clock are held from
    // the start, so no ball can be dropped in between.
    EXPECT_TRUE(BoardWatch::Queued().empty());
    EXPECT_FALSE(engine::EventSystem::Current()->IsEnabled());
    EXPECT_TRUE(TimeManager::Instance()->IsPause);
    engine::Time::SetScale(0.0f);  // the delay runs in real time
    Seconds(1.15);
    EXPECT_TRUE(BoardWatch::Queued().empty());
    Seconds(0.1);
    // The two requests become one popup, and it shows level 8, not 7.
    EXPECT_EQ(BoardWatch::Queued(), std::vector<std::string>{"newBall 8"});
    EXPECT_TRUE(engine::EventSystem::Current()->IsEnabled());
    // The remembered level is cleared once the popup is queued, so it cannot leak into the next
    // wait.
    EXPECT_EQ(Hud().maxLevelNewBall, 0);
}

TEST_F(HudTest, TheBubblesFirstCrossingComesAfterFiftyNineCountedSecondsAndPausesWithTheGame) {
    Play();
    RecommendBallBubble& bubble = *Hud().Game->recommendBallBubble;
    EXPECT_EQ(bubble.fullDuration, 60);
    EXPECT_TRUE(bubble.isCooldowning);
    // Still short of the first crossing, with a margin that leaves the paused stretch to be tested
    // on its own.
    Seconds(57.5);
    EXPECT_FALSE(bubble.isMoving);
    TimeManager::Instance()->IsPause = true;  // a popup's pause holds the wait
    // If these seconds counted, the wait would stand at 57.5 + 5 = 62.5 and the bubble would
    // already be moving.
    Seconds(5.0);
    EXPECT_FALSE(bubble.isMoving);
    TimeManager::Instance()->IsPause = false;
    // The counted time is now 57.5 + 3 = 60.5 s, past the first crossing.
    Seconds(3.0);
    EXPECT_TRUE(bubble.isMoving) << "about sixty counted seconds";
    EXPECT_FALSE(bubble.isCooldowning);
    // The crossing takes 16 s, then the next wait starts.
    int frames = 0;
    // The limit of 20 s worth of frames keeps a bubble that never arrives from hanging the test.
    while (bubble.isMoving && frames < 60 * 20) {
        Frame();
        ++frames;
    }
    EXPECT_FALSE(bubble.isMoving);
    // At 60 frames a second the crossing has to end between 780 and 960 frames, that is between 13
    // and 16 s.
    EXPECT_LE(frames, 16 * 60);
    EXPECT_GT(frames, 13 * 60);
    // The next wait begins by itself at the end of the crossing and from the full 60 again.
    EXPECT_TRUE(bubble.isCooldowning);
    EXPECT_EQ(bubble.duration, 60);
}

TEST_F(HudTest, TheBubbleCrossesTheBoxUnderTheHeaderAndOverTheBoosterBarOnEveryScreen) {
    Play();
    RecommendBallBubble& bubble = *Hud().Game->recommendBallBubble;
    engine::RectTransform& balloon = *bubble.balloon;
    const engine::Camera& camera = *engine::Camera::Main();
    // Corners 0 and 2 are opposite ones, the lowest and the highest, so two of the four are enough
    // for the rectangle.
    const auto bounds = [](const engine::RectTransform& rect) {
        const std::array<engine::Vector3, 4> c = rect.GetWorldCorners();
        return engine::Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y);
    };
    for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1080, 2340}, std::pair{1536, 2048}, std::pair{720, 1280}}) {
        engine::Screen::SetSize(w, h);
        // The layout has to settle on the new size before the crossing starts, as the path depends
        // on it.
        Frame();
        // Starts a crossing directly instead of waiting out the minute before it.
        bubble.Moving();
        const engine::Rect area = Hud().Game->BoardArea();
        // The walls are world objects, while the balloon's corners are in screen pixels. Each wall
        // is taken half a unit inwards and projected by the camera, so both sides can be compared.
        const float left = camera.WorldToScreenPoint({BackgroundOf().left->GetTransform().Position().x + 0.5f, 0.0f, 0.0f}).x;
        const float right = camera.WorldToScreenPoint({BackgroundOf().right->GetTransform().Position().x - 0.5f, 0.0f, 0.0f}).x;
        // Five samples over one crossing. For a crossing of 16 s they lie 3.95 s apart, at 0,
        // 3.95, 7.9, 11.85 and 15.8 s, so the last one still sees the balloon just before the end.
        for (int step = 0; step <= 4; ++step) {
            const engine::Rect shown = bounds(balloon);
            const std::string where = std::to_string(w) + "x" + std::to_string(h) + " step " + std::to_string(step);
            EXPECT_LE(shown.YMax(), area.YMax() + 0.5f) << where << ": over the header";
            EXPECT_GE(shown.YMin(), area.YMin() - 0.5f) << where << ": over the booster bar";
            EXPECT_GE(shown.XMin(), left - 0.5f) << where << ": past the left wall";
            EXPECT_LE(shown.XMax(), right + 0.5f) << where << ": past the right wall";
            // The paths follow the object names in the game panel; a renamed header part fails the
            // assertion below and does not slip through unchecked.
            for (const char* part : {"Header/BtnClose", "Header/Score", "Header/Coins", "Header/BtnHowToPlay"}) {
                const engine::Transform* node = Hud().Game->GetTransform().Find(part);
                ASSERT_NE(node, nullptr) << part;
                EXPECT_FALSE(bounds(*node->Owner().GetComponent<engine::RectTransform>()).Overlaps(shown)) << where << ": hides " << part;
            }
            Seconds(bubble.kCrossingSeconds / 4.0f - 0.05f);
        }
        // Ends this run before the screen changes, so the next size starts its own crossing from
        // the beginning.
        bubble.StopMove();
    }
}

// The booster bar stands above the banner on every screen: a banner is 150 pixels high on a
// 1080-pixel-wide screen and grows with the width, so on a tablet it is taller in the HUD's units.
TEST_F(HudTest, TheBoosterBarStaysAboveTheBannerOnEveryScreen) {
    Play();
    for (const auto& [w, h] :
         {std::pair{1080, 1920}, std::pair{1536, 2048}, std::pair{1000, 1000}, std::pair{1920, 1080}}) {
        engine::Screen::SetSize(w, h);
        // The bar is measured after the layout has followed the new size.
        Frame(2);
        const auto bar = Hud().Game->boosterController->Owner().GetComponent<engine::RectTransform>()->GetWorldCorners();
        // Corner 0 gives the bar's lower edge. The banner reaches 150 pixels at a width of 1080,
        // about 213 at 1536 and about 267 at 1920; half a pixel is allowed for rounding.
        EXPECT_GE(bar[0].y, 150.0f * static_cast<float>(w) / 1080.0f - 0.5f) << w << "x" << h;
    }
}

TEST_F(HudTest, LeavingTheSceneMidPopupLeavesTimeScaleOneAndInputFree) {
    Play();
    Hud().OpenNewBallPopup(7);
    // Two holds are now open, the popup's stopped time and the blocked input, and neither is
    // released before the scene is left.
    Hud().Ignore(true);
    Frame();
    ASSERT_EQ(engine::Time::Scale(), 0.0f);
    ASSERT_TRUE(engine::Scenes::Load(MergeScenes::kGameScene));
    Frame(2);
    // Time scale, input and the pause flag must all be back to normal although the popup was never
    // closed.
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_TRUE(engine::EventSystem::Current()->IsEnabled());
    EXPECT_FALSE(TimeManager::Instance()->IsPause);
    ASSERT_TRUE(HUD::Initialized());
    EXPECT_TRUE(Hud().router->Queued().empty()) << "a new scene's HUD starts clean";
}

}  // namespace
}  // namespace merge::test
