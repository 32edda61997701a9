// A new mode over the app shell, without anything of the merge game: the probe mode registers its scene,
// which the scene switcher then loads (and refuses a scene no mode registered), adds its saved data to the
// data hub (loaded at boot, saved at pause and quit), opens its popups through the shell's router, and
// pays for its booster and its revive through the shell's flows.
#include <memory>
#include <string>
#include <vector>

#include "data/prefs/CoinBalance.h"
#include "data/prefs/PrefData.h"
#include "engine/App.h"
#include "engine/input/InputInjector.h"
#include "shell/DataManager.h"
#include "shell/SceneLoader.h"
#include "shell/TimeManager.h"
#include "shell/scenes/GameScenes.h"
#include "tests/meta/MetaRecorders.h"
#include "tests/shell/ProbeMode.h"
#include "tests/ui/UiKitFixture.h"

namespace shell::test {
namespace {

using probe::ProbeHud;

// Fixture with the probe mode registered, a recorder in place of the ads, and a scene switcher
// ready to enter the mode. Tests that need the HUD call EnterTheMode first.
class NewModeTest : public ui::test::UiKitTest {
protected:
    void SetUp() override {
        UiKitTest::SetUp();
        // The journal is a static that outlives a test, so entries left by an earlier one have to
        // go before anything is compared with it.
        probe::DataJournal().clear();
        probe::Register();
        ads = meta::test::RecordingAds::Install();
        loader = engine::SceneObject::Create("SceneLoader")->AddComponent<SceneLoader>();
        Step();
    }
    // The probe scene, entered the way a mode panel's play button enters a mode.
    void EnterTheMode() {
        // The switcher's puzzle entry reaches the probe scene because the mode registered itself
        // in the drop-ball slot. The first step performs the load, and the second gives the new
        // scene's objects a frame. A failed ASSERT leaves only this helper, not the calling test.
        loader->LoadPuzzle();
        Step();
        ASSERT_EQ(engine::Scenes::Active().Name(), probe::kScene);
        ASSERT_NE(ProbeHud::TryInstance(), nullptr);
        Step();
    }
    // Dereferences without a check, so it is valid only after EnterTheMode has loaded the scene.
    static ProbeHud& Hud() { return *ProbeHud::TryInstance(); }
    static PopupRouter& Router() { return *Hud().router; }
    // Press and release fall in separate frames, so that a following call counts as a new press.
    void Back() {
        engine::InputInjector::KeyDown(engine::KeyCode::Escape);
        Step();
        engine::InputInjector::KeyUp(engine::KeyCode::Escape);
        Step();
    }

