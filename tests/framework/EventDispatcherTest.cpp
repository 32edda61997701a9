// Qv::EventDispatcher: identity, payloads, re-entrancy, failing callbacks, debug lines, listener
// components and the typed table.
#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "framework/qv/EventCodes.h"
#include "framework/qv/EventDispatcher.h"
#include "framework/qv/EventListener.h"
#include "tests/framework/FrameworkFixture.h"

namespace framework::test {
namespace {

using Codes = Qv::EventCodes;
using Qv::EventDispatcher;
using Callback = EventDispatcher::Callback;
using Simple = EventDispatcher::SimpleCallback;

// One static list serves all counters, so it records the order of calls across objects. It
// outlives each test, which is why SetUp clears it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

struct Counter {
    std::string name;
    void OnCash() { Calls().push_back(name + ":cash"); }
    // any_cast needs the payload to be exactly an int; any other type would throw
    // std::bad_any_cast inside the callback.
    void OnSpawn(const std::any& payload) {
        Calls().push_back(name + ":level " + std::to_string(std::any_cast<int>(payload)));
    }
    void Throw(const std::any&) { throw std::runtime_error(name + " failed"); }
};

class EventDispatcherTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        Calls().clear();
    }
    EventDispatcher& Bus() { return EventDispatcher::Instance(); }
};

// Callbacks are equal when they name the same object and the same method, so registering a's twice
// leaves one entry, while b's counts separately. The same rule lets a newly built callback remove
// the registered one, with no need to keep the first.
TEST_F(EventDispatcherTest, SameMethodOnSameObjectRegistersOnceAndAFreshlyMadeCallbackRemovesIt) {
    Counter a{"a"}, b{"b"};
    Bus().AddListener(Codes::OnCashChanged, Simple(&a, &Counter::OnCash));
    Bus().AddListener(Codes::OnCashChanged, Simple(&a, &Counter::OnCash));
    Bus().AddListener(Codes::OnCashChanged, Simple(&b, &Counter::OnCash));
    Bus().Dispatch(Codes::OnCashChanged);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a:cash", "b:cash"}));
    EXPECT_EQ(Bus().IntEventObserver().ListenerCount(Codes::OnCashChanged), 2u);

    Bus().RemoveListener(Codes::OnCashChanged, Simple(&a, &Counter::OnCash));
    Bus().RemoveListener(Codes::OnRemoveAds, Simple(&b, &Counter::OnCash));  // never used: nothing
    Calls().clear();
    Bus().Dispatch(Codes::OnCashChanged);
    Bus().Dispatch(Codes::OnLevelUp);  // no listeners: nothing
    EXPECT_EQ(Calls(), (std::vector<std::string>{"b:cash"}));
}

// The int passed to Dispatch arrives as the std::any that OnSpawn unpacks. Level 0 is among the
// values because a zero payload must not be taken for a missing one.
TEST_F(EventDispatcherTest, TheSpawnPayloadReachesListenersAsTheBallLevel) {
    Counter mission{"mission"};
    Bus().AddListener(Codes::OnSpawnBall, Callback(&mission, &Counter::OnSpawn));
    for (int level : {0, 7, 10}) Bus().Dispatch(Codes::OnSpawnBall, level);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"mission:level 0", "mission:level 7", "mission:level 10"}));
}

// The failing callback sits between two working ones, so c running shows that the loop goes on
// after the exception. Dispatch itself does not throw; the failure appears only in the log.
TEST_F(EventDispatcherTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
    Counter a{"a"}, bad{"bad"}, c{"c"};
    Bus().AddListener(Codes::OnSpawnBall, Callback(&a, &Counter::OnSpawn));
    Bus().AddListener(Codes::OnSpawnBall, Callback(&bad, &Counter::Throw));
    Bus().AddListener(Codes::OnSpawnBall, Callback(&c, &Counter::OnSpawn));
    EXPECT_NO_THROW(Bus().Dispatch(Codes::OnSpawnBall, 3));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a:level 3", "c:level 3"}));
    EXPECT_TRUE(logs.ContainsSubstring(engine::LogKind::Exception, "bad failed")) << logs.Dump();
}

// The two kinds of change differ within a running dispatch: a removed listener whose turn has not
// come is skipped at once, while an added one waits for the next dispatch.
TEST_F(EventDispatcherTest, ChangesDuringADispatchApplyFromTheNextDispatch) {
    Counter b{"b"}, c{"c"};
    // Kept in a variable because a lambda has no object and method to name again, and the same
    // callback is needed for its removal further down.
    const Simple removesB([&] {
        Calls().push_back("a");
        Bus().RemoveListener(Codes::OnCashChanged, Simple(&b, &Counter::OnCash));
        Bus().AddListener(Codes::OnCashChanged, Simple(&c, &Counter::OnCash));
    });
    Bus().AddListener(Codes::OnCashChanged, removesB);
    Bus().AddListener(Codes::OnCashChanged, Simple(&b, &Counter::OnCash));
    Bus().Dispatch(Codes::OnCashChanged);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a"})) << "b was removed before its turn; c is new";
    Calls().clear();
    // Without this removal the second dispatch would record "a" again and add c once more.
    Bus().RemoveListener(Codes::OnCashChanged, removesB);
    Bus().Dispatch(Codes::OnCashChanged);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"c:cash"}));
}

