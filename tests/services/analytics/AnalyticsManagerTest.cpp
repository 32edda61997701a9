/*
 * Checks how the analytics manager starts, filters and hands on events to its list of sinks. The
 * fixture builds a boot scene with a chosen list, the test steps frames until the manager's
 * start-up token finishes, and the calls recorded at the cloud analytics are compared as text.
 * Since start-up takes several frames, a test that wants its events delivered has to wait for that
 * token first. Refusals and failures show up in the captured log and not as errors to the caller.
 */
#include "services/analytics/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "sdk/cloud/Analytics.h"
#include "sdk/cloud/CloudApp.h"
#include "services/analytics/FirebaseAnalyticsService.h"
#include "services/firebase/FirebaseManager.h"
#include "tests/services/firebase/CloudFixture.h"

namespace services::test {
namespace {

using Nimbo::AnalyticsSystem::AnalyticsManager;
using Nimbo::AnalyticsSystem::AnalyticsService;
using Nimbo::AnalyticsSystem::InitStatus;
using Nimbo::AnalyticsSystem::ParameterObject;
using Nimbo::AnalyticsSystem::UserProperty;
using Nimbo::AnalyticsSystem::FirebaseAnalyticsService::FirebaseAnalyticsService;

// A sink that throws on every event, ahead of the platform's sink.
class ThrowingService final : public AnalyticsService {
public:
    // The token has already finished, so this sink does not hold up or fail the manager's
    // start-up; its trouble begins with the first event.
    std::shared_ptr<WaitToken<>> Initialize() override { return WaitToken<>::CreateHasResulted(); }
    void LogEvent(std::string_view) override { throw std::runtime_error("sink broke"); }
    void LogEvent(std::string_view, const ParameterObject&) override {
        throw std::runtime_error("sink broke");
    }
    void LogEvent(std::string_view, const std::vector<ParameterObject>&) override {
        throw std::runtime_error("sink broke");
    }
    void SetUserProperty(std::string_view, std::string_view) override {
        throw std::runtime_error("sink broke");
    }
};

// Boots the cloud fixture's scene with a manager over the sinks a test names, and keeps a
// reference to that manager for checking its state.
class AnalyticsManagerTest : public CloudTest {
protected:
    // The boot scene with the analytics manager over `sinks` ("firebase", "throwing", "null").
    void BootWith(std::vector<std::string> sinks = {"firebase"}, const std::function<void()>& script = {}) {
        // The list is captured by value because the builder is stored in the fixture and can
        // outlive this call's parameter.
        buildBoot = [this, sinks](engine::SceneObject&) {
            engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Analytics Manager");
            std::vector<engine::Ref<AnalyticsService>> list;
            // Sinks are added in the order given, and the manager serves them in that order.
            // "null" puts an empty reference in the list, and a name not known here adds nothing.
            for (const std::string& sink : sinks) {
                if (sink == "firebase") list.emplace_back(object->AddComponent<FirebaseAnalyticsService>());
                if (sink == "throwing") list.emplace_back(object->AddComponent<ThrowingService>());
                if (sink == "null") list.emplace_back();
            }
            analytics = object->AddComponent<AnalyticsManager>();
            // The list is assigned after the component is added but before any frame is stepped,
            // so it is in place when the manager's start-up reads it.
            analytics->listAnalyticsService = list;
        };
        Boot({}, script);
    }
    // Needs BootWith() first, since the manager reference is empty until the scene is built. The
    // result is compared with frame counts by the tests and is above 0 when the wait succeeds.
    int StepUntilStarted() {
        return StepUntil([this] { return analytics->wtInit->IsFinished(); });
    }
    std::vector<std::string> Sent() { return calls.Texts("cloud.analytics"); }

