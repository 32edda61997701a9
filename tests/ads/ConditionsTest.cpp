// The show conditions: the capping table on the real-time clock, the opening counts, the wait after the
// game starts, and the remove-ads setting in both of its stores.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ads/AdsDI.h"
#include "ads/conditions/AdsConditions.h"
#include "data/SaveGame/SaveGame.h"
#include "data/prefs/PrefData.h"
#include "data/stats/OpenGameDI.h"
#include "framework/qv/EventCodes.h"
#include "framework/qv/EventDispatcher.h"
#include "tests/ads/AdsFixture.h"

namespace ads::test {
namespace {

using DataSystem::OpenGame::OpenGameDI;

// Puts the show conditions on the manager's own object as components and asks them directly, or
// hangs them on a format's listCondition and looks at the result of a real Show. Time is moved by
// hand, so limits can be tested just below and at their value. The settings the rules read, such
// as the opening count and the remove-ads flag, are changed between calls, and the rule has to
// follow without being made again.
class ConditionsTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        network = &AddNetwork("net");
        manager = &InitializedManager({network});
        Seconds(100);  // the capping tables count back from here
    }

    template <class Condition>
    Condition& Add() {
        return *manager->Owner().AddComponent<Condition>();
    }

    ScriptedNetwork* network = nullptr;
    AdsManager* manager = nullptr;
};

// An interstitial needs 60 s after an interstitial, 30 s after a rewarded ad and none after an
// app-open ad; an app-open ad needs 5 s after any of the three. The wait that equals the limit
// passes, so each limit is tried on both sides, such as 59.9 s and 60 s.
TEST_F(ConditionsTest, CappingBlocksWhileTheTimeSinceTheLastDisplayedAdIsBelowTheKey) {
    struct Case {
        const char* name;
        bool interstitialRule;  // else the app-open rule
        std::function<SubFullScreenAdsManager&(AdsManager&)> last;
        float secondsAgo;
        bool canShow;
    };
    // The return type has to be spelled out: a plain lambda would return a copy of the format, and
    // the time written through it would be lost.
    const auto inter = [](AdsManager& m) -> SubFullScreenAdsManager& { return m.interstitial; };
    const auto rewarded = [](AdsManager& m) -> SubFullScreenAdsManager& { return m.rewarded; };
    const auto appOpen = [](AdsManager& m) -> SubFullScreenAdsManager& { return m.appOpen; };
    const Case cases[] = {
        {"inter after inter, 59.9 s", true, inter, 59.9f, false},
        {"inter after inter, 60 s", true, inter, 60.0f, true},
        {"inter after rewarded, 29.9 s", true, rewarded, 29.9f, false},
        {"inter after rewarded, 30 s", true, rewarded, 30.0f, true},
        {"inter right after app-open (0 never blocks)", true, appOpen, 0.0f, true},
        {"app-open after app-open, 4.9 s", false, appOpen, 4.9f, false},
        {"app-open after app-open, 5 s", false, appOpen, 5.0f, true},
        {"app-open after inter, 4.9 s", false, inter, 4.9f, false},
        {"app-open after rewarded, 4.9 s", false, rewarded, 4.9f, false},
        {"app-open after rewarded, 5 s", false, rewarded, 5.0f, true},
    };
    // A whole number of seconds, so that "now - (now - 60)" is exactly 60 in floats.
    const double now = engine::Time::RealSinceStartAsDouble();
    E().AdvanceRealTime(std::ceil(now) - now);
    auto& interRule = Add<InterstitialCondition_CappingTime>();
    auto& openRule = Add<AOACondition_CappingTime>();
    EXPECT_TRUE(interRule.CanShow());  // nothing shown yet: the -999 start passes every rule
    EXPECT_TRUE(openRule.CanShow());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts all full-screen formats back to "never shown", so only the one set below can block.
        // At 101 s the start value gives 1100 s elapsed, far above every limit. The cast leaves
        // out the view formats, which are not full-screen.
        for (SubAdsManager* m : manager->GetAllSubAdsManager())
            if (auto* f = dynamic_cast<SubFullScreenAdsManager*>(m)) f->LastRealTimeEndShowSuccess = -999.0f;
        c.last(*manager).LastRealTimeEndShowSuccess = AdsManager::CurrentRealTime() - c.secondsAgo;
        EXPECT_EQ(c.interstitialRule ? interRule.CanShow() : openRule.CanShow(), c.canShow);
    }
}

