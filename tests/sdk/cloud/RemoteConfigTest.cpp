/*
 * Follows config values from the server through a fetch and an activation to the app, which reads
 * only what is active. The fetch task and the fetch status are separate results: a task can
 * complete while the status says Failure or Pending, and a pending fetch changes its status later
 * without a new call. Tests steer this by queueing replies on the fetch script or by settings,
 * then step frames to let the answers in. The last test covers how a value's text converts to the
 * kind asked for.
 */
#include "sdk/cloud/RemoteConfig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/LogCapture.h"
#include "tests/sdk/SdkFixture.h"

namespace sdk::cloud {
namespace {

class RemoteConfigTest : public test::SdkTest {
protected:
    RemoteConfig& Config() { return RemoteConfig::Get(); }
    // Fetches, waits for the task and activates; true when both succeeded.
    bool FetchAndActivate() {
        // Both tasks answer in the next frame by default, so one step after each call is enough. A
        // queued reply or setting with a longer delay makes this return false, because the task is
        // not yet complete when it is checked.
        runtime::Task<> fetch = Config().Fetch(0);
        Step(1);
        if (!fetch.IsCompletedSuccessfully()) return false;
        runtime::Task<> activate = Config().Activate();
        Step(1);
        return activate.IsCompletedSuccessfully();
    }
};

TEST_F(RemoteConfigTest, TheSettingsFileHoldsTheServerValuesAFetchAndActivationBringThem) {
    UseSettings(R"({"remoteConfig": {"game_config_id": "desk", "enable_mode_drop": 0, "ratio": 0.5,
                                     "flag": true, "list": [1]}})");
    // The settings fill the server side only; a value becomes readable after both Fetch and
    // Activate.
    EXPECT_TRUE(Config().Keys().empty()) << "nothing is active before a fetch";
    EXPECT_EQ(Config().LastFetchStatus(), FetchStatus::NoFetchYet);
    ASSERT_TRUE(FetchAndActivate());
    EXPECT_EQ(Config().LastFetchStatus(), FetchStatus::Success);
    // The keys come back in alphabetical order, not file order, and "list" is left out because an
    // array does not become a config value.
    EXPECT_EQ(Config().Keys(),
              (std::vector<std::string>{"enable_mode_drop", "flag", "game_config_id", "ratio"}));
    EXPECT_EQ(Config().Value("game_config_id").AsText(), "desk");
    EXPECT_EQ(Config().Value("enable_mode_drop").AsLong(), 0);
    EXPECT_EQ(Config().Value("ratio").AsDouble(), 0.5);
    EXPECT_TRUE(Config().Value("flag").AsBool());
    // Asking for an unknown key does not throw; its text is empty.
    EXPECT_EQ(Config().Value("absent").AsText(), "");
    EXPECT_EQ(calls.Count("cloud.config", "Fetch"), 1u);
    EXPECT_EQ(calls.Of("cloud.config", "Fetch")[0].Text(), "Fetch(cacheMinutes: 0)");
}

TEST_F(RemoteConfigTest, ServerChangesReachTheAppOnlyThroughTheNextActivation) {
    Config().SetServerValue("k", "1");
    ASSERT_TRUE(FetchAndActivate());
    // The server now holds "2" while the app still reads the activated "1". SetActiveValue then
    // changes the active side directly, so "3" is seen without a fetch or activation.
    Config().SetServerValue("k", "2");
    EXPECT_EQ(Config().Value("k").AsLong(), 1);
    Config().SetActiveValue("k", "3");
    EXPECT_EQ(Config().Value("k").AsLong(), 3);
}

TEST_F(RemoteConfigTest, AFetchCanFailStayPendingOrEndLater) {
    Config().FetchScript().Then(Reply<FetchOutcome>::Ok(
        {.status = FetchStatus::Failure, .failure = FetchFailure::Throttled, .pendingFor = {}}));
    runtime::Task<> failed = Config().Fetch(0);
    Step(1);
    EXPECT_TRUE(failed.IsCompletedSuccessfully()) << "the task ends; the status tells the failure";
    EXPECT_EQ(Config().LastFetchStatus(), FetchStatus::Failure);
    EXPECT_EQ(Name(Config().LastFailure()), "Throttled");

    Config().SetServerValue("k", "1");
    // The task ends in the next frame with status Pending, and the 0.5 s count from there. A step
    // is 0.02 s, so 20 steps make 0.4 s and the status still holds; 5 more reach 0.5 s and it
    // turns to Success.
    Config().FetchScript().Then(Reply<FetchOutcome>::Ok(
        {.status = FetchStatus::Pending, .pendingFor = Timing{.frames = 0, .seconds = 0.5}}));
    runtime::Task<> pending = Config().Fetch(0);
    Step(1);
    EXPECT_TRUE(pending.IsCompleted());
    EXPECT_EQ(Config().LastFetchStatus(), FetchStatus::Pending);
    Step(20);  // 0.4 s of real time
    EXPECT_EQ(Config().LastFetchStatus(), FetchStatus::Pending);
    Step(5);
    EXPECT_EQ(Config().LastFetchStatus(), FetchStatus::Success);

    // The two replies go to the two calls below in order: the first fetch stays pending with no
    // end, the second is canceled. Cancellation shows in the second task alone and leaves the
    // Pending status of the first fetch in place, even after 500 frames.
    Config().FetchScript().Then(
        Reply<FetchOutcome>::Ok({.status = FetchStatus::Pending, .failure = {}, .pendingFor = {}}));
    Config().FetchScript().Then(Reply<FetchOutcome>::Canceled());
    (void)Config().Fetch(0);
    runtime::Task<> canceled = Config().Fetch(0);
    Step(500);
    EXPECT_EQ(Config().LastFetchStatus(), FetchStatus::Pending) << "pending with no end stays pending";
    EXPECT_TRUE(canceled.IsCanceled());
}