    engine::Ref<AnalyticsManager> analytics;
};

TEST_F(AnalyticsManagerTest, EventsBeforeStartUpAreDroppedAndAfterItReachThePlatformByType) {
    // Three states refuse an event before start-up ends: no manager at all, a manager that has not
    // begun, and one that is still initialising. The first has its own error text and the other
    // two share one.
    AnalyticsManager::LogEvent("open_app");
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "AnalyticsManager Instance not exist"));
    BootWith();
    AnalyticsManager::LogEvent("open_app");
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "AnalyticsManager not init success"));
    EXPECT_EQ(analytics->InitStatus(), InitStatus::NotInit) << "it starts with its object";
    Step(1);
    EXPECT_EQ(analytics->InitStatus(), InitStatus::Initing);
    // The message expected next was already logged in the previous state, so without this the
    // check would pass on the old entry.
    log.Clear();
    AnalyticsManager::LogEvent("level_start", ParameterObject("current_gold", int32_t{40}));
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "AnalyticsManager not init success"));
    EXPECT_TRUE(Sent().empty()) << "dropped, not queued";

    ASSERT_GT(StepUntilStarted(), 0);
    EXPECT_EQ(analytics->wtInit->Result(), InitStatus::InitSuccess);
    EXPECT_TRUE(log.Contains(engine::LogKind::Log, "Enable FirebaseAnalytics"));
    EXPECT_TRUE(log.Contains(engine::LogKind::Log, "AnalyticsManager init success"));
    EXPECT_TRUE(sdk::cloud::Analytics::Get().CollectionEnabled());
    // Turning collection on is the single call recorded up to here. It shows that the events
    // refused earlier were not kept and sent once start-up succeeded.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"SetCollectionEnabled(enabled: true)"}))
        << "nothing sent before the start-up arrives later";

    calls.Clear();
    // The value's type selects the platform call: 32-bit integers, 64-bit integers and text each
    // have their own, while float and double share LogEventDouble. The floats 0.25 and 0.5 are
    // exact in binary, so widening them to double does not change the printed text.
    AnalyticsManager::LogEvent("open_app");
    AnalyticsManager::LogEvent("level_start", ParameterObject("current_gold", int32_t{40}));
    AnalyticsManager::LogEvent("e", ParameterObject("long", int64_t{5}));
    AnalyticsManager::LogEvent("e", ParameterObject("float", 0.25f));
    AnalyticsManager::LogEvent("e", ParameterObject("double", 2.0));
    AnalyticsManager::LogEvent("e", ParameterObject("text", std::string("x")));
    // Zero is a valid value and must not be mistaken for a missing one. This form takes the name
    // and value directly, without a ParameterObject.
    AnalyticsManager::LogEvent("e", "zero", int32_t{0});
    AnalyticsManager::LogEvent("e", {ParameterObject("a", int32_t{1}), ParameterObject("b", 0.5f)});
    AnalyticsManager::SetUserProperty("game_config_id", "local");
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "LogEvent(name: \"open_app\")",
                          "LogEventInt(name: \"level_start\", current_gold: 40)",
                          "LogEventLong(name: \"e\", long: 5)",
                          "LogEventDouble(name: \"e\", float: 0.25)",
                          "LogEventDouble(name: \"e\", double: 2.0)",
                          "LogEventText(name: \"e\", text: \"x\")",
                          "LogEventInt(name: \"e\", zero: 0)",
                          "LogEventList(name: \"e\", a: 1, b: 0.5)",
                          "SetUserProperty(name: \"game_config_id\", value: \"local\")",
                      }));
}

