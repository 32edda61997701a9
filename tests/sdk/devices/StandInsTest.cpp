// The small stand-ins: attribution, store review, consent, haptics, analytics.
#include <gtest/gtest.h>

#include "sdk/attribution/Attribution.h"
#include "sdk/cloud/Analytics.h"
#include "sdk/consent/Consent.h"
#include "sdk/haptics/Haptics.h"
#include "sdk/review/StoreReview.h"
#include "tests/sdk/SdkFixture.h"

namespace sdk {
namespace {

class StandInsTest : public test::SdkTest {};

TEST_F(StandInsTest, TheReviewFlowAnswersEachStepAsScripted) {
    review::StoreReview& store = review::StoreReview::Get();
    review::ReviewOperation<review::ReviewTicket> request = store.RequestFlow();
    EXPECT_FALSE(request.IsDone());
    Step(1);
    ASSERT_TRUE(request.IsDone());
    EXPECT_EQ(request.Error(), review::ReviewError::NoError);
    // A granted request carries a ticket whose id is not 0; here it is 1, as the report of the
    // launch shows further down.
    EXPECT_NE(request.Result().id, 0);
    review::ReviewOperation<> launch = store.LaunchFlow(request.Result());
    Step(1);
    EXPECT_TRUE(launch.IsDone());
    EXPECT_EQ(launch.Error(), review::ReviewError::NoError);

    UseSettings(R"({"review": {"request": {"answer": "fail", "code": 2, "frames": 3}, "launch": "cancel"}})");
    review::ReviewOperation<review::ReviewTicket> refused = review::StoreReview::Get().RequestFlow();
    // A ticket made by hand is accepted, and its id is reported as given. "cancel" sets no timing,
    // so this operation ends in the next frame, while the request takes its 3 frames.
    review::ReviewOperation<> canceled = review::StoreReview::Get().LaunchFlow({7});
    Step(2);
    EXPECT_FALSE(refused.IsDone());
    Step(1);
    // The code from the settings is read as a ReviewError value, so 2 comes out as NoNetwork. A
    // cancel has no state of its own in an operation and shows up as the Canceled error.
    EXPECT_EQ(review::Name(refused.Error()), "NoNetwork");
    EXPECT_EQ(canceled.Error(), review::ReviewError::Canceled);
    EXPECT_EQ(calls.Texts("review"), (std::vector<std::string>{"RequestFlow()", "LaunchFlow(ticket: 1)",
                                                               "RequestFlow()", "LaunchFlow(ticket: 7)"}));
}

TEST_F(StandInsTest, ConsentDefaultsToNoDialogAndTheSettingsFileChangesIt) {
    EXPECT_EQ(consent::Consent::Get().State(), consent::DialogState::DoesNotApply);
    // Consent answers at once from its state, so no frame is stepped between the change of
    // settings and the read.
    UseSettings(R"({"consent": {"dialogState": "applies"}})");
    EXPECT_EQ(consent::Consent::Get().State(), consent::DialogState::Applies);
    EXPECT_EQ(consent::Name(consent::DialogState::Applies), "Applies");
}

TEST_F(StandInsTest, ReportsCarryEveryArgumentInOrder) {
    // Only the kind is passed; the report still lists the other arguments with their defaults, so
    // changing a default breaks the expected text.
    haptics::Haptics::Get().Play(haptics::HapticKind::Selection);
    EXPECT_EQ(haptics::Haptics::Get().PulseCount(), 1);
    EXPECT_EQ(calls.Texts("haptics"),
              (std::vector<std::string>{
                  "Play(kind: \"Selection\", allowFallback: false, rumble: false, controller: -1)"}));

    attribution::Attribution& attribution = attribution::Attribution::Get();
    attribution.SetHost("example.org");
    attribution.SendEvent("af_inters");
    // Extra parameters are reported under their own names after the fixed arguments, in the order
    // given. An event without any shows just its name.
    attribution.SendEvent("level_start", {{"current_gold", "40"}});
    // The empty placement must still appear in the report as an empty string; it is not dropped.
    attribution.LogAdRevenue("fake", attribution::Mediation::AppLovinMax, 0.25, "USD",
                             {{"ad_type", "INTER"}, {"ad_unit", "u1"}, {"placement", ""}});
    EXPECT_EQ(attribution.Host(), "example.org");
    EXPECT_EQ(
        calls.Texts("attribution"),
        (std::vector<std::string>{
            "SetHost(host: \"example.org\")", "SendEvent(name: \"af_inters\")",
            "SendEvent(name: \"level_start\", current_gold: \"40\")",
            "LogAdRevenue(network: \"fake\", mediation: \"AppLovinMax\", revenue: 0.25, currency: \"USD\", "
            "ad_type: \"INTER\", ad_unit: \"u1\", placement: \"\")"}));

    cloud::Analytics& analytics = cloud::Analytics::Get();
    analytics.SetCollectionEnabled(true);
    analytics.LogEvent("open_app");
    // The value's type picks the overload, and each overload reports under its own method name,
    // such as LogEventInt or LogEventLong. The explicit types matter: a 2 without int64_t would be
    // an int and would not test the long version.
    analytics.LogEvent("e", "i", int32_t{1});
    analytics.LogEvent("e", "l", int64_t{2});
    analytics.LogEvent("e", "d", 0.5);
    analytics.LogEvent("e", "t", std::string_view("x"));
    // The list version takes mixed value kinds in one event, so 0.25 is printed bare and "USD" in
    // quotes.
    analytics.LogEvent("ad_impression", {{"value", 0.25}, {"currency", std::string("USD")}});
    analytics.SetUserProperty("game_config_id", "local");
    EXPECT_TRUE(analytics.CollectionEnabled());
    EXPECT_EQ(calls.Texts("cloud.analytics"),
              (std::vector<std::string>{
                  "SetCollectionEnabled(enabled: true)", "LogEvent(name: \"open_app\")",
                  "LogEventInt(name: \"e\", i: 1)", "LogEventLong(name: \"e\", l: 2)",
                  "LogEventDouble(name: \"e\", d: 0.5)", "LogEventText(name: \"e\", t: \"x\")",
                  "LogEventList(name: \"ad_impression\", value: 0.25, currency: \"USD\")",
                  "SetUserProperty(name: \"game_config_id\", value: \"local\")"}));
}

}  // namespace
}  // namespace sdk