TEST_F(RemoteConfigTest, AFetchAnsweredOnAWorkerThreadCanStayPendingForAWhile) {
    Config().SetServerValue("k", "1");
    // The reply comes from a worker thread, and the change from Pending to Success has to be
    // scheduled from there. It is answered in the first frame and succeeds two frames later.
    Config().FetchScript().Then(
        Reply<FetchOutcome>::Ok({.status = FetchStatus::Pending, .failure = {}, .pendingFor = Timing{.frames = 2}})
            .OnWorkerThread());
    runtime::Task<> fetch = Config().Fetch(0);
    Step(1);
    EXPECT_TRUE(fetch.IsCompleted());
    EXPECT_EQ(Config().LastFetchStatus(), FetchStatus::Pending);
    Step(2);
    EXPECT_EQ(Config().LastFetchStatus(), FetchStatus::Success);
}

TEST_F(RemoteConfigTest, TheSettingsFileScriptsTheFetch) {
    // The capture opens before the settings are loaded, so the warning is caught whenever the
    // section is read.
    engine::LogCapture log;
    UseSettings(R"({"cloud": {"fetch": {"answer": "ok", "frames": 4}, "fetchStatus": "pending",
                              "pendingFor": {"frames": 10}, "activate": "fail", "fetchTypo": 1}})");
    runtime::Task<> fetch = Config().Fetch(0);
    // The fetch is set to 4 frames: not done after 3, done with the fourth. Its Pending status
    // then lasts the 10 frames of pendingFor before it becomes Success.
    Step(3);
    EXPECT_FALSE(fetch.IsCompleted());
    Step(1);
    EXPECT_EQ(Config().LastFetchStatus(), FetchStatus::Pending);
    Step(10);
    EXPECT_EQ(Config().LastFetchStatus(), FetchStatus::Success);
    runtime::Task<> activate = Config().Activate();
    Step(1);
    // "fail" on its own is a full reply setting; it faults the activation task with the default
    // timing of one frame.
    EXPECT_TRUE(activate.IsFaulted());
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Warning, "cloud.fetchTypo: unknown setting, ignored"));
}

TEST_F(RemoteConfigTest, AValueReadsAsTheKindAskedForOrThrows) {
    // An empty optional means that the read must throw. Bool takes 1, 0 and the words true and
    // false in either case, but not "2.0". Long takes a number with a fraction part as long as it
    // is whole, so "2.0" gives 2 and "2.5" throws. The last two numbers sit at the edges: -2^63 is
    // the smallest int64_t and fits, 2^63 is one above the largest and reads as a double only.
    const struct {
        const char* text;
        std::optional<bool> asBool;
        std::optional<int64_t> asLong;
        std::optional<double> asDouble;
    } cases[] = {
        {"1", true, 1, 1.0},
        {"0", false, 0, 0.0},
        {"TRUE", true, std::nullopt, std::nullopt},
        {"false", false, std::nullopt, std::nullopt},
        {"2.0", std::nullopt, 2, 2.0},
        {"2.5", std::nullopt, std::nullopt, 2.5},
        {"-9223372036854775808", std::nullopt, std::numeric_limits<int64_t>::min(), -9223372036854775808.0},
        {"9223372036854775808.0", std::nullopt, std::nullopt, 9223372036854775808.0},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ConfigValue value(c.text);
        if (c.asBool) {
            EXPECT_EQ(value.AsBool(), *c.asBool);
        } else {
            EXPECT_THROW((void)value.AsBool(), SdkException);
        }
        if (c.asLong) {
            EXPECT_EQ(value.AsLong(), *c.asLong);
        } else {
            EXPECT_THROW((void)value.AsLong(), SdkException);
        }
        if (c.asDouble) {
            EXPECT_EQ(value.AsDouble(), *c.asDouble);
        } else {
            EXPECT_THROW((void)value.AsDouble(), SdkException);
        }
    }
}

}  // namespace
}  // namespace sdk::cloud