TEST_F(AnalyticsManagerTest, InvalidNamesAndParametersAreRefused) {
    BootWith();
    StepUntilStarted();
    calls.Clear();
    // Each row pairs one bad call with the error it must log. An absent parameter, an empty name,
    // a value that holds nothing and an empty text are told apart, and the last two messages
    // include the parameter's name.
    const struct {
        std::function<void()> send;
        const char* error;
    } cases[] = {
        {[] { AnalyticsManager::LogEvent(""); }, "AnalyticsManager - Event name cannot empty"},
        {[] { AnalyticsManager::LogEvent("e", std::nullopt); }, "AnalyticsManager - Parameter cannot null"},
        {[] { AnalyticsManager::LogEvent("e", ParameterObject("", int32_t{1})); },
         "AnalyticsManager - Parameter name cannot empty"},
        {[] { AnalyticsManager::LogEvent("e", ParameterObject("p", {})); },
         "AnalyticsManager - Parameter value cannot null: p"},
        {[] { AnalyticsManager::LogEvent("e", ParameterObject("p", std::string())); },
         "AnalyticsManager - Parameter string value cannot empty: p"},
        {[] {
             // One bad entry refuses the whole list: "a" is valid, but it must not be sent without
             // "b".
             AnalyticsManager::LogEvent("e",
                                        {ParameterObject("a", 1.0), ParameterObject("b", std::string())});
         },
         "AnalyticsManager - Parameter string value cannot empty: b"},
        {[] { AnalyticsManager::SetUserProperty("", "v"); },
         "AnalyticsManager - UserProperty name cannot empty"},
        {[] { AnalyticsManager::SetUserProperty("p", ""); },
         "AnalyticsManager - UserProperty value cannot empty: p"},
    };
    for (const auto& c : cases) {
        log.Clear();
        c.send();
        EXPECT_TRUE(log.Contains(engine::LogKind::Error, c.error)) << c.error << "\n" << log.Dump();
    }
    // Checked once after the loop, since the recording is not cleared between rows: a single call
    // that slipped through from any of them would show here.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(AnalyticsManagerTest, AThrowingSinkIsLoggedAndTheNextSinkStillGetsTheEvent) {
    // The throwing sink stands first on purpose. In the other order the event would have reached
    // the platform before the exception, and the test would prove nothing about going on.
    BootWith({"throwing", "firebase"});
    StepUntilStarted();
    calls.Clear();
    AnalyticsManager::LogEvent("open_app");
    AnalyticsManager::SetUserProperty("p", "v");
    // One exception for the event and one for the property, and both calls still arrive at the
    // second sink.
    EXPECT_EQ(log.Count(engine::LogKind::Exception, "std::runtime_error: sink broke"), 2u) << log.Dump();
    EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(AnalyticsManagerTest, ANullSinkFailsTheStartUpAndAFailedCloudStartUpDoesNot) {
    // The working sink does not rescue the start-up: one empty entry anywhere in the list is
    // enough for InitFailed.
    BootWith({"firebase", "null"});
    StepUntilStarted();
    EXPECT_EQ(analytics->wtInit->Result(), InitStatus::InitFailed);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error,
                             "AnalyticsManager init failed: list service contains null service"));

    ResetEngine();
    // The script makes the cloud's dependency check answer NotInstalled after 10 frames, so the
    // cloud start-up ends late and in failure. At least 10 frames must pass before analytics
    // finishes, which shows that it waits for the outcome but does not need a good one.
    BootWith({"firebase"}, [] {
        sdk::cloud::CloudApp::Get().DependencyScript().Then(
            sdk::Reply<sdk::cloud::Dependencies>::Ok(sdk::cloud::Dependencies::NotInstalled).AfterFrames(10));
    });
    const int started = StepUntilStarted();
    EXPECT_EQ(analytics->wtInit->Result(), InitStatus::InitSuccess)
        << "analytics starts once the cloud start-up ended";
    EXPECT_GE(started, 10);
    EXPECT_EQ(Nimbo::FirebaseSystem::FirebaseManager::Instance()->InitStatus(),
              Nimbo::FirebaseSystem::InitStatus::InitFailed);
}

TEST_F(AnalyticsManagerTest, AUserPropertyIsSentOnlyWhenItChanges) {
    BootWith();
    StepUntilStarted();
    calls.Clear();
    // The second argument is the value taken as last sent. Choosing one that real data will not
    // equal makes the first SetIfChanged go out; then 3, 3, 4 sends "3" and "4", and the repeat is
    // dropped.
    UserProperty<int> opens("number_time_open_game", -999);
    opens.SetIfChanged(3);
    opens.SetIfChanged(3);
    opens.SetIfChanged(4);
    UserProperty<std::string> config("game_config_id", "not_define");
    config.SetIfChanged("local");
    EXPECT_EQ(opens.LastValue(), 4);
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "SetUserProperty(name: \"number_time_open_game\", value: \"3\")",
                          "SetUserProperty(name: \"number_time_open_game\", value: \"4\")",
                          "SetUserProperty(name: \"game_config_id\", value: \"local\")",
                      }));
}

TEST_F(AnalyticsManagerTest, OneManagerPerRun) {
    BootWith();
    // The second manager takes its whole object down as soon as it is added, with no frame stepped
    // in between, and the first one stays the instance.
    engine::Ref<engine::SceneObject> copy = engine::SceneObject::Create("Copy");
    (void)copy->AddComponent<AnalyticsManager>();
    EXPECT_FALSE(copy.IsAlive());
    EXPECT_EQ(AnalyticsManager::Instance(), analytics.Get());
}

}  // namespace
}  // namespace services::test
