#include "services/firebase/RemoteConfigManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Exceptions.h"
#include "sdk/cloud/CloudApp.h"
#include "sdk/cloud/RemoteConfig.h"
#include "services/firebase/FirebaseManager.h"
#include "services/firebase/GameConfigLibrary.h"
#include "tests/services/firebase/CloudFixture.h"

namespace services::test {
namespace {

using Nimbo::RemoteConfigSystem::InitStatus;
using sdk::Reply;
using sdk::cloud::FetchOutcome;
using sdk::cloud::FetchStatus;

// Adds to the cloud fixture a way to wait for the manager's own fetch, which the tests here use
// instead of counting frames.
class RemoteConfigManagerTest : public CloudTest {
protected:
    // Finished means ended either way, so callers check the status or the result separately. Gives
    // the frame count at the end, or -1 when the token is still open after 10000 frames, which is
    // why some callers assert a value above 0.
    int StepUntilFetchEnds() {
        return StepUntil([] { return RemoteConfigManager::wtFetchConfig()->IsFinished(); });
    }
};

TEST_F(RemoteConfigManagerTest, ValuesAreDefaultsUntilTheFetchSucceedsThenFixedAtTheirFirstRead) {
    Boot(R"({"remoteConfig": {"game_config_id": "desk", "enable_mode_drop": 2, "bubble_capping": 30}})");
    // These reads come before the fetch has ended and must not fix the values: the same two keys
    // give the server's answers further down.
    EXPECT_EQ(GameConfigLibrary::gameConfigId(), "local");
    EXPECT_TRUE(GameConfigLibrary::EnableModeDrop());
    ASSERT_GT(StepUntilFetchEnds(), 0);
    EXPECT_EQ(RemoteConfigManager::InitStatus(), InitStatus::InitSuccess);
    EXPECT_EQ(RemoteConfigManager::wtFetchConfig()->Result(), FetchConfigStatus::FetchSuccess);

    EXPECT_EQ(GameConfigLibrary::gameConfigId(), "desk");
    // The default read above is true, so false shows that the server's 2 was taken as an answer
    // and not replaced by the default.
    EXPECT_FALSE(GameConfigLibrary::EnableModeDrop()) << "only 1 switches a mode on";
    EXPECT_EQ(GameConfigLibrary::Bubble_CappingTime(), 30);
    EXPECT_EQ(GameConfigLibrary::AOA_Condition_NumberOpenApp(), 1)
        << "a key the server lacks gives its default";

    // Both keys have been read by now, one with a server value and one with its default. Changing
    // the active values afterwards shows that a default, once read, is kept just as firmly as a
    // fetched value.
    sdk::cloud::RemoteConfig::Get().SetActiveValue("game_config_id", "changed");
    sdk::cloud::RemoteConfig::Get().SetActiveValue("aoa_condition_number_open_app", "9");
    EXPECT_EQ(GameConfigLibrary::gameConfigId(), "desk") << "a value read once stays for the run";
    EXPECT_EQ(GameConfigLibrary::AOA_Condition_NumberOpenApp(), 1);
    EXPECT_EQ(GameConfigLibrary::Cheat_Password(), "") << "no built-in cheat password";

    Step(10);  // the watcher looks from its sixth frame on

    // Only the presence of the lines is checked, not their order. The last one comes from the
    // watcher, hence the extra frames above.
    for (const char* line :
         {"RemoteConfigManager init...", "RemoteConfigManager init success",
          "RemoteConfigManager fetching...",
          "<color=green>FirebaseRemoteConfigService fetch success!</color>",
          "<color=green>FirebaseRemoteConfigService active success!</color>",
          "RemoteConfigManager fetch success", "GameConfigManager.Init - RemoteConfigManager fetch success"})
        EXPECT_TRUE(log.Contains(engine::LogKind::Log, line)) << line;
}

TEST_F(RemoteConfigManagerTest, ValuesThatDoNotReadAsTheirTypeFallBackToTheDefault) {
    // 4294967297 is 2^32 + 1, so its low 32 bits are 1. The text "soon" cannot be read as a number
    // at all, and that takes the other path, back to the default.
    Boot(R"({"remoteConfig": {"bubble_capping": "soon", "inter_capping_seconds_from_inter": 4294967297}})");
    StepUntilFetchEnds();
    EXPECT_EQ(GameConfigLibrary::Bubble_CappingTime(), 60);
    // The getter does not throw to its caller: it returns 60 and the problem shows up as a logged
    // exception.
    EXPECT_TRUE(
        log.ContainsSubstring(engine::LogKind::Exception, "remote value \"soon\" is not a whole number"));
    EXPECT_EQ(GameConfigLibrary::Inter_CappingSeconds_From_Inter(), 1)
        << "a 64-bit value keeps its low 32 bits";
}

TEST_F(RemoteConfigManagerTest, CappingTimesBelowZeroOrPastADayGiveTheDefaultWithAWarningNamingTheKey) {
    // Two values lie outside the range, -5 below it and 90000 above it, and two sit exactly on its
    // ends, 86400 and 0, which are both still accepted.
    Boot(R"({"remoteConfig": {"bubble_capping": -5, "aoa_capping_seconds_from_aoa": 90000,
                              "inter_capping_seconds_from_rewarded": 86400, "newball_capping_seconds": 0}})");
    StepUntilFetchEnds();
    EXPECT_EQ(GameConfigLibrary::Bubble_CappingTime(), 60);
    // Read a second time on purpose: the exact list of warnings below then proves that a bad key
    // is reported once and not at each read.
    EXPECT_EQ(GameConfigLibrary::Bubble_CappingTime(), 60);
    EXPECT_EQ(GameConfigLibrary::AOA_CappingSeconds_From_AOA(), 5);
    EXPECT_EQ(GameConfigLibrary::Inter_CappingSeconds_From_Rewarded(), 86400) << "a day is still a capping time";
    EXPECT_EQ(GameConfigLibrary::NewBall_CappingSeconds(), 0);
    // The whole list is compared, so a warning for one of the accepted boundary values would fail
    // the test as well.
    EXPECT_EQ(log.Texts(engine::LogKind::Warning),
              (std::vector<std::string>{
                  "GameConfig: \"bubble_capping\" is -5, not a capping time from 0 to 86400 s; the default 60 applies",
                  "GameConfig: \"aoa_capping_seconds_from_aoa\" is 90000, not a capping time from 0 to 86400 s; the "
                  "default 5 applies"}));
}

