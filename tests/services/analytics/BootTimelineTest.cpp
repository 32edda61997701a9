// The start-up step of the boot as a timeline over the platform services: wait for the Firebase and
// analytics start-up tokens, then for the remote-config fetch (at most 3 s), then log the config id.
#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "sdk/cloud/CloudApp.h"
#include "sdk/cloud/RemoteConfig.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/FirebaseAnalyticsService.h"
#include "services/firebase/FirebaseManager.h"
#include "services/firebase/GameConfigLibrary.h"
#include "tests/services/firebase/CloudFixture.h"

namespace services::test {
namespace {

using Nimbo::AnalyticsSystem::AnalyticsManager;
using Nimbo::FirebaseSystem::FirebaseManager;

// Runs the step when it starts and notes the frame it ended in.
class StartUpStep final : public engine::Component {
public:
    // Zero stands for not ended yet: the tests step frames until this turns non-zero.
    int endedAtFrame = 0;

protected:
    void OnStart() override { (void)StartRoutine(Run(), "StartUp"); }

private:
    // The waits run strictly one after another, and the limit of 3 belongs to the fetch alone. A
    // start-up token that never completed would hold the step here for good, so both services have
    // to complete theirs even when the cloud platform is unavailable.
    engine::Routine Run() {
        co_await FirebaseManager::Instance()->wtInit;
        co_await AnalyticsManager::Instance()->wtInit;
        co_await Nimbo::RemoteConfigSystem::RemoteConfigManager::GetWaitTokenFetchConfig(3);
        engine::Log::Info("GameConfigId: " + GameConfigLibrary::gameConfigId());
        // Set after the config id is logged, so a test that sees a frame number here can look for
        // the log line at once.
        endedAtFrame = engine::Time::FrameCount();
    }
};

class BootTimelineTest : public CloudTest {
protected:
    // Stores the scene builder in buildBoot before it calls Boot, which takes the settings and the
    // script. The step ref stays empty until the builder has run, so a test may use it only after
    // that.
    void BootTimeline(const std::string& settings, const std::function<void()>& script = {}) {
        buildBoot = [this](engine::SceneObject&) {
            engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Analytics Manager");
            engine::Ref<Nimbo::AnalyticsSystem::AnalyticsService> sink = object->AddComponent<
                Nimbo::AnalyticsSystem::FirebaseAnalyticsService::FirebaseAnalyticsService>();
            object->AddComponent<AnalyticsManager>()->listAnalyticsService = {sink};
            step = engine::SceneObject::Create("Boot")->AddComponent<StartUpStep>();
        };
        Boot(settings, script);
    }
    engine::Ref<StartUpStep> step;
};

TEST_F(BootTimelineTest, TheStartUpStepEndsWithTheFetchedConfigId) {
    BootTimeline(R"({"remoteConfig": {"game_config_id": "desk"}, "cloud": {"check": {"frames": 20}}})");
    const int frame = StepUntil([this] { return step->endedAtFrame != 0; });
    EXPECT_TRUE(log.Contains(engine::LogKind::Log, "GameConfigId: desk"));
    // Frames times the frame length gives seconds; ending below 1.0 shows that the step left with
    // the answer and not with the limit of 3.
    EXPECT_LT(frame * engine::test::kFrame, 1.0) << "a fast fetch ends the wait early";
}

TEST_F(BootTimelineTest, WithoutTheCloudPlatformTheStepGoesOnWithTheDefaultsAfterThreeSeconds) {
    BootTimeline(
        R"({"remoteConfig": {"game_config_id": "desk"}, "cloud": {"dependencies": "unavailableOther"}})");
    const int frame = StepUntil([this] { return step->endedAtFrame != 0; });
    EXPECT_TRUE(log.Contains(engine::LogKind::Log, "GameConfigId: local"));
    EXPECT_NEAR(frame * engine::test::kFrame, 3.1, 0.1) << "3 s after the five end-of-frame points";
    EXPECT_EQ(AnalyticsManager::Instance()->InitStatus(), Nimbo::AnalyticsSystem::InitStatus::InitSuccess);
}

TEST_F(BootTimelineTest, AFetchThatNeverEndsHoldsTheBootThreeSecondsAtMost) {
    // The script makes the fetch never reply, so the wait can end through its limit alone, and the
    // default id is logged.
    BootTimeline({}, [] {
        sdk::cloud::RemoteConfig::Get().FetchScript().Then(sdk::Reply<sdk::cloud::FetchOutcome>::Never());
    });
    const int frame = StepUntil([this] { return step->endedAtFrame != 0; });
    EXPECT_TRUE(log.Contains(engine::LogKind::Log, "GameConfigId: local"));
    EXPECT_LT(frame * engine::test::kFrame, 3.5);
}

}  // namespace
}  // namespace services::test