// A skipped rewarded ad still starts the 30 s wait, counted from when the show ended and not from
// when the close was reported.
TEST_F(ConditionsTest, ARewardedAdClosedEarlyCapsTheNextInterstitial) {
    manager->interstitial.listCondition.emplace_back(&Add<InterstitialCondition_CappingTime>());
    auto rewarded = manager->rewarded.Show();
    network->rewarded.CellOf("default")->SetAdsClosed();
    // Gives the cell time to settle the close without a reward, which takes 0.75 s.
    Seconds(1);
    ASSERT_EQ(rewarded->Result(), ShowRewardedResult::Skipped);
    Seconds(28);  // 28.2 s after the show ended (0.75 s after the close, when it was found skipped)
    EXPECT_EQ(manager->interstitial.Show()->Result(), ShowInterstitialResult::NotEnoughCondition);
    // Brings the time since the end of the show to about 30.1 s, just over the limit.
    Seconds(1.9);
    auto inter = manager->interstitial.Show();
    // An unfinished token means that the ad is on screen; a refused show would have its result at
    // once.
    EXPECT_FALSE(inter->IsFinished()) << ToString(inter->Result());
}

// App-open ads need at least one counted opening, the second-run rule at least two. The third rule
// blocks for 60 s from the frame in which the component starts.
TEST_F(ConditionsTest, OpeningCountsAndTheFirstMinuteGateTheirFormats) {
    auto& appOpenRule = Add<AOACondition_NumberTimeOpenGame>();
    auto& secondRun = Add<AdsCondition_NumberTimeOpenGame>();
    struct Case {
        int openings;
        bool appOpen;
        bool secondRun;
    };
    for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{2, true, true}}) {
        SCOPED_TRACE(c.openings);
        OpenGameDI::SetNumberOfTimeOpenGame(c.openings);
        EXPECT_EQ(appOpenRule.CanShow(), c.appOpen);
        EXPECT_EQ(secondRun.CanShow(), c.secondRun);
    }

    auto& firstMinute = Add<AdsCondition_AfterSecondOpenGame>();
    Frame();  // it starts
    const float started = engine::Time::UnscaledNow();
    // Despite its name the field holds the moment at which the wait ends.
    EXPECT_NEAR(firstMinute.startTime, started + 60.0f, 0.05f);
    EXPECT_FALSE(firstMinute.CanShow());
    Seconds(59.9, 0.1);
    EXPECT_FALSE(firstMinute.CanShow());
    Seconds(0.2, 0.1);
    EXPECT_TRUE(firstMinute.CanShow());
}

// Sets the flag through AdsDI and then through PrefData, and expects the rule to see both. The
// second half goes through a full restart to show that the flag was saved.
TEST_F(ConditionsTest, RemoveAdsBlocksThroughEitherStoreAndLastsIntoTheNextRun) {
    auto& rule = Add<AdsCondition_RemovedAdsForever>();
    EXPECT_TRUE(rule.CanShow());
    Nimbo::AdsSystem::AdsDI::SetRemovedAdsForeverStatus(true);
    EXPECT_FALSE(rule.CanShow());
    Nimbo::AdsSystem::AdsDI::SetRemovedAdsForeverStatus(false);
    EXPECT_TRUE(rule.CanShow());

    int dispatched = 0;
    const Qv::EventDispatcher::SimpleCallback listener = [&] { ++dispatched; };
    Qv::EventDispatcher::Instance().AddListener(Qv::EventCodes::OnRemoveAds, listener);
    manager->interstitial.listCondition.emplace_back(&rule);
    manager->rewarded.listCondition.emplace_back(&rule);
    PrefData::SetRemoveAds(true);
    EXPECT_EQ(dispatched, 1);
    EXPECT_TRUE(Nimbo::AdsSystem::AdsDI::IsRemovedAdsForever());
    EXPECT_EQ(manager->interstitial.Show()->Result(), ShowInterstitialResult::NotEnoughCondition);
    EXPECT_EQ(manager->rewarded.Show()->Result(), ShowRewardedResult::NotEnoughCondition);
    // The listener refers to a local variable and the dispatcher outlives this test, so it has to
    // be removed here.
    Qv::EventDispatcher::Instance().RemoveListener(Qv::EventCodes::OnRemoveAds, listener);

    SaveGame::Logout(SaveGame::DefaultDatabaseId());  // closing writes what is pending
    ResetEngine();
    // The reset stands for a new run of the game, so the store is installed again before the flag
    // is read.
    Nimbo::AdsSystem::AdsDI::InstallRemoveAdsStore();
    LoadScene();
    EXPECT_TRUE(Nimbo::AdsSystem::AdsDI::IsRemovedAdsForever());
}

}  // namespace
}  // namespace ads::test
