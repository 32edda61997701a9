/*
 * Checks when the dependency check finishes and when the app counts as ready. DefaultInstance
 * stays null until a check has ended with Available, so callers have to wait for the task before
 * they use it.
 */
#include "sdk/cloud/CloudApp.h"

#include <gtest/gtest.h>

#include "tests/sdk/SdkFixture.h"

namespace sdk::cloud {
namespace {

class CloudAppTest : public test::SdkTest {};

TEST_F(CloudAppTest, ByDefaultTheCheckFindsEverythingAvailableAtTheNextFrame) {
    runtime::Task<Dependencies> check = CloudApp::Get().CheckDependencies();
    EXPECT_FALSE(check.IsCompleted());
    EXPECT_EQ(CloudApp::DefaultInstance(), nullptr);
    Step(1);
    ASSERT_TRUE(check.IsCompletedSuccessfully());
    EXPECT_EQ(check.Result(), Dependencies::Available);
    EXPECT_EQ(CloudApp::DefaultInstance(), &CloudApp::Get());
    EXPECT_EQ(calls.Texts("cloud.app"), (std::vector<std::string>{"CheckDependencies()"}));
}

TEST_F(CloudAppTest, TheSettingsFileAndTheScriptChooseTheAnswer) {
    UseSettings(R"({"cloud": {"dependencies": "notInstalled", "check": {"frames": 3}}})");
    runtime::Task<Dependencies> missing = CloudApp::Get().CheckDependencies();
    Step(2);
    EXPECT_FALSE(missing.IsCompleted());
    Step(1);
    EXPECT_EQ(missing.Result(), Dependencies::NotInstalled);
    EXPECT_EQ(CloudApp::DefaultInstance(), nullptr) << "an app whose services are missing is not ready";
    EXPECT_EQ(Name(Dependencies::NotInstalled), "NotInstalled");

    // Queued replies are used up one per call: the first check returns a task that faults a frame
    // later, the second throws out of the call and returns no task. Neither takes the three frames
    // from the settings, so one step is enough for the first.
    CloudApp::Get().DependencyScript().Then(Reply<Dependencies>::Fail(1, "play services crashed"));
    CloudApp::Get().DependencyScript().Then(Reply<Dependencies>::Throws("no app"));
    runtime::Task<Dependencies> faulted = CloudApp::Get().CheckDependencies();
    EXPECT_THROW((void)CloudApp::Get().CheckDependencies(), SdkException);
    Step(1);
    EXPECT_TRUE(faulted.IsFaulted());
}

}  // namespace
}  // namespace sdk::cloud