TEST_F(RemoteConfigManagerTest, AFailedFetchLeavesTheDefaultsForTheWholeRun) {
    // Four ways for a fetch to go wrong: a completed reply with a failure status, a canceled one,
    // a faulted one and a call that throws. The first two have a line of their own on top of the
    // manager's general one; for the other two the general line is all that is expected.
    const struct {
        const char* name;
        Reply<FetchOutcome> reply;
        const char* line;
    } cases[] = {
        {"failure",
         Reply<FetchOutcome>::Ok({.status = FetchStatus::Failure,
                                  .failure = sdk::cloud::FetchFailure::Throttled,
                                  .pendingFor = {}}),
         "FirebaseRemoteConfig fetch failed: Throttled"},
        {"canceled", Reply<FetchOutcome>::Canceled(), "FirebaseRemoteConfigService fetchTask is canceled"},
        {"faulted", Reply<FetchOutcome>::Fail(3, "offline"), "RemoteConfigManager fetch failed"},
        {"throws", Reply<FetchOutcome>::Throws("not started"), "RemoteConfigManager fetch failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so each needs a fresh engine for its own single fetch, and
        // an empty log so that a line from the case before cannot satisfy its checks.
        ResetEngine();
        log.Clear();
        // The server holds "desk" in each case, so reading "local" afterwards can only mean that
        // the failed fetch delivered nothing.
        Boot(R"({"remoteConfig": {"game_config_id": "desk"}})",
             [&] { sdk::cloud::RemoteConfig::Get().FetchScript().Then(c.reply); });
        ASSERT_GT(StepUntilFetchEnds(), 0);
        EXPECT_EQ(RemoteConfigManager::FetchConfigStatus(), FetchConfigStatus::FetchFailed);
        EXPECT_TRUE(log.Contains(engine::LogKind::Error, c.line)) << log.Dump();
        EXPECT_TRUE(log.Contains(engine::LogKind::Error, "RemoteConfigManager fetch failed"));
        EXPECT_EQ(GameConfigLibrary::gameConfigId(), "local");
    }
}

TEST_F(RemoteConfigManagerTest, AFailedActivationFailsTheFetch) {
    // Only the activation is scripted to fail. The fetch step alone does not make a success: the
    // status turns to FetchSuccess only when the fetched values could be activated too.
    Boot({}, [] { sdk::cloud::RemoteConfig::Get().ActivateScript().Then(Reply<>::Fail(1, "disk full")); });
    StepUntilFetchEnds();
    EXPECT_EQ(RemoteConfigManager::FetchConfigStatus(), FetchConfigStatus::FetchFailed);
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Exception, "disk full"));
}