TEST_F(EventDispatcherTest, DebugLinesOnlyWithTheObserverSwitch) {
    Counter a{"a"};
    // Registered while the switch is off, so the expected log further down has no line for it.
    Bus().AddListener(Codes::OnCashChanged, Simple(&a, &Counter::OnCash));
    Bus().Dispatch(Codes::OnCashChanged);
    Bus().Dispatch(Codes::OnLevelUp);
    EXPECT_TRUE(logs.Entries().empty()) << "all switches off: no line at all";

    Qv::Logs::Settings::ObserverLogEnable = true;
    Bus().AddListener(Codes::OnSpawnBall, Callback(&a, &Counter::OnSpawn));
    Bus().Dispatch(Codes::OnSpawnBall, 4);
    Bus().Dispatch(Codes::OnLevelUp);
    Bus().RemoveListener(Codes::OnSpawnBall, Callback(&a, &Counter::OnSpawn));
    // Four calls since the switch went on give four lines, in call order. Key 106 is OnSpawnBall
    // and 102 is OnLevelUp. The payload 4 is printed inside the action brackets, and a dispatch
    // that finds no listener still writes a line.
    EXPECT_EQ(
        logs.Texts(engine::LogKind::Log),
        (std::vector<std::string>{"[EventDispatcher][106] Register Key: 106",
                                  "[EventDispatcher][106] Dispatch total_events=1, key=106, action=[4])",
                                  "[EventDispatcher][102] No dispatch to send: (key:102, action:)",
                                  "[EventDispatcher][106] UnRegister Key: 106"}));
    EXPECT_EQ(Bus().IntEventObserver().LogPrefix(), "") << "reset after each line";
}

// EvenDisableListener registers while its object is active and leaves when it is disabled;
// EventDestroyListener stays through a disable and leaves only on destruction.
TEST_F(EventDispatcherTest, ListenerComponentsFollowEnableDisableAndDestroy) {
    Counter onEnable{"enable"}, onLife{"life"}, replaced{"replaced"};
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("view");
    engine::Ref<Qv::EvenDisableListener> byEnable = object->AddComponent<Qv::EvenDisableListener>();
    engine::Ref<Qv::EventDestroyListener> byLife = object->AddComponent<Qv::EventDestroyListener>();
    byEnable->SetListener(Codes::OnCashChanged, Simple(&onEnable, &Counter::OnCash));
    byLife->SetListener(Codes::OnCashChanged, Simple(&replaced, &Counter::OnCash));
    byLife->SetListener(Codes::OnCashChanged, Simple(&onLife, &Counter::OnCash));
    // Clearing first and returning a copy means that each expectation sees the calls of exactly
    // one dispatch.
    auto dispatch = [&] {
        Calls().clear();
        Bus().Dispatch(Codes::OnCashChanged);
        return Calls();
    };
    EXPECT_EQ(dispatch(), (std::vector<std::string>{"enable:cash", "replaced:cash", "life:cash"}))
        << "a second SetListener leaves the first callback registered";
    object->SetActive(false);
    EXPECT_EQ(dispatch(), (std::vector<std::string>{"replaced:cash", "life:cash"}));
    // Enabling registers the callback anew, so it moves behind the others; before the disable it
    // ran first.
    object->SetActive(true);
    EXPECT_EQ(dispatch(), (std::vector<std::string>{"replaced:cash", "life:cash", "enable:cash"}));
    // Only the callback set last is taken off with the component. The one set before it stays
    // registered and still runs.
    engine::DestroyImmediate(object);
    EXPECT_EQ(dispatch(), (std::vector<std::string>{"replaced:cash"}));
}

struct Reward : Qv::IEventParams {
    int amount = 0;
};
struct Other : Qv::IEventParams {};

TEST_F(EventDispatcherTest, TypedListenersAreKeyedByTheParameterType) {
    int total = 0;
    // Removal needs this same callback object, so it is not built inside the AddListener call.
    const runtime::Callback<void(Reward&)> onReward([&](Reward& r) { total += r.amount; });
    Bus().AddListener<Reward>(onReward);
    Reward reward;
    reward.amount = 5;
    Bus().ParamsEventObserver().Dispatch(typeid(Reward), reward);
    EXPECT_EQ(total, 5);
    Other other;
    // The key says Reward but the object is an Other. The listener is found by the key, then the
    // type mismatch is logged as an exception and the lambda is not run, so total stays at 5.
    Bus().ParamsEventObserver().Dispatch(typeid(Reward), other);
    EXPECT_EQ(total, 5);
    EXPECT_TRUE(logs.ContainsSubstring(engine::LogKind::Exception, "reached a listener of")) << logs.Dump();
    Bus().RemoveListener<Reward>(onReward);
    Bus().ParamsEventObserver().Dispatch(typeid(Reward), reward);
    EXPECT_EQ(total, 5);
}

}  // namespace
}  // namespace framework::test
