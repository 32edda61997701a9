// The two ad network stand-ins on their own: their settings, the show plan's timeline, an ad shown
// twice, a unit shown before it loaded, and event lists changed while they are raised.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "sdk/adnet/EventList.h"
#include "sdk/adnet_a/Network.h"
#include "sdk/adnet_b/Sdk.h"
#include "tests/sdk/SdkFixture.h"

namespace sdk::test {
namespace {

// Runs the two ad networks against settings and scripted replies, and checks what reaches their
// event lists. An answer normally arrives in a later frame, so a test adds its handlers first,
// makes the call, and then steps the engine before it looks. The first test reads the standing
// replies the settings produce; the next two follow ads through load and show; the last raises an
// EventList directly, without a network.
class AdNetworksTest : public SdkTest {};

TEST_F(AdNetworksTest, TheSettingsSetTheStandingAnswers) {
    UseSettings(R"({"ads": {
        "adnet_a": {"load": {"answer": "fail", "code": 3, "message": "no fill", "frames": 2},
                    "closeAfterSeconds": 2.5, "reward": "never", "adapter": "x.y.BidAdapter"},
        "adnet_b": {"consent": "applies", "start": {"answer": "ok", "frames": 4}, "networkName": "Bidder",
                    "typo": 1}}})");
    // The capture starts after the settings are in place, so the warning about the unknown key
    // comes from a network reading its section when it is first fetched.
    engine::LogCapture log;
    adnet_a::Network& a = adnet_a::Network::Get();
    EXPECT_EQ(a.LoadScript().Standing().kind, ReplyKind::Error);
    EXPECT_EQ(a.LoadScript().Standing().error.code, 3);
    EXPECT_EQ(a.LoadScript().Standing().timing.frames, 2);
    EXPECT_DOUBLE_EQ(a.ShowScript().Standing().value.closeAfterSeconds, 2.5);
    EXPECT_EQ(a.ShowScript().Standing().value.reward, adnet::RewardAt::Never);
    EXPECT_EQ(a.adapterClassName, "x.y.BidAdapter");
    adnet_b::Sdk& b = adnet_b::Sdk::Get();
    EXPECT_EQ(b.StartScript().Standing().value.consentDialogState, adnet_b::ConsentDialogState::Applies);
    EXPECT_EQ(b.StartScript().Standing().timing.frames, 4);
    EXPECT_EQ(b.networkName, "Bidder");
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Warning, "typo"));
}

TEST_F(AdNetworksTest, AShownAdOpensPaysClosesAndCannotBeShownAgain) {
    adnet_a::Network& network = adnet_a::Network::Get();
    // With an immediate reply the load callback runs before LoadRewarded returns, so ad can be
    // checked without stepping a frame.
    network.LoadScript().Always(Reply<>::Ok().AtOnce());
    std::shared_ptr<adnet_a::RewardedAd> ad;
    network.LoadRewarded("unit", {}, [&](std::shared_ptr<adnet_a::RewardedAd> loaded, auto) { ad = loaded; });
    ASSERT_NE(ad, nullptr);
    std::vector<std::string> events;
    (void)ad->opened.Add([&] { events.push_back("opened"); });
    (void)ad->paid.Add([&](adnet_a::AdValue v) { events.push_back("paid " + std::to_string(v.micros)); });
    (void)ad->closed.Add([&] { events.push_back("closed"); });
    (void)ad->failedToShow.Add(
        [&](adnet_a::AdError e) { events.push_back("failed " + std::to_string(e.code)); });
    ad->Show([&] { events.push_back("reward"); });
    // Show raises nothing during the call itself; the opened and paid events come with the next
    // frame, and the reward and closing follow within the 60 frames after that.
    EXPECT_TRUE(events.empty());
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "paid 1500"}));
    Step(60);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "paid 1500", "reward", "closed"}));
    // The ad has already closed, so this second Show ends in failedToShow with code 1 instead of a
    // new opened event, and its reward callback is not what the test looks for.
    ad->Show([] {});
    Step();
    EXPECT_EQ(events.back(), "failed 1");
    EXPECT_EQ(calls.Texts("adnet_a").front(), "LoadRewarded(unit: \"unit\")");
}

TEST_F(AdNetworksTest, AUnitShownBeforeItLoadedFailsToDisplay) {
    adnet_b::Sdk& sdk = adnet_b::Sdk::Get();
    std::vector<int> failures;
    (void)sdk.interstitial.displayFailed.Add([&](const std::string&, adnet_b::ErrorInfo e,
                                                 const adnet_b::AdInfo&) { failures.push_back(e.code); });
    sdk.ShowInterstitial("never-loaded");
    Step();
    // No load was requested for this unit, and the refusal arrives through displayFailed one frame
    // later as code -24, not as an exception from ShowInterstitial.
    EXPECT_EQ(failures, (std::vector<int>{-24}));
}

TEST_F(AdNetworksTest, AHandlerMayRemoveItselfWhileTheListIsRaised) {
    adnet::EventList<int> list;
    std::vector<int> seen;
    adnet::HandlerId self = 0;
    // The id is known only once Add returns, so the handler captures self by reference and reads
    // it when raised. Raise(1) records 1, removes the first handler and still reaches the second,
    // which records 10; Raise(2) finds just the second and records 20.
    self = list.Add([&](int v) {
        seen.push_back(v);
        list.Remove(self);
    });
    (void)list.Add([&](int v) { seen.push_back(v * 10); });
    list.Raise(1);
    list.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
}

}  // namespace
}  // namespace sdk::test