TEST_F(RemoteConfigManagerTest, AFetchLeftPendingIsWaitedOutEveryThirdOfASecond) {
    // The pending state lasts 1.0 s. With a check every 0.3 s, those at about 0.3, 0.6 and 0.9 s
    // still find it pending and the one at about 1.2 s finds it over, so the end falls between the
    // two bounds below.
    Boot({}, [] {
        sdk::cloud::RemoteConfig::Get().FetchScript().Then(
            Reply<FetchOutcome>::Ok({.status = FetchStatus::Pending,
                                     .failure = {},
                                     .pendingFor = sdk::Timing{.frames = 0, .seconds = 1.0}}));
    });
    const int ended = StepUntilFetchEnds();
    EXPECT_EQ(RemoteConfigManager::FetchConfigStatus(), FetchConfigStatus::FetchSuccess);
    EXPECT_GE(engine::Time::RealSinceStartAsDouble(), 1.0);
    EXPECT_LE(ended, 80) << "checked every 0.3 s, so at most one check after the pending ends";
    // Several checks run during the wait, yet the line is logged once, when the wait begins.
    EXPECT_EQ(log.Count(engine::LogKind::Log,
                        "FirebaseRemoteConfigService fetch pending by unknown another -> wait end pending"),
              1u);
    EXPECT_TRUE(
        log.Contains(engine::LogKind::Log, "FirebaseRemoteConfigService end pending -> check fetch result"));
}

TEST_F(RemoteConfigManagerTest, TheBootWaitResolvesAtOnceAfterTheFetchOrAtItsTimeout) {
    // The fetch never answers, so only the timeout of 3 s can end the wait.
    Boot({}, [] { sdk::cloud::RemoteConfig::Get().FetchScript().Then(Reply<FetchOutcome>::Never()); });
    std::shared_ptr<WaitToken<FetchConfigStatus>> wait = RemoteConfigManager::GetWaitTokenFetchConfig(3);
    const double asked = engine::Time::UnscaledNowAsDouble();
    // Four frames stay below the five end-of-frame points the wait takes at the least, so the
    // token has to be open still.
    Step(4);
    EXPECT_FALSE(wait->IsFinished()) << "not before five end-of-frame points";
    StepUntil([&] { return wait->IsFinished(); });
    // A wait that times out hands over the status of that moment. Fetching therefore means no
    // answer yet, and a caller must not take it for a failure.
    EXPECT_EQ(wait->Result(), FetchConfigStatus::Fetching);
    const double waited = engine::Time::UnscaledNowAsDouble() - asked;
    EXPECT_GE(waited, 3.0);
    // The margin of six frames covers the end-of-frame points and the frame in which the timeout
    // is noticed.
    EXPECT_LE(waited, 3.0 + 6 * engine::test::kFrame);

    // The watcher has a timeout apart from the token's. The returned frame count is not used,
    // because the check after it reports a line that never came.
    StepUntil(
        [&] {
            return log.Contains(engine::LogKind::Error,
                                "GameConfigManager.Init - Wait RemoteConfigManager fetch timeout");
        },
        400);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error,
                             "GameConfigManager.Init - Wait RemoteConfigManager fetch timeout"));

    // The second half needs a new run, in which the fetch gets an answer. A token asked for after
    // the fetch has ended is finished already, without a single step.
    ResetEngine();
    Boot();
    StepUntilFetchEnds();
    std::shared_ptr<WaitToken<FetchConfigStatus>> after = RemoteConfigManager::GetWaitTokenFetchConfig(3);
    ASSERT_TRUE(after->IsFinished());
    EXPECT_EQ(after->Result(), FetchConfigStatus::FetchSuccess);
}

