// The full-screen managers over scripted networks: every show result with its phase events in order, the
// guard, the conditions, the selection over two networks, the delayed interstitial, the timestamps and
// the reload after a show.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/core/AdsUtility.h"
#include "tests/ads/AdsFixture.h"

namespace ads::test {
namespace {

using engine::LogKind;

// A condition the test switches.
class SwitchCondition final : public AdsCondition {
public:
    // Counting the calls lets a test tell a condition that agreed from one that was never reached;
    // the answer alone could not show that.
    bool CanShow() override {
        ++asked;
        return allow;
    }
    // Agrees by default, so adding a condition changes no outcome until the test clears this flag.
    bool allow = true;
    int asked = 0;
};

class FullScreenManagersTest : public AdsTest {
protected:
    // The order matters: the network has to exist before the manager is built over it, and the
    // journal is attached only after the first loads. All three managers write to one journal, so
    // a test sees their events interleaved in the order they happened.
    void SetUp() override {
        AdsTest::SetUp();
        network = &AddNetwork("net");
        manager = &InitializedManager({network});
        Seconds(1.5);  // the first reload pass has loaded every placement
        Journal(manager->interstitial);
        Journal(manager->rewarded);
        Journal(manager->appOpen);
    }

    // The condition lives as a component on the manager's own object, and the list receives a
    // reference to it. Conditions are appended, so the order of calls here is their order in the
    // list.
    SwitchCondition& AddCondition(std::vector<engine::Ref<AdsCondition>>& list) {
        SwitchCondition& condition = *manager->Owner().AddComponent<SwitchCondition>();
        list.emplace_back(&condition);
        return condition;
    }

