/*
 * Tests the start-up of the cloud platform's manager, from the dependency check to its final
 * status. Each test boots a scene through the fixture, steps frames until the wtInit token has
 * finished, and reads the outcome from that token, the manager's fields and the log. An answer
 * other than the default one is prepared through Boot's arguments, because the manager is already
 * initing when Boot returns and a later script could miss the check.
 */
#include "services/firebase/FirebaseManager.h"

#include <gtest/gtest.h>

#include "sdk/cloud/CloudApp.h"
#include "tests/services/firebase/CloudFixture.h"

namespace services::test {
namespace {

using Nimbo::FirebaseSystem::FirebaseManager;
using Nimbo::FirebaseSystem::InitStatus;
using sdk::Reply;
using sdk::cloud::Dependencies;

class FirebaseManagerTest : public CloudTest {};

// Boot adds no FirebaseManager to its scene, yet Instance() is set as soon as the scene has
// loaded, on an object of its own.
TEST_F(FirebaseManagerTest, StartUpSucceedsOnceAndAnyLaterCopyGoesAway) {
    Boot();
    FirebaseManager* firebase = FirebaseManager::Instance();
    ASSERT_NE(firebase, nullptr);
    EXPECT_EQ(firebase->Owner().Name(), "Firebase Manager");
    EXPECT_EQ(firebase->InitStatus(), InitStatus::Initing);
    EXPECT_EQ(FirebaseManager::Instance(), firebase);

    engine::Ref<engine::SceneObject> copy = engine::SceneObject::Create("Copy");
    (void)copy->AddComponent<FirebaseManager>();
    EXPECT_FALSE(copy.IsAlive()) << "a second manager destroys its object at once";

    // StepUntil returns -1 when the token does not finish within its limit, so the comparison with
    // 0 also catches a start-up that hangs.
    EXPECT_GT(StepUntil([&] { return firebase->wtInit->IsFinished(); }), 0);
    EXPECT_EQ(firebase->wtInit->Result(), InitStatus::InitSuccess);
    EXPECT_EQ(firebase->InitStatus(), InitStatus::InitSuccess);
    EXPECT_NE(firebase->firebaseApp, nullptr);
    // One check in total also shows that the rejected copy did not start a second one.
    EXPECT_EQ(calls.Count("cloud.app", "CheckDependencies"), 1u);
    const std::vector<std::string> expected = {"FirebaseManager init...",
                                               "<color=green>CheckAndFixDependenciesAsync success!</color>",
                                               "<color=green>FirebaseManager initialize success</color>"};
    for (const std::string& line : expected) EXPECT_TRUE(log.Contains(engine::LogKind::Log, line)) << line;
}

// However the check goes wrong, the token still finishes, with InitFailed and no app, so code
// waiting on it is not left hanging. A failure without a message is reported by its number, as in
// "sdk error 1".
TEST_F(FirebaseManagerTest, EveryWayTheCheckCanGoWrongEndsInitFailed) {
    const struct {
        const char* name;
        Reply<Dependencies> reply;
        engine::LogKind kind;
        const char* line;
    } cases[] = {
        {"not available", Reply<Dependencies>::Ok(Dependencies::NotInstalled), engine::LogKind::Error,
         "FirebaseManager initialize failed: DependencyStatus is not available"},
        {"faulted", Reply<Dependencies>::Fail(1, "services crashed"), engine::LogKind::Error,
         "FirebaseManager initialize failed, checkAndFixDependenciesAsync task is faulted: services crashed"},
        {"faulted without a message", Reply<Dependencies>::Fail(1, ""), engine::LogKind::Error,
         "FirebaseManager initialize failed, checkAndFixDependenciesAsync task is faulted: sdk error 1"},
        {"the call throws", Reply<Dependencies>::Throws("no app"), engine::LogKind::Error,
         "FirebaseManager initialize failed: DependencyStatus is not available"},
        {"canceled", Reply<Dependencies>::Canceled(), engine::LogKind::Error,
         "FirebaseManager initialize failed: A task was canceled."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetEngine();
        // The log capture belongs to the test and spans all rows. Two rows expect the same line,
        // so without clearing the later one could pass on the earlier one's entry.
        log.Clear();
        Boot({}, [&] { sdk::cloud::CloudApp::Get().DependencyScript().Then(c.reply); });
        FirebaseManager* firebase = FirebaseManager::Instance();
        StepUntil([&] { return firebase->wtInit->IsFinished(); });
        EXPECT_EQ(firebase->wtInit->Result(), InitStatus::InitFailed);
        EXPECT_EQ(firebase->firebaseApp, nullptr);
        EXPECT_TRUE(log.Contains(c.kind, c.line)) << log.Dump();
        // A throwing call ends with the same error line as a missing dependency, so the
        // exception's own text is found just in the separate Exception entry.
        if (c.reply.kind == sdk::ReplyKind::Throw) {
            EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Exception, "no app")) << "the throw is logged";
        }
    }
}

// Here the status comes from sdk.json instead of a script; the log shows the enumerator's name,
// NeedsUpdate, and not the setting's spelling.
TEST_F(FirebaseManagerTest, AStatusOtherThanAvailableIsLoggedByItsName) {
    Boot(R"({"cloud": {"dependencies": "needsUpdate"}})");
    FirebaseManager* firebase = FirebaseManager::Instance();
    StepUntil([&] { return firebase->wtInit->IsFinished(); });
    EXPECT_TRUE(log.Contains(engine::LogKind::Error,
                             "<color=red>CheckAndFixDependenciesAsync failed: NeedsUpdate</color>"));
}

TEST_F(FirebaseManagerTest, ACheckAnsweredOnAWorkerThreadEndsOnTheMainThread) {
    Boot({}, [] {
        sdk::cloud::CloudApp::Get().DependencyScript().Then(
            Reply<Dependencies>::Ok(Dependencies::Available).AfterFrames(3).OnWorkerThread());
    });
    FirebaseManager* firebase = FirebaseManager::Instance();
    // Starts as false, so the test also fails if the callback does not run. It is registered
    // before any frame is stepped, while the answer is still three frames away.
    bool onMain = false;
    firebase->wtInit->OnFinish([&](const auto&) { onMain = Nimbo::RxSystem::NimboRx::IsMainThread(); });
    StepUntil([&] { return firebase->wtInit->IsFinished(); });
    EXPECT_EQ(firebase->wtInit->Result(), InitStatus::InitSuccess);
    EXPECT_TRUE(onMain);
    EXPECT_TRUE(
        log.Contains(engine::LogKind::Log, "<color=green>CheckAndFixDependenciesAsync success!</color>"));
}

}  // namespace
}  // namespace services::test