TEST_F(RemoteConfigManagerTest, WithoutTheCloudPlatformNothingIsFetchedAndTheWatcherTimesOut) {
    // The failed dependency check stops the chain at its start: the manager's init fails, and with
    // it no fetch is begun.
    Boot({}, [] {
        sdk::cloud::CloudApp::Get().DependencyScript().Then(Reply<sdk::cloud::Dependencies>::Fail(1));
    });
    std::shared_ptr<WaitToken<FetchConfigStatus>> wait = RemoteConfigManager::GetWaitTokenFetchConfig(3);
    // The wait still ends, so a boot sequence that depends on it is not stuck. Its result is
    // NotFetch, unlike the Fetching of a fetch that hangs.
    StepUntil([&] { return wait->IsFinished(); });
    EXPECT_EQ(wait->Result(), FetchConfigStatus::NotFetch);
    EXPECT_EQ(RemoteConfigManager::InitStatus(), InitStatus::InitFailed);
    EXPECT_TRUE(log.Contains(engine::LogKind::Log, "RemoteConfigManager init failed"));
    EXPECT_EQ(calls.Count("cloud.config", "Fetch"), 0u);
    EXPECT_EQ(GameConfigLibrary::gameConfigId(), "local");

    const std::string timeout = "GameConfigManager.Init - Wait RemoteConfigManager start fetch -> timeout";
    // The frame count includes the frames already spent on the wait above, so the product is the
    // time since the start of the run and not since this line.
    const int frame = StepUntil([&] { return log.Contains(engine::LogKind::Error, timeout); }, 4000);
    EXPECT_NEAR(frame * engine::test::kFrame, 60.0, 0.2);
}

TEST_F(RemoteConfigManagerTest, OneFetchPerRunAndMisuseIsRefusedOrThrown) {
    Boot();
    // Asked for by hand right after the load. Later requests, both during and after the fetch,
    // must return this very token, and the manager's own start must not add a second call to the
    // cloud.
    std::shared_ptr<WaitToken<FetchConfigStatus>> first = RemoteConfigManager::FetchConfig();
    Step(1);
    EXPECT_EQ(RemoteConfigManager::FetchConfig(), first);
    StepUntilFetchEnds();
    EXPECT_EQ(RemoteConfigManager::FetchConfig(), first);
    EXPECT_EQ(calls.Count("cloud.config", "Fetch"), 1u);

    // The first declared default wins: the duplicate is refused with an error, and since the
    // server sends nothing here, the getter still shows "local".
    EXPECT_FALSE(RemoteConfigManager::AddDefaultConfig("game_config_id", std::string("other")));
    EXPECT_TRUE(log.Contains(engine::LogKind::Error,
                             "ConfigKey already exists in list default config: game_config_id"));
    EXPECT_EQ(GameConfigLibrary::gameConfigId(), "local");
    // An empty value counts as null and is refused, whatever the key.
    EXPECT_FALSE(RemoteConfigManager::AddDefaultConfig("nothing", {}));
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Default config value cannot null: nothing"));

    // Caught by hand because the message is checked too; the failure line is reached only when
    // nothing was thrown.
    try {
        (void)GameConfigLibrary::Time_Normal();
        ADD_FAILURE() << "a key without a default throws";
    } catch (const runtime::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "The default value has not been declared for this key: time_normal");
    }
    // The declared default settles a key's type, so asking for a whole number under a text key
    // throws instead of converting.
    try {
        (void)RemoteConfigManager::GetValue<int32_t>("game_config_id");
        ADD_FAILURE() << "a default of another type throws";
    } catch (const runtime::ArgumentException& e) {
        EXPECT_STREQ(
            e.what(),
            "Incorrect value type of key: game_config_id  -  The type declared in default is: string");
    }
}

TEST_F(RemoteConfigManagerTest, AFetchWithoutAManagerOrServiceFailsAtOnceAndChangesNothing) {
    // Nothing has been booted yet, so no manager exists. The request still returns a token,
    // finished and failed, which a caller can wait on without a null check.
    ASSERT_EQ(RemoteConfigManager::Instance(), nullptr);
    std::shared_ptr<WaitToken<FetchConfigStatus>> none = RemoteConfigManager::FetchConfig();
    ASSERT_TRUE(none->IsFinished());
    EXPECT_EQ(none->Result(), FetchConfigStatus::FetchFailed);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "FetchConfigManager Instance not exist"));

    // Runs at the end of the scene's builder, after the fixture has assigned the service, so the
    // manager starts without one.
    buildBoot = [](engine::SceneObject& object) {
        object.GetComponent<RemoteConfigManager>()->remoteConfigService = nullptr;
    };
    Boot();
    Step(2);
    EXPECT_TRUE(
        log.Contains(engine::LogKind::Error, "RemoteConfigManager init failed: remoteConfigService is null"));
    std::shared_ptr<WaitToken<FetchConfigStatus>> noService = RemoteConfigManager::FetchConfig();
    EXPECT_EQ(noService->Result(), FetchConfigStatus::FetchFailed);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "FetchConfigManager remoteConfigService is null"));
    // The token says FetchFailed while the manager's status stays NotFetch: a refused request is
    // not recorded as a fetch.
    EXPECT_EQ(RemoteConfigManager::FetchConfigStatus(), FetchConfigStatus::NotFetch);
}

}  // namespace
}  // namespace services::test