    // Neither pointer owns anything; SetUp fills both again for each test, since gtest builds a
    // new fixture object every time.
    ScriptedNetwork* network = nullptr;
    AdsManager* manager = nullptr;
};

TEST_F(FullScreenManagersTest, EveryShowResultReachesTheTokenAndTheEventsInOrder) {
    struct Case {
        const char* name;
        std::function<void(ScriptedNetwork&)> script;  // before the show
        std::function<void(ScriptedNetwork&)> finish;  // while the ad is on screen
        ShowRewardedResult result;
        std::vector<std::string> journal;
    };
    // Journal entries read phase:result number:network:placement. In the show entries 3 is Failed,
    // 4 Skipped and 5 Finished. An ad that fails inside the show call is already reported by the
    // validate phase, with 4 instead of 3, while one that fails later has validated normally.
    const std::vector<Case> cases = {
        {"finished",
         [](ScriptedNetwork&) {},
         [](ScriptedNetwork& n) {
             n.rewarded.CellOf("default")->SetEarnedReward();
             n.rewarded.CellOf("default")->SetAdsClosed();
         },
         ShowRewardedResult::Finished,
         {"validate:3:net:default", "show:5:net:default"}},
        {"closed early",
         [](ScriptedNetwork&) {},
         [](ScriptedNetwork& n) { n.rewarded.CellOf("default")->SetAdsClosed(); },
         ShowRewardedResult::Skipped,
         {"validate:3:net:default", "show:4:net:default"}},
        {"failed while showing",
         [](ScriptedNetwork&) {},
         [](ScriptedNetwork& n) { n.rewarded.CellOf("default")->SetAdsDisplayFailed(4, "gone"); },
         ShowRewardedResult::Failed,
         {"validate:3:net:default", "show:3:net:default"}},
        {"failed at once",
         [](ScriptedNetwork& n) { n.script.failOnShow = true; },
         nullptr,
         ShowRewardedResult::Failed,
         {"validate:4:net:default", "show:3:net:default"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row starts from a default script, so a failOnShow set by one row cannot reach the
        // next.
        network->script = CellScript{};
        // The previous row used up the placement. Loading here avoids waiting for the delayed
        // reload, and the default script answers at once, as the next line requires.
        manager->rewarded.LoadAllPlacementNotReady();
        ASSERT_TRUE(manager->rewarded.IsReady("default"));
        // Runs after the load, so a scripted failure hits the show and not the loading.
        c.script(*network);
        journal.clear();
        std::vector<std::string> order;
        auto token = manager->rewarded.Show("home", "revive");
        // The row that fails at once already has its result here, yet the callback is still
        // expected exactly once: registering on a finished token has to call back too.
        token->OnFinish([&](const auto&) {
            order.push_back(manager->rewarded.IsShowing ? "caller while showing"
                                                        : "caller after the end step");
        });
        // The row that fails at once has no finish step; calling an empty std::function would
        // throw.
        if (c.finish) {
            EXPECT_TRUE(manager->rewarded.IsShowing);
            EXPECT_FALSE(token->IsFinished());
            c.finish(*network);
            Seconds(1.0);
        }
        ASSERT_TRUE(token->HasResulted());
        EXPECT_EQ(token->Result(), c.result);
        EXPECT_EQ(journal, c.journal);
        // One entry means one callback, and its text means the showing flag was already down when
        // the callback ran. A caller relies on this to start another show from there.
        EXPECT_EQ(order, (std::vector<std::string>{"caller after the end step"}));
        EXPECT_FALSE(manager->rewarded.IsShowing);
    }
}

TEST_F(FullScreenManagersTest, ASecondRequestWhileAnAdShowsIsPending) {
    auto first = manager->interstitial.Show();
    auto second = manager->interstitial.Show();
    // The guard is common to the managers: an interstitial on screen refuses a rewarded ad as
    // well.
    auto rewarded = manager->rewarded.Show("shop", "coins");
    ASSERT_TRUE(second->HasResulted());
    EXPECT_EQ(second->Result(), ShowInterstitialResult::Pending);
    EXPECT_EQ(rewarded->Result(), ShowRewardedResult::Pending);
    EXPECT_FALSE(first->IsFinished());
    // Refused requests still report both phases, with result 0 (Pending) and no network or
    // placement, because none was chosen for them. The first show has no show entry yet, as it is
    // still running.
    EXPECT_EQ(journal, (std::vector<std::string>{"validate:3:net:default",
                                                 "validate:0::", "show:0::", "validate:0::", "show:0::"}));
    EXPECT_EQ(log.Count(LogKind::Log, "Another ads is showing"), 2u);

    // A caller may start the next show from its own callback.
    std::shared_ptr<WaitToken<ShowRewardedResult>> next;
    first->OnFinish([&](const auto&) { next = manager->rewarded.Show(); });
    network->interstitial.CellOf("default")->SetAdsClosed();
    Frame();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->IsFinished());
    // The end of the interstitial must not clear the state of the rewarded show that was started
    // from inside its callback.
    EXPECT_TRUE(manager->rewarded.IsShowing);
}

TEST_F(FullScreenManagersTest, ConditionsRefuseBeforeAnyLoad) {
    SwitchCondition& allow = AddCondition(manager->appOpen.listCondition);
    // A null entry has to be reported as an error rather than dereferenced; it stands ahead of the
    // refusing condition so that the walk meets it.
    manager->appOpen.listCondition.emplace_back(nullptr);
    SwitchCondition& deny = AddCondition(manager->appOpen.listCondition);
    SwitchCondition& never = AddCondition(manager->appOpen.listCondition);
    deny.allow = false;
    const int loads = network->script.loads;
    auto token = manager->appOpen.Show();
    EXPECT_EQ(token->Result(), ShowAppOpenResult::NotEnoughCondition);
    EXPECT_EQ(journal, (std::vector<std::string>{"validate:1::", "show:1::"}));
    EXPECT_EQ(allow.asked, 1);
    // The walk stops at the refusal, so a condition further down the list is not asked.
    EXPECT_EQ(never.asked, 0);
    EXPECT_EQ(network->script.loads, loads);
    EXPECT_TRUE(log.Contains(LogKind::Error, "There is null appOpen condition in the list"));
    EXPECT_TRUE(log.Contains(LogKind::Log, "Not enough condition to show appOpen"));
}

TEST_F(FullScreenManagersTest, TheSelectionTakesTheFirstReadyNetworkAndLoadsWhatItPasses) {
    ScriptedNetwork& second = AddNetwork("second");
    (void)second.Initialize();
    // This network was added after the manager was initialized, so the test lists it by hand. It
    // goes in last, and list order is the order of preference: with both ready, "net" wins.
    manager->listAdsService.emplace_back(&second);
    second.interstitial.LoadAllPlacementNotReady();
    EXPECT_EQ(manager->interstitial.SelectAdsReadyOrLoadIfNot("")->AdsServiceId(), "net");

    // The first network's placements are gone (shown and not yet reloaded): the second one serves, and the
    // first is asked to load again on the way.
    network->script.load = LoadAnswer::None;
    network->interstitial.dictAdsCell.Clear();
    const int loads = network->script.loads;
    auto selected = manager->interstitial.SelectAdsReadyOrLoadIfNot("");
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->AdsServiceId(), "second");
    EXPECT_EQ(selected->placementName, "default");
    // Passing over a network costs it load requests but no waiting: "net" gets two more loads
    // although "second" serves this call.
    EXPECT_EQ(network->script.loads, loads + 2);

    journal.clear();
    const int before = network->script.loads + second.script.loads;
    // An unknown placement name is not replaced by a ready one: "second" still holds a loaded
    // "default", yet the answer is NoAdsServiceReady and neither network is asked to load.
    auto token = manager->interstitial.Show("nowhere");
    EXPECT_EQ(token->Result(), ShowInterstitialResult::NoAdsServiceReady);
    EXPECT_EQ(network->script.loads + second.script.loads, before);
    EXPECT_EQ(journal, (std::vector<std::string>{"validate:2::", "show:2::"}));
    EXPECT_TRUE(log.Contains(LogKind::Log, "No ads ready"));
}

TEST_F(FullScreenManagersTest, TheShownPlacementReloadsTenFramesAndThreeSecondsLater) {
    // With a single placement, the reload seen below can only be that of the one just shown.
    network->SetPlacements({"only"});
    network->interstitial.Load("only");
    auto token = manager->interstitial.Show();
    network->interstitial.CellOf("only")->SetAdsClosed();
    Frame();
    ASSERT_TRUE(token->HasResulted());
    EXPECT_EQ(network->interstitial.CellOf("only"), nullptr);
    Frame(10);
    // The seconds count from the end of the ten frames: 2.9 s is still too early, and 2.9 + 0.2 =
    // 3.1 s is past the 3 s wait.
    Seconds(2.9);
    EXPECT_EQ(network->interstitial.CellOf("only"), nullptr);
    Seconds(0.2);
    ASSERT_NE(network->interstitial.CellOf("only"), nullptr);
    EXPECT_TRUE(manager->interstitial.IsReady("only"));
}

TEST_F(FullScreenManagersTest, OnlyDisplayedShowsMoveTheSuccessTimestamps) {
    Seconds(2);
    auto rewarded = manager->rewarded.Show();
    const float start = manager->rewarded.LastRealTimeStartShow;
    EXPECT_NEAR(start, engine::Time::RealSinceStart(), 1e-4);
    Seconds(3);
    network->rewarded.CellOf("default")->SetAdsClosed();  // closed early: Skipped, still displayed
    Seconds(1);
    EXPECT_EQ(rewarded->Result(), ShowRewardedResult::Skipped);
    // Success here means the ad was displayed, not that it paid: a Skipped show moves this stamp,
    // at least the 3 s on screen after the start.
    EXPECT_GT(manager->rewarded.LastRealTimeEndShowSuccess, start + 3.0f);
    EXPECT_EQ(manager->rewarded.LastFrameEndShowSuccess, manager->rewarded.LastFrameEndShow);

    network->script.failOnShow = true;
    auto open = manager->appOpen.Show();
    EXPECT_EQ(open->Result(), ShowAppOpenResult::Failed);
    // A show that failed before display moves the plain end time only; the success time keeps its
    // initial value.
    EXPECT_EQ(manager->appOpen.LastRealTimeEndShowSuccess, -999.0f);
    EXPECT_GT(manager->appOpen.LastRealTimeEndShow, 0.0f);
}

TEST_F(FullScreenManagersTest, ASilentNetworkEndsTheShowFailedButAnAdOnScreenWaitsForThePlayer) {
    // Handed the ad, the network says nothing: at the limit the show ends Failed and the guard drops.
    auto silent = manager->rewarded.Show("home", "revive");
    // The check brackets the limit: with the 30 s named in the log, the show is still open at 29 s
    // and has ended by 31 s.
    Seconds(AdsConst::silentShowLimitSeconds - 1.0);
    EXPECT_FALSE(silent->IsFinished());
    EXPECT_TRUE(AdsManager::IsShowingAnyFullScreenAds());
    Seconds(2.0);
    ASSERT_TRUE(silent->HasResulted());
    EXPECT_EQ(silent->Result(), ShowRewardedResult::Failed);
    EXPECT_FALSE(AdsManager::IsShowingAnyFullScreenAds());
    EXPECT_TRUE(log.Contains(LogKind::Error,
                             "AdsManager: net said nothing of the rewarded ad it was handed for 30 s; the show ends Failed"));
    // Its late answer changes nothing and reports no second end.
    network->rewarded.CellOf("default")->SetEarnedReward();
    network->rewarded.CellOf("default")->SetAdsClosed();
    Seconds(1.0);
    EXPECT_EQ(silent->Result(), ShowRewardedResult::Failed);
    EXPECT_EQ(journal, (std::vector<std::string>{"validate:3:net:default", "show:3:net:default"}));

    // Reported on screen, the ad waits for the player however long: watched to its end, it pays.
    Seconds(5.0);  // the placement has reloaded
    journal.clear();
    auto watched = manager->rewarded.Show();
    Frame();
    // This report is what lifts the time limit; without it the wait below, ten times the limit,
    // would end the show as Failed.
    network->rewarded.CellOf("default")->NotifyAdsDisplayed();
    Seconds(10 * AdsConst::silentShowLimitSeconds);
    EXPECT_FALSE(watched->IsFinished());
    network->rewarded.CellOf("default")->SetEarnedReward();
    network->rewarded.CellOf("default")->SetAdsClosed();
    Seconds(1.0);
    ASSERT_TRUE(watched->HasResulted());
    EXPECT_EQ(watched->Result(), ShowRewardedResult::Finished);
    EXPECT_EQ(journal, (std::vector<std::string>{"validate:3:net:default", "show:5:net:default"}));
}

// ---- delayed interstitial ----

TEST_F(FullScreenManagersTest, ShowDelayWaitsInRealTimeWithTheGuardUpAndAsksTheConditionsTwice) {
    // The delay events are collected apart from the journal. std::to_string prints a float with
    // six decimals, hence "2.000000".
    std::vector<std::string> delays;
    auto start = Nimbo::RxSystem::SubscribeExtension::Subscribe(
        *manager->interstitial.PhaseEvents.OnStartDelayShow, [&](const OnStartDelayShowInterstitialData& e) {
            delays.push_back("start " + std::to_string(e.delayDuration));
        });
    auto end = Nimbo::RxSystem::SubscribeExtension::Subscribe(
        *manager->interstitial.PhaseEvents.OnEndDelayShow, [&](const OnEndDelayShowInterstitialData& e) {
            delays.push_back("end " + std::to_string(e.delayDuration));
        });
    SwitchCondition& condition = AddCondition(manager->interstitial.listCondition);

    // With game time stopped, a delay counted in scaled time would never end, so reaching the end
    // event proves that real time is used.
    engine::Time::SetScale(0.0f);
    auto token = manager->interstitial.ShowDelay(2.0f);
    EXPECT_EQ(delays, (std::vector<std::string>{"start 2.000000"}));
    EXPECT_TRUE(AdsManager::IsShowingAnyFullScreenAds());
    EXPECT_EQ(manager->rewarded.Show()->Result(), ShowRewardedResult::Pending);
    EXPECT_EQ(manager->interstitial.ShowDelay(1.0f)->Result(), ShowInterstitialResult::Pending);
    // The condition agreed when the delay began and refuses from here on, so only a second
    // question after the wait can produce NotEnoughCondition.
    condition.allow = false;
    Seconds(1.9);
    EXPECT_FALSE(token->IsFinished());
    journal.clear();
    Seconds(0.2);
    // Restored ahead of the ASSERT below, which leaves the function on failure and would skip a
    // later reset of this global scale.
    engine::Time::SetScale(1.0f);
    EXPECT_EQ(delays, (std::vector<std::string>{"start 2.000000", "end 2.000000"}));
    ASSERT_TRUE(token->HasResulted());
    EXPECT_EQ(token->Result(), ShowInterstitialResult::NotEnoughCondition);
    EXPECT_EQ(journal, (std::vector<std::string>{"validate:1::", "show:1::"}));
    EXPECT_FALSE(AdsManager::IsShowingAnyFullScreenAds());
    // Once at the request and once after the wait. The second ShowDelay was turned away by the
    // guard before its conditions were asked, or the count would be 3.
    EXPECT_EQ(condition.asked, 2);
}

TEST_F(FullScreenManagersTest, ShowDelayOfZeroOrLessIsAPlainShow) {
    for (float delay : {0.0f, -1.0f}) {
        SCOPED_TRACE(delay);
        manager->interstitial.LoadAllPlacementNotReady();
        journal.clear();
        auto token = manager->interstitial.ShowDelay(delay);
        // The validate entry is there before any time has passed, so the show was not put off even
        // by a frame.
        EXPECT_EQ(journal, (std::vector<std::string>{"validate:3:net:default"}));
        network->interstitial.CellOf("default")->SetAdsClosed();
        Frame();
        EXPECT_EQ(token->Result(), ShowInterstitialResult::Skipped);
    }
}

TEST_F(FullScreenManagersTest, ShowDelayEndsWithTheDelayedShowsResult) {
    auto token = manager->interstitial.ShowDelay("p2", 1.0f, "level", "next");
    Seconds(1.1);
    // The delay is over and the ad is up, but the token covers the whole process and finishes only
    // with the ad itself.
    EXPECT_FALSE(token->IsFinished());
    auto cell = network->interstitial.CellOf("p2");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->AdsStatus(), InterstitialAdsCellStatus::Showing);
    cell->SetAdsClosed();
    Frame();
    ASSERT_TRUE(token->HasResulted());
    EXPECT_EQ(token->Result(), ShowInterstitialResult::Skipped);

    network->script.load = LoadAnswer::None;
    network->interstitial.dictAdsCell.Clear();
    journal.clear();
    // With nothing ready, the answer comes at once instead of after the delay, and the journal
    // stays empty, whereas a plain Show would report both phases.
    EXPECT_EQ(manager->interstitial.ShowDelay(1.0f)->Result(), ShowInterstitialResult::NoAdsServiceReady);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace ads::test