    // With answerAtOnce left on, a shown ad replies with the value in answer; switched off, the
    // reply waits for a call to Answer.
    std::shared_ptr<meta::test::RecordingAds> ads;
    engine::Ref<SceneLoader> loader;
};

TEST_F(NewModeTest, AModeRegistersItsSceneAndTheSwitcherLoadsOnlyScenesOfThisBuild) {
    EXPECT_TRUE(GameScenes::IsInBuild(GameScenes::kDropBallBuildIndex));
    EXPECT_FALSE(GameScenes::IsInBuild(GameScenes::kBlockPuzzleBuildIndex));
    // Set beforehand so that both outcomes can be told apart: a refused switch leaves the pause
    // on, an accepted one takes it off.
    TimeManager::Instance()->IsPause = true;
    loader->LoadBreakMode();
    Step();
    EXPECT_TRUE(log_.Contains(engine::LogKind::Error,
                              "SceneLoader: this build has no scene 3; the switch is refused"));
    EXPECT_TRUE(TimeManager::Instance()->IsPause) << "a refused switch changes nothing";
    EnterTheMode();
    EXPECT_FALSE(TimeManager::Instance()->IsPause) << "a switch clears the pause";
}

TEST_F(NewModeTest, TheModesSavedDataLoadsAtBootAndSavesAtPauseAndQuitOnceLoaded) {
    // The hub has to exist before the boot parts run, because the mode's part looks it up and adds
    // nothing when there is none.
    engine::Ref<DataManager> hub = engine::SceneObject::Create("DataManager")->AddComponent<DataManager>();
    GameScenes::BuildBootParts();  // what the boot scene's builder runs
    engine::App::Pause(true);
    engine::App::Pause(false);
    EXPECT_TRUE(probe::DataJournal().empty()) << "a pause before the boot loaded the data saves nothing";
    hub->LoadData();
    engine::App::Pause(true);
    engine::App::Pause(false);
    // Of the two pauses only the one after the load is recorded, and resuming adds no entry.
    EXPECT_EQ(probe::DataJournal(), (std::vector<std::string>{"load", "save"}));
}

TEST_F(NewModeTest, ItsPopupsGoThroughTheShellsRouter) {
    EnterTheMode();
    Hud().OpenSettings();
    Hud().OpenSettings();
    EXPECT_EQ(Router().Stacked().size(), 1u) << "a stacked popup opens once";
    EXPECT_EQ(Hud().settings->opens, 1);
    // With no hammer owned, the press below has to offer the popup instead of using one up.
    PrefData::SetBoosterAmount(BoosterType::Hammer, 0);
    Hud().PressBooster();
    EXPECT_TRUE(Router().IsQueued(Hud().booster.Get()));
    // Settings lies on the stack and the booster popup in the queue, so three presses go through
    // stack, queue and quit window in that order.
    Back();
    EXPECT_EQ(Hud().settings->closes, 1) << "the back key closes the top of the stack first";
    EXPECT_TRUE(Router().Stacked().empty());
    Back();
    EXPECT_TRUE(Router().Queued().empty()) << "then the first queued popup";
    EXPECT_EQ(Hud().booster->closes, 1);
    Back();
    EXPECT_TRUE(Router().IsQuitArmed()) << "with nothing open the back key arms the quit window";
}

TEST_F(NewModeTest, ItsBoosterIsPaidThroughTheShellsFlow) {
    EnterTheMode();
    // Each row sets the hammers and coins owned and the ad's outcome, then names the way to pay.
    // The 500 and 499 rows sit on both sides of the price: 500 ends at 0 coins with one effect,
    // 499 stays at 499 with none.
    const struct {
        const char* way;
        int owned;
        int coins;
        GameAds::Result ad;
        void (ProbeHud::*pay)();  // on the booster popup; none: the owned booster goes at once
        int effects;
        int ownedAfter;
        int coinsAfter;
        bool moreCoins;
    } cases[] = {
        {"one owned, used at once without a popup", 1, 700, GameAds::Result::Finished, nullptr, 1, 0, 700,
         false},
        {"exactly 500 coins buy at once", 0, 500, GameAds::Result::Finished, &ProbeHud::PayBoosterWithCoins,
         1, 0, 0, false},
        {"499 coins open the more-coins popup", 0, 499, GameAds::Result::Finished,
         &ProbeHud::PayBoosterWithCoins, 0, 0, 499, true},
        {"an ad watched to its end", 0, 0, GameAds::Result::Finished, &ProbeHud::WatchAdForBooster, 1, 0, 0,
         false},
        {"an ad skipped", 0, 0, GameAds::Result::Skipped, &ProbeHud::WatchAdForBooster, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        PrefData::SetBoosterAmount(BoosterType::Hammer, c.owned);
        PrefData::SetCash(c.coins);
        ads->answer = c.ad;
        Hud().boosterEffects = 0;
        Hud().PressBooster();
        // A null pay marks the row with an owned booster, the one case in which pressing the
        // button must not queue the popup.
        EXPECT_EQ(Router().IsQueued(Hud().booster.Get()), c.pay != nullptr)
            << "the popup only without one owned";
        if (c.pay != nullptr) (Hud().*c.pay)();
        EXPECT_EQ(Hud().boosterEffects, c.effects);
        EXPECT_EQ(PrefData::GetBoosterAmount(BoosterType::Hammer), c.ownedAfter);
        EXPECT_EQ(CoinBalance::Balance(), c.coinsAfter);
        EXPECT_EQ(Router().IsStacked(Hud().moreCoins.Get()), c.moreCoins);
        EXPECT_EQ(Router().IsQueued(Hud().booster.Get()), c.pay != nullptr && c.effects == 0)
            << "a paid booster closes its popup, an unpaid one leaves it open";
        // The rows share one scene, so whatever a row left open is closed here, or the next row
        // would find its popup already queued or stacked.
        Router().HideAll();
        if (Router().IsQueued(Hud().booster.Get())) Hud().booster->OnClose();
        StepSeconds(0.4);
    }
    // Only the two ad rows show an ad, and the skipped one is listed as well: the recorder notes
    // the showing, not the outcome.
    EXPECT_EQ(ads->shows,
              (std::vector<std::string>{"rewarded probe_booster/use", "rewarded probe_booster/use"}));
}

TEST_F(NewModeTest, ItsReviveIsPaidThroughTheShellsFlow) {
    EnterTheMode();
    // One coin short, at 899: no revive, nothing taken, and the more-coins popup opens. At exactly
    // 900 the revive goes through and leaves 0.
    PrefData::SetCash(probe::kRevivePrice - 1);
    Hud().ReviveWithCoins();
    EXPECT_EQ(Hud().revives, 0);
    EXPECT_EQ(CoinBalance::Balance(), probe::kRevivePrice - 1);
    EXPECT_TRUE(Router().IsStacked(Hud().moreCoins.Get()));
    PrefData::SetCash(probe::kRevivePrice);
    Hud().ReviveWithCoins();
    EXPECT_EQ(Hud().revives, 1);
    EXPECT_EQ(CoinBalance::Balance(), 0);
    // Holding the reply back separates showing the ad from its end, so a revive granted too early
    // would be seen.
    ads->answerAtOnce = false;
    Hud().WatchAdForRevive();
    EXPECT_EQ(Hud().revives, 1) << "not before the ad has answered";
    ads->Answer(GameAds::Result::Finished);
    EXPECT_EQ(Hud().revives, 2);
    Hud().WatchAdForRevive();
    // A failed ad grants nothing, so the count stays at the 2 reached by one coin revive and one
    // ad revive.
    ads->Answer(GameAds::Result::Failed);
    EXPECT_EQ(Hud().revives, 2);
}

}  // namespace
}  // namespace shell::test
