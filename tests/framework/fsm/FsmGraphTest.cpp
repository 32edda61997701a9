// Running a graph: lifecycle hook order, triggers and any-transitions, switching rules, the deferral
// queue and edits requested during graph actions.
#include <functional>
#include <stdexcept>

#include "framework/fsm/AnyState.h"
#include "tests/framework/fsm/FsmFixture.h"

namespace Nimbo::FsmSystem::test {
namespace {

// ---------------------------------------------------------------- lifecycle

enum class Op { Start, Stop, Pause, Resume, Restart };

// One sequence of requests and what it must leave behind. The journal is compared as a whole, so a
// hook that runs twice, too early or for the wrong state fails the case even when the final status
// is right.
struct LifecycleCase {
    const char* name;
    std::vector<Op> ops;
    Lines journal;
    FsmGraphStatus status;
};

class LifecycleTest : public FsmTest, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(LifecycleTest, HooksRunInOrderAndRequestsApplyOnlyWhereTheyMayApply) {
    const LifecycleCase& c = GetParam();
    // Not registered with FsmCenter and no frame is stepped, so each journal entry comes straight
    // from a request in the loop below.
    FsmGraph graph;
    Normal(graph, "a");
    Normal(graph, "b");
    Parallel(graph, "p");
    graph.SetEntryState("a");
    for (Op op : c.ops) {
        switch (op) {
            case Op::Start:
                graph.StartGraph();
                break;
            case Op::Stop:
                graph.StopGraph();
                break;
            case Op::Pause:
                graph.PauseGraph();
                break;
            case Op::Resume:
                graph.ResumeGraph();
                break;
            case Op::Restart:
                graph.RestartGraph();
                break;
        }
    }
    EXPECT_EQ(Journal(), c.journal);
    EXPECT_EQ(graph.GraphStatus(), c.status);
    // A request that does not fit the current status, such as a pause of a stopped graph, must be
    // ignored without an error or warning.
    EXPECT_TRUE(Problems().empty()) << log_.Dump();
}

// The entry state is woken and entered before the parallel state is. Awake belongs to the first
// entry, which is why the restart cases append Enter lines but no further Awake lines.
const Lines kStarted{"a:Awake", "a:Enter", "p:Awake", "p:Enter"};

Lines Join(std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// PauseResume shows how repeats are swallowed: the first Resume finds a running graph and does
// nothing, the first Pause runs the pause hooks, the second does nothing, the next Resume runs the
// resume hooks and the last does nothing, so each hook appears once. A restart is an exit followed
// by a new entry, and from a paused graph it goes from Pause to Exit with no Resume between.
INSTANTIATE_TEST_SUITE_P(
    Fsm, LifecycleTest,
    ::testing::Values(
        LifecycleCase{"Start", {Op::Start, Op::Start}, kStarted, FsmGraphStatus::Running},
        LifecycleCase{"Stop",
                      {Op::Start, Op::Stop, Op::Stop},
                      Join({kStarted, {"a:Exit", "p:Exit"}}),
                      FsmGraphStatus::Stop},
        LifecycleCase{"StopWhilePaused",
                      {Op::Start, Op::Pause, Op::Stop},
                      Join({kStarted, {"a:Pause", "p:Pause", "a:Exit", "p:Exit"}}),
                      FsmGraphStatus::Stop},
        LifecycleCase{"StartAgainSkipsAwake",
                      {Op::Start, Op::Stop, Op::Start},
                      Join({kStarted, {"a:Exit", "p:Exit", "a:Enter", "p:Enter"}}),
                      FsmGraphStatus::Running},
        LifecycleCase{"PauseResume",
                      {Op::Start, Op::Resume, Op::Pause, Op::Pause, Op::Resume, Op::Resume},
                      Join({kStarted, {"a:Pause", "p:Pause", "a:Resume", "p:Resume"}}),
                      FsmGraphStatus::Running},
        LifecycleCase{"Restart",
                      {Op::Start, Op::Restart},
                      Join({kStarted, {"a:Exit", "p:Exit", "a:Enter", "p:Enter"}}),
                      FsmGraphStatus::Running},
        LifecycleCase{"RestartWhilePausedHasNoResume",
                      {Op::Start, Op::Pause, Op::Restart},
                      Join({kStarted, {"a:Pause", "p:Pause", "a:Exit", "p:Exit", "a:Enter", "p:Enter"}}),
                      FsmGraphStatus::Running},
        LifecycleCase{"RestartWhileStoppedStarts", {Op::Restart}, kStarted, FsmGraphStatus::Running},
        LifecycleCase{
            "NothingAppliesWhileStopped", {Op::Stop, Op::Pause, Op::Resume}, {}, FsmGraphStatus::Stop}),
    [](const auto& param) { return std::string(param.param.name); });

// ---------------------------------------------------------------- triggers

// a (entry) --go--> b --back--> a; a --both--> b; a --blank (no target); a --dead (no target);
// a --toGone--> gone (removed); any x: both -> c, blank -> c, anyToA -> a; any y (not to self): selfless ->
// a.
class TriggerGraph : public FsmTest {
protected:
    // Builds the graph and starts it, then empties journal and log, so the tests begin with a
    // running graph in "a" whose awake hook has already run. A later return to "a" therefore
    // journals a:Enter without a:Awake.
    void SetUp() override {
        FsmTest::SetUp();
        Normal(graph_, "a");
        Normal(graph_, "b");
        Normal(graph_, "c");
        graph_.AddNormalState<ActionState>("gone", 0, 0);
        graph_.AddAnyState("x", 0, 0);
        // The extra false forbids this any-state to lead back into the state that is already
        // current; "x" above is added without it and may do so.
        graph_.AddAnyState("y", false, 0, 0);
        graph_.AddTransition("a", "go", "b");
        graph_.AddTransition("b", "back", "a");
        graph_.AddTransition("a", "both", "b");
        graph_.AddTransition("a", "blank");
        graph_.AddTransition("a", "dead");
        graph_.AddTransition("a", "toGone", "gone");
        graph_.AddTransition("x", "both", "c");
        graph_.AddTransition("x", "blank", "c");
        graph_.AddTransition("x", "anyToA", "a");
        graph_.AddTransition("y", "selfless", "a");
        // Has to follow the AddTransition that targets "gone", since the point is a transition
        // whose target has disappeared. The transition itself stays on "a": an unknown trigger is
        // reported, whereas "toGone" is expected to be silent.
        graph_.RemoveState("gone");
        graph_.SetEntryState("a");
        graph_.StartGraph();
        Journal().clear();
        log_.Clear();
    }
    FsmGraph graph_;
};

// Triggers are fired one after another from state "a", and the journal and problems cover the
// whole sequence. An empty lastTransition means that LastTransition() is still null, so a trigger
// that leads nowhere must not be recorded.
struct TriggerCase {
    const char* name;
    Lines triggers;
    const char* current;
    const char* lastTransition;  // "" for none
    Lines journal;
    Lines problems;
};

class TriggerTest : public TriggerGraph, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerTest, FiresOwnTransitionFirstThenAnyTransition) {
    const TriggerCase& c = GetParam();
    for (const std::string& trigger : c.triggers) graph_.SetTrigger(trigger);
    EXPECT_EQ(graph_.CurrentStateName(), Opt(c.current));
    const std::shared_ptr<Transition>& last = graph_.LastTransition();
    EXPECT_EQ(last ? last->Name() : std::string(), c.lastTransition);
    EXPECT_EQ(Journal(), c.journal);
    EXPECT_EQ(Problems(), c.problems);
}

// UnknownIsReportedAndForgotten relies on "back" being unknown in "a" but valid in "b": had it
// been remembered, it would fire once "go" reached "b" and the graph would end in "a".
// OwnBeatsAnyOfTheSameName tells the two "both" transitions apart by target, "b" for the own one
// and "c" for that of "x". In AnyFromAnotherState "selfless" works because "a" is not current when
// it fires from "b".
INSTANTIATE_TEST_SUITE_P(
    Fsm, TriggerTest,
    ::testing::Values(
        TriggerCase{"Own", {"go"}, "b", "go", {"a:Exit", "b:Awake", "b:Enter"}, {}},
        TriggerCase{"OwnBeatsAnyOfTheSameName", {"both"}, "b", "both", {"a:Exit", "b:Awake", "b:Enter"}, {}},
        TriggerCase{
            "OwnWithoutTargetFallsBackToAny", {"blank"}, "c", "blank", {"a:Exit", "c:Awake", "c:Enter"}, {}},
        TriggerCase{"OwnWithoutTargetAndNoAnyIsSilent", {"dead"}, "a", "", {}, {}},
        TriggerCase{"RemovedTargetIsSilent", {"toGone"}, "a", "", {}, {}},
        TriggerCase{"UnknownIsReportedAndForgotten",
                    {"back", "go"},
                    "b",
                    "go",
                    {"a:Exit", "b:Awake", "b:Enter"},
                    {"Trigger 'back' not found on state 'a' and AnyState"}},
        TriggerCase{"AnyToSelfReentersWithoutAwake", {"anyToA"}, "a", "anyToA", {"a:Exit", "a:Enter"}, {}},
        TriggerCase{"AnyToSelfRefusedWhenNotAllowed", {"selfless"}, "a", "", {}, {}},
        TriggerCase{"AnyFromAnotherState",
                    {"go", "selfless"},
                    "a",
                    "selfless",
                    {"a:Exit", "b:Awake", "b:Enter", "b:Exit", "a:Enter"},
                    {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TriggerGraph, TriggerWhilePausedRecordsTheTransitionOnly) {
    graph_.PauseGraph();
    Journal().clear();
    graph_.SetTrigger("go");
    EXPECT_EQ(graph_.CurrentStateName(), "a");
    ASSERT_NE(graph_.LastTransition(), nullptr);
    EXPECT_EQ(graph_.LastTransition()->Name(), "go");
    EXPECT_TRUE(Journal().empty());
    // The recorded "go" is not made up for on resume. The next trigger proves it: its message
    // names 'a' as the state that was searched, and a delayed switch would have made that 'b'.
    graph_.ResumeGraph();
    graph_.SetTriggerFinished();
    EXPECT_EQ(Problems(), Lines{"Trigger 'finished' not found on state 'a' and AnyState"});
}

// The request is a function and not a state name, because some cases must first pause or stop the
// graph or add a state. A null current stands for a graph without a current state.
struct SwitchCase {
    const char* name;
    std::function<void(FsmGraph&)> request;
    const char* current;
    Lines problems;
};

class SwitchTest : public TriggerGraph, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTest, RefusesWhatIsNotANormalStateOfARunningGraph) {
    const SwitchCase& c = GetParam();
    c.request(graph_);
    EXPECT_EQ(graph_.CurrentStateName(), Opt(c.current));
    EXPECT_EQ(Problems(), c.problems);
}

// A bad name and a null pointer are treated differently: the unknown name is ignored silently, the
// null pointer is reported. The Null case spells out std::shared_ptr<State>() so that the overload
// taking a state is chosen instead of the one taking a name.
INSTANTIATE_TEST_SUITE_P(
    Fsm, SwitchTest,
    ::testing::Values(
        SwitchCase{"ByName", [](FsmGraph& g) { g.SwitchState("c"); }, "c", {}},
        SwitchCase{"ByUnknownNameIsSilent", [](FsmGraph& g) { g.SwitchState("zz"); }, "a", {}},
        SwitchCase{"Null",
                   [](FsmGraph& g) { g.SwitchState(std::shared_ptr<State>()); },
                   "a",
                   {"State want transition is null"}},
        SwitchCase{"ToAny", [](FsmGraph& g) { g.SwitchState("x"); }, "a", {"Cannot transition to Any"}},
        SwitchCase{"ToParallel",
                   [](FsmGraph& g) { g.SwitchState(g.AddParallelState<ActionState>("p", 0, 0)); },
                   "a",
                   {"Cannot transition to Parallel"}},
        SwitchCase{"WhilePausedIsSilent",
                   [](FsmGraph& g) {
                       g.PauseGraph();
                       g.SwitchState("c");
                   },
                   "a",
                   {}},
        SwitchCase{"WhileStoppedIsSilent",
                   [](FsmGraph& g) {
                       g.StopGraph();
                       g.SwitchState("c");
                   },
                   nullptr,
                   {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(FsmTest, GraphWithoutEntryStateRunsItsParallelStatesOnly) {
    FsmGraph graph;
    Normal(graph, "a");
    Parallel(graph, "p");
    RegisterAllPhases(graph);
    graph.StartGraph();
    EXPECT_EQ(Problems(), Lines{"Fsm has no entryState"});
    EXPECT_EQ(graph.CurrentState(), nullptr);
    // The missing current state is noticed before the name matters, so the message differs from
    // the one for an unknown trigger although "go" is defined nowhere in this graph.
    graph.SetTrigger("go");
    EXPECT_EQ(Problems(),
              (Lines{"Fsm has no entryState", "Cannot set trigger because there is no currentState"}));
    Step(2);  // entered before frame 1, so ticked from frame 2 on
    EXPECT_EQ(Journal(), (Lines{"p:Awake", "p:Enter", "p:Fixed", "p:LateFixed", "p:Update", "p:Late"}));
}

TEST_F(FsmTest, ExceptionsFromHooksAreLoggedAndTheActionGoesOn) {
    FsmGraph graph;
    Normal(graph, "a")->RegisterOnStateExit([] { throw std::runtime_error("exit failed"); });
    graph.AddNormalState<ActionState>("b", 0, 0)->RegisterOnStateEnter(
        [] { throw std::runtime_error("enter failed"); });
    Normal(graph, "c");
    graph.AddTransition("a", "go", "b");
    graph.AddTransition("b", "go", "c");
    graph.SetEntryState("a");
    graph.StartGraph();
    // This one trigger meets both failures: a's exit hook throws, the switch still goes on to "b",
    // and b's enter hook throws too. That makes the two logged exceptions; the second trigger then
    // reaches "c" from "b".
    graph.SetTrigger("go");
    graph.SetTrigger("go");  // the flag was reset after the failing hooks
    EXPECT_EQ(graph.CurrentStateName(), "c");
    EXPECT_EQ(log_.CountKind(engine::LogKind::Exception), 2u) << log_.Dump();
    EXPECT_TRUE(log_.ContainsSubstring(engine::LogKind::Exception, "exit failed"));
}

// ---------------------------------------------------------------- deferral

TEST_F(TriggerGraph, TriggerFromAnEnterHookRunsAfterTheSwitchAndASecondOneIsDropped) {
    // This hook joins the recording one that SetUp attached, and runs after it. The first "back"
    // is held until the switch to "b" has ended; the second finds that place taken and is dropped
    // with a warning. b:EnterReturns standing before b:Exit proves that the held trigger did not
    // run inside the hook.
    graph_.GetState<ActionState>("b")->RegisterOnStateEnter([this] {
        graph_.SetTrigger("back");
        graph_.SetTrigger("back");
        Journal().push_back("b:EnterReturns");
    });
    graph_.SetTrigger("go");
    EXPECT_EQ(Journal(), (Lines{"a:Exit", "b:Awake", "b:Enter", "b:EnterReturns", "b:Exit", "a:Enter"}));
    EXPECT_EQ(graph_.CurrentStateName(), "a");
    EXPECT_EQ(graph_.PrevStateName(), "b");
    EXPECT_EQ(Problems(), Lines{"Cannot execute more Transition"});
}

TEST_F(TriggerGraph, TriggerFromAnExitHookIsDroppedDuringASwitchAndIgnoredDuringAStop) {
    // Runs twice: once for the switch to "b" and once for the stop, after "back" has returned the
    // graph to "a". "both" is a valid trigger in "a", so it is the moment of the request that
    // makes it fail. The next state is known in the exit hook of a switch but absent in that of a
    // stop.
    graph_.GetState<ActionState>("a")->RegisterOnStateExit([this] {
        EXPECT_EQ(graph_.NextStateName(), graph_.GraphStatus() == FsmGraphStatus::Running
                                              ? std::optional<std::string>("b")
                                              : std::nullopt);
        graph_.SetTrigger("both");
    });
    graph_.SetTrigger("go");
    EXPECT_EQ(graph_.CurrentStateName(), "b");
    EXPECT_EQ(Problems(), Lines{"Cannot transition in OnStateExit"});
    graph_.SetTrigger("back");
    log_.Clear();
    graph_.StopGraph();
    EXPECT_TRUE(Problems().empty()) << log_.Dump();
    EXPECT_EQ(graph_.GraphStatus(), FsmGraphStatus::Stop);
}

TEST_F(FsmTest, StopFromTheEntryStateWaitsUntilTheParallelStatesAreEntered) {
    FsmGraph graph;
    // Asked for while the start is still running. Applied at once, it would stop a graph whose
    // parallel state had not been entered yet; held back, it lets "p" get its Awake and Enter
    // before both states exit.
    Normal(graph, "a")->RegisterOnStateEnter([&graph] { graph.StopGraph(); });
    Parallel(graph, "p");
    graph.SetEntryState("a");
    graph.StartGraph();
    EXPECT_EQ(Journal(), (Lines{"a:Awake", "a:Enter", "p:Awake", "p:Enter", "a:Exit", "p:Exit"}));
    EXPECT_EQ(graph.GraphStatus(), FsmGraphStatus::Stop);
}

// Requests made inside b's enter hook, while the switch a -> b is under way.
enum class Req { Trigger, Edit, Stop, Pause };

struct QueueCase {
    const char* name;
    std::vector<Req> requests;
    Lines warnings;
    FsmGraphStatus status;
    const char* current;
    int editsDone;
};

class DeferralQueueTest : public TriggerGraph, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(DeferralQueueTest, HoldsOneActionBesideAnyNumberOfEdits) {
    const QueueCase& c = GetParam();
    int edits = 0;
    graph_.GetState<ActionState>("b")->RegisterOnStateEnter([&] {
        for (Req r : c.requests) {
            switch (r) {
                case Req::Trigger:
                    graph_.SetTrigger("back");
                    break;
                case Req::Edit:
                    // Edits add transitions to "c", a state these cases never enter, so they
                    // cannot change where the triggers lead. The number in the name rises with
                    // each request, which lets the loop after the trigger look up each edit by its
                    // name.
                    graph_.AddTransition("c", "edit" + std::to_string(++edits), "a");
                    break;
                case Req::Stop:
                    graph_.StopGraph();
                    break;
                case Req::Pause:
                    graph_.PauseGraph();
                    break;
            }
        }
    });
    graph_.SetTrigger("go");
    EXPECT_EQ(Problems(), c.warnings);
    EXPECT_EQ(graph_.GraphStatus(), c.status);
    EXPECT_EQ(graph_.CurrentStateName(), Opt(c.current));
    std::shared_ptr<State> target = graph_.GetState("c");
    int done = 0;
    for (int i = 1; i <= edits; ++i)
        done += target->FindTransition("edit" + std::to_string(i)) != nullptr ? 1 : 0;
    EXPECT_EQ(done, c.editsDone);
}

// The first action wins and the warning names the one that was dropped. In
// SecondActionAfterTriggerAndEdit the queue holds a trigger and an edit; the edit takes no room
// but the trigger does, so the stop is refused and the graph ends running in "a".
// EditThenTwoActions and PauseThenEdit show that an edit is carried out even when the held action
// stops or pauses the graph.
INSTANTIATE_TEST_SUITE_P(
    Fsm, DeferralQueueTest,
    ::testing::Values(QueueCase{"TwoTriggers",
                                {Req::Trigger, Req::Trigger},
                                {"Cannot execute more Transition"},
                                FsmGraphStatus::Running,
                                "a",
                                0},
                      QueueCase{"EditsAroundATrigger",
                                {Req::Edit, Req::Trigger, Req::Edit, Req::Edit},
                                {},
                                FsmGraphStatus::Running,
                                "a",
                                3},
                      QueueCase{
                          "TriggerThenEdit", {Req::Trigger, Req::Edit}, {}, FsmGraphStatus::Running, "a", 1},
                      QueueCase{"SecondActionAfterTriggerAndEdit",
                                {Req::Trigger, Req::Edit, Req::Stop},
                                {"Cannot execute more StopGraph"},
                                FsmGraphStatus::Running,
                                "a",
                                1},
                      QueueCase{"TwoLifecycleRequests",
                                {Req::Stop, Req::Pause},
                                {"Cannot execute more PauseGraph"},
                                FsmGraphStatus::Stop,
                                nullptr,
                                0},
                      QueueCase{"EditThenTwoActions",
                                {Req::Edit, Req::Stop, Req::Trigger},
                                {"Cannot execute more Transition"},
                                FsmGraphStatus::Stop,
                                nullptr,
                                1},
                      QueueCase{"PauseThenEdit", {Req::Pause, Req::Edit}, {}, FsmGraphStatus::Pause, "b", 1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TriggerGraph, EditsFromHooksRunOnceTheActionEndsWithTheirOwnChecks) {
    graph_.GetState<ActionState>("b")->RegisterOnStateEnter([this] {
        graph_.SetTransition("b", "back", "c");  // retargets the existing transition: no duplicate error
        graph_.AddTransition("b", "back", "c");  // a duplicate, reported when the queue runs it
        graph_.AddNormalState<ActionState>("d", 0, 0);
        EXPECT_EQ(graph_.GetState("d"), nullptr) << "not added before the switch has ended";
    });
    // Taken before the edits, to show later that SetTransition changed the target of the existing
    // transition and did not put a new one in its place.
    const int64_t backId = graph_.GetState("b")->FindTransition("back")->Id();
    graph_.SetTrigger("go");
    EXPECT_EQ(Problems(), Lines{"Duplicated transition name"});
    EXPECT_NE(graph_.GetState("d"), nullptr);
    const Transition* back = graph_.GetState("b")->FindTransition("back");
    EXPECT_EQ(back->Id(), backId);
    EXPECT_EQ(back->TargetId(), graph_.GetState("c")->Id());
    graph_.SetTrigger("back");
    EXPECT_EQ(graph_.CurrentStateName(), "c");
}

TEST_F(TriggerGraph, ClearingWaitsForTheStopThatRunsTheExitHooks) {
    graph_.ClearGraph();
    EXPECT_EQ(Problems(), Lines{"Can only clear graph while stopping"});
    log_.Clear();
    // During the stop the same request is accepted but held back, since clearing at once would
    // remove the state whose exit hook is still running. Once StopGraph returns, the states are
    // gone, the id sequence is back at 0 and there is no entry state.
    graph_.GetState<ActionState>("a")->RegisterOnStateExit([this] {
        graph_.ClearGraph();
        EXPECT_NE(graph_.GetState("a"), nullptr) << "cleared only after the stop";
    });
    graph_.StopGraph();
    EXPECT_TRUE(Problems().empty()) << log_.Dump();
    EXPECT_EQ(graph_.GetState("a"), nullptr);
    EXPECT_EQ(graph_.StateIdSeq(), 0);
    EXPECT_EQ(graph_.EntryStateId(), State::kEmptyId);
}

}  // namespace
}  // namespace Nimbo::FsmSystem::test
