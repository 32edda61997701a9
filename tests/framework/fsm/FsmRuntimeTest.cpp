// The runtime: FsmCenter's creation, counters, phase order and registries; StateMachine's life cycle;
// component-driven states; editor-event states.
#include <algorithm>
#include <stdexcept>

#include "engine/Scenes.h"
#include "engine/Time.h"
#include "framework/fsm/ComponentStateBehaviour.h"
#include "framework/fsm/EditorEventState.h"
#include "framework/fsm/ScriptComponentState.h"
#include "framework/fsm/StateMachine.h"
#include "tests/framework/fsm/FsmFixture.h"

namespace Nimbo::FsmSystem::test {
namespace {

using engine::Ref;
using engine::SceneObject;

// Runs before ordinary components, still after FsmCenter.
class EarlyProbe : public engine::Component {
public:
    static constexpr int kExecutionOrder = -1000;

protected:
    void OnFixedStep() override { Journal().push_back("early:Fixed"); }
    void OnUpdate() override { Journal().push_back("early:Update"); }
    void OnLateUpdate() override { Journal().push_back("early:Late"); }
};

// Steps `frames` frames, journaling "fN" before each.
void StepMarked(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The count still shows the frame before, so one is added to name the frame about to run.
        // The marker goes in first and thus heads the entries of its frame.
        Journal().push_back("f" + std::to_string(engine::Time::FrameCount() + 1));
        engine::Engine::Instance().Step(engine::test::kFrame);
    }
}

TEST_F(FsmTest, TheCentreIsMadeAfterTheFirstLoadAndOutlivesSceneLoads) {
    Ref<FsmCenter> center = FsmCenter::Instance();
    ASSERT_TRUE(center.IsAlive());
    EXPECT_EQ(center->Owner().Name(), "Fsm Center");
    EXPECT_EQ(std::count(loadLog_.begin(), loadLog_.end(), "Auto Initialize FsmCenter"), 1);
    engine::Scenes::Register({"Other", 1, nullptr});
    ASSERT_TRUE(engine::Scenes::Load("Other"));
    Step();
    EXPECT_TRUE(center.IsAlive());
    EXPECT_EQ(owner_, nullptr) << "the scene's own objects went with it";
}

struct CounterCase {
    const char* name;
    double frameDelta;
    int frames;
    int64_t frameCount;
    int64_t fixedFrameCount;
};

class CounterTest : public FsmTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterTest, TheFirstTickOfEachKindIsNotCountedAndEveryLaterOneTicksTheGraphs) {
    const CounterCase& c = GetParam();
    FsmGraph graph;
    Normal(graph, "s");
    graph.SetEntryState("s");
    RegisterAllPhases(graph);
    graph.StartGraph();  // entered at 0 and 0: ticked in every frame and fixed step that advanced a counter
    EXPECT_EQ(FsmCenter::FrameCount(), 0);
    Step(c.frames, c.frameDelta);
    EXPECT_EQ(FsmCenter::FrameCount(), c.frameCount);
    EXPECT_EQ(FsmCenter::FixedFrameCount(), c.fixedFrameCount);
    const auto ticks = [](const char* entry) {
        return std::count(Journal().begin(), Journal().end(), entry);
    };
    EXPECT_EQ(ticks("s:Update"), c.frameCount);
    EXPECT_EQ(ticks("s:Late"), c.frameCount);
    EXPECT_EQ(ticks("s:Fixed"), c.fixedFrameCount);
    EXPECT_EQ(ticks("s:LateFixed"), c.fixedFrameCount) << "the late fixed step follows every fixed step";
}

// A delta of 0.02 yields one fixed step per frame. TwoFixedStepsPerFrame steps 3 frames of 0.04: 3
// frames less the first give 2, and 6 fixed steps less the first give 5. FixedStepEveryOtherFrame
// steps 4 frames of 0.01: 4 less the first give 3, and 2 fixed steps less the first give 1. The
// two counters are independent, each leaving out its own first tick.
INSTANTIATE_TEST_SUITE_P(Fsm, CounterTest,
                         ::testing::Values(CounterCase{"FirstFrame", 0.02, 1, 0, 0},
                                           CounterCase{"OneFixedStepPerFrame", 0.02, 5, 4, 4},
                                           CounterCase{"TwoFixedStepsPerFrame", 0.04, 3, 2, 5},
                                           CounterCase{"FixedStepEveryOtherFrame", 0.01, 4, 3, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(FsmTest, TheCentreTicksFirstInEveryPhaseAndTheLateFixedStepAfterTheFixedStep) {
    (void)SceneObject::Create("early")->AddComponent<EarlyProbe>();
    FsmGraph graph;
    Normal(graph, "s");
    graph.SetEntryState("s");
    RegisterAllPhases(graph);
    graph.StartGraph();
    Step();  // entered before frame 1: no ticks in it
    Journal().clear();
    Step();
    // s:LateFixed stands after early:Fixed and before s:Update, so a late fixed hook can rely on
    // what the probe's fixed step has done, which s:Fixed cannot.
    EXPECT_EQ(Journal(), (Lines{"s:Fixed", "early:Fixed", "s:LateFixed", "s:Update", "early:Update", "s:Late",
                                "early:Late"}));
}

// Fires "go" on its graph in one phase of frame 2.
class Switcher : public engine::Component {
public:
    enum class Phase { FixedStep, Update, LateUpdate };
    Switcher(FsmGraph& graph, Phase phase) : graph_(&graph), phase_(phase) {}

protected:
    void OnFixedStep() override { Fire(Phase::FixedStep); }
    void OnUpdate() override { Fire(Phase::Update); }
    void OnLateUpdate() override { Fire(Phase::LateUpdate); }

private:
    void Fire(Phase phase) {
        // Relies on the frame number seen inside a component's hook being that of the frame in
        // progress. fired_ limits the component to one trigger, as a frame can hold more than one
        // fixed step.
        if (phase == phase_ && engine::Time::FrameCount() == 2 && !fired_) {
            fired_ = true;
            graph_->SetTrigger("go");
        }
    }
    FsmGraph* graph_;
    Phase phase_;
    bool fired_ = false;
};

enum class EnteredBy { ComponentFixedStep, ComponentUpdate, ComponentLateUpdate, GraphTick, BetweenFrames };

struct EntryCase {
    const char* name;
    EnteredBy by;
    Lines journal;
};

class FirstTickTest : public FsmTest, public ::testing::WithParamInterface<EntryCase> {};

// Five moments of entry are compared on one graph, idle --go--> s. Entering "s" from a component's
// update still leaves a late update to come in that frame; the expected journals say that "s" does
// not get it.
TEST_P(FirstTickTest, AStateIsTickedFromTheFrameOrFixedStepAfterItsEntry) {
    const EntryCase& c = GetParam();
    FsmGraph graph;
    // Added without Normal(), so it journals nothing and the expected lines hold only the frame
    // markers and the hooks of "s".
    auto idle = graph.AddNormalState<ActionState>("idle", 0, 0);
    Normal(graph, "s");
    graph.AddTransition("idle", "go", "s");
    graph.SetEntryState("idle");
    RegisterAllPhases(graph);
    graph.StartGraph();
    switch (c.by) {
        case EnteredBy::ComponentFixedStep:
            (void)owner_->Owner().AddComponent<Switcher>(graph, Switcher::Phase::FixedStep);
            break;
        case EnteredBy::ComponentUpdate:
            (void)owner_->Owner().AddComponent<Switcher>(graph, Switcher::Phase::Update);
            break;
        case EnteredBy::ComponentLateUpdate:
            (void)owner_->Owner().AddComponent<Switcher>(graph, Switcher::Phase::LateUpdate);
            break;
        case EnteredBy::GraphTick:
            // Frame 2 is the first in which the centre ticks the graph, and here the switch is
            // requested from inside that tick. "s" must not get an update in the same walk.
            idle->RegisterOnStateUpdate([&graph] {
                if (engine::Time::FrameCount() == 2) graph.SetTrigger("go");
            });
            break;
        case EnteredBy::BetweenFrames:
            break;
    }
    StepMarked(1);
    if (c.by == EnteredBy::BetweenFrames) graph.SetTrigger("go");
    StepMarked(2);
    EXPECT_EQ(Journal(), c.journal);
}

const Lines kAllFour{"s:Fixed", "s:LateFixed", "s:Update", "s:Late"};

// The journal of a state entered during frame 2.
Lines Frames(const Lines& frame2, const Lines& frame3) {
    // Nothing stands between f1 and f2, because "idle" is silent, and the entry comes ahead of
    // whatever hooks follow in frame 2. Frames({"s:Update", "s:Late"}, kAllFour) gives f1, f2,
    // s:Awake, s:Enter, s:Update, s:Late, f3 and then the four hooks of frame 3.
    Lines out{"f1", "f2", "s:Awake", "s:Enter"};
    out.insert(out.end(), frame2.begin(), frame2.end());
    out.push_back("f3");
    out.insert(out.end(), frame3.begin(), frame3.end());
    return out;
}

// The fixed-step case differs from the update cases because a frame runs its fixed steps before
// its update: the entry rules out the late fixed hook of the same step but not the update of the
// same frame. BetweenFrames is written out, as its entry precedes f2 and does not fit Frames().
INSTANTIATE_TEST_SUITE_P(
    Fsm, FirstTickTest,
    ::testing::Values(
        // Entered during frame 2's update or late update: nothing more in frame 2.
        EntryCase{"ByAComponentsUpdate", EnteredBy::ComponentUpdate, Frames({}, kAllFour)},
        EntryCase{"ByAComponentsLateUpdate", EnteredBy::ComponentLateUpdate, Frames({}, kAllFour)},
        EntryCase{"ByAnUpdateHookOfTheGraph", EnteredBy::GraphTick, Frames({}, kAllFour)},
        // Entered during frame 2's fixed step: its update hooks come in frame 2, its fixed hooks next step.
        EntryCase{"ByAComponentsFixedStep", EnteredBy::ComponentFixedStep,
                  Frames({"s:Update", "s:Late"}, kAllFour)},
        EntryCase{"BetweenFrames",
                  EnteredBy::BetweenFrames,
                  {"f1", "s:Awake", "s:Enter", "f2", "s:Fixed", "s:LateFixed", "s:Update", "s:Late", "f3",
                   "s:Fixed", "s:LateFixed", "s:Update", "s:Late"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(FsmTest, RegistriesTickEnabledOwnersAndDropDestroyedOnes) {
    FsmGraph first;
    Normal(first, "one");
    first.SetEntryState("one");
    FsmGraph second;
    Normal(second, "two");
    second.SetEntryState("two");
    // The four flags choose update, late update and the two fixed phases. An owner holds one graph
    // per phase: the next call asks for update and late update, but the update place of owner_ is
    // taken, so "second" gets only the late update.
    FsmCenter::RegisterFsmGraph(*owner_, first, true, false, false, false);
    FsmCenter::RegisterFsmGraph(*owner_, second, true, true, false, false);  // update: the first one stays
    Ref<Holder> twin = SceneObject::Create("twin")->AddComponent<Holder>();
    FsmCenter::RegisterFsmGraph(*twin, first, true, false, false, false);  // ticked twice per frame
    first.StartGraph();
    second.StartGraph();
    Step();
    Journal().clear();
    Step();
    EXPECT_EQ(Journal(), (Lines{"one:Update", "one:Update", "two:Late"}));

    Journal().clear();
    // owner_ carries one of the two update entries for "first" as well as the late update of
    // "second", so a single one:Update, the one from twin, remains.
    owner_->SetEnabled(false);
    Step();
    EXPECT_EQ(Journal(), Lines{"one:Update"}) << "a disabled owner is skipped";
    EXPECT_EQ(FsmCenter::RegisteredCount(FsmCenter::TickPhase::Update), 2u) << "and stays registered";

    owner_->SetEnabled(true);
    FsmCenter::UnRegisterFsmGraph(*twin);
    FsmCenter::UnRegisterFsmGraph(*twin);  // absent: no error
    // Destroying a plain owner does not remove its entry at once: it is still counted right after
    // and goes when the next tick walks the registry.
    engine::DestroyImmediate(owner_);
    EXPECT_EQ(FsmCenter::RegisteredCount(FsmCenter::TickPhase::Update), 1u);
    Journal().clear();
    Step();
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(FsmCenter::RegisteredCount(FsmCenter::TickPhase::Update), 0u) << "dropped at the next tick";
    EXPECT_EQ(FsmCenter::RegisteredCount(FsmCenter::TickPhase::LateUpdate), 0u);
    EXPECT_TRUE(Problems().empty()) << log_.Dump();
}

TEST_F(FsmTest, RegistryChangesDuringATickTakeEffectFromTheNextWalk) {
    FsmGraph host;
    FsmGraph guest;
    Normal(guest, "guest");
    guest.SetEntryState("guest");
    guest.StartGraph();
    Ref<Holder> guestOwner = SceneObject::Create("guestOwner")->AddComponent<Holder>();
    // Frame 1 is not ticked. In frame 2 the walk reaches "host", whose hook adds guestOwner and
    // removes owner_; the walk in progress does not take in the newcomer, so "guest" gets nothing
    // yet. Frame 3 walks the changed registry, which ticks "guest" and no longer "host". That
    // gives one host:Update and one guest:Update in three frames.
    Normal(host, "host")->RegisterOnStateUpdate([&] {
        FsmCenter::RegisterFsmGraph(*guestOwner, guest, true, false, false, false);
        FsmCenter::UnRegisterFsmGraph(*owner_);
    });
    host.SetEntryState("host");
    FsmCenter::RegisterFsmGraph(*owner_, host, true, false, false, false);
    host.StartGraph();
    Step(3);
    EXPECT_EQ(Journal(), (Lines{"guest:Awake", "guest:Enter", "host:Awake", "host:Enter", "host:Update",
                                "guest:Update"}));
}

TEST_F(FsmTest, AStopFromAnUpdateHookEndsTheTick) {
    FsmGraph graph;
    // Both states still get the fixed phases of frame 2, which precede the update. The stop then
    // takes effect before "p" has had its update: the exits follow a:Update directly, and neither
    // p:Update nor a late update comes after them.
    Normal(graph, "a")->RegisterOnStateUpdate([&graph] { graph.StopGraph(); });
    Parallel(graph, "p");
    graph.SetEntryState("a");
    RegisterAllPhases(graph);
    graph.StartGraph();
    Step(2);
    EXPECT_EQ(Journal(), (Lines{"a:Awake", "a:Enter", "p:Awake", "p:Enter", "a:Fixed", "p:Fixed",
                                "a:LateFixed", "p:LateFixed", "a:Update", "a:Exit", "p:Exit"}));
}

// ---------------------------------------------------------------- StateMachine

using When = StateMachine::FirstStartGraphWhen;
using OnDisable = StateMachine::ActionWhenDisable;
using S = FsmGraphStatus;

// The four statuses are samples taken along a fixed path, so a case reads as a small timeline.
// Defaults, for example, is Stop after the component was added, Running after the first frame,
// Pause while disabled and Running again once enabled.
struct MachineCase {
    const char* name;
    When start;
    OnDisable onDisable;
    std::vector<S> statuses;  // after AddComponent, the first frame, a disable, an enable
    Lines journal;
};

class StateMachineTest : public FsmTest, public ::testing::WithParamInterface<MachineCase> {};

TEST_P(StateMachineTest, StartsAndPausesWithTheComponent) {
    const MachineCase& c = GetParam();
    auto graph = std::make_shared<FsmGraph>();
    Normal(*graph, "a");
    graph->SetEntryState("a");
    Ref<StateMachine> machine =
        SceneObject::Create("machine")->AddComponent<StateMachine>(StateMachine::Definition{
            .firstStartGraphWhen = c.start, .actionWhenDisable = c.onDisable, .graph = graph});
    std::vector<S> statuses{graph->GraphStatus()};
    // The single frame stepped here is the first, which the centre does not count, so the expected
    // journals contain no update lines.
    Step();
    statuses.push_back(graph->GraphStatus());
    machine->SetEnabled(false);
    statuses.push_back(graph->GraphStatus());
    machine->SetEnabled(true);
    statuses.push_back(graph->GraphStatus());
    EXPECT_EQ(statuses, c.statuses);
    EXPECT_EQ(Journal(), c.journal);
    EXPECT_EQ(machine->Graph(), graph.get());
}

// Enabling undoes what disabling did: after a pause the graph resumes, after a stop it starts
// again, with a new Enter but no second Awake. NeverStartedByTheComponent shows the limit of that:
// with When::None, enabling does not start a graph that has never run.
INSTANTIATE_TEST_SUITE_P(Fsm, StateMachineTest,
                         ::testing::Values(MachineCase{"Defaults",
                                                       When::FirstFrame,
                                                       OnDisable::PauseGraph,
                                                       {S::Stop, S::Running, S::Pause, S::Running},
                                                       {"a:Awake", "a:Enter", "a:Pause", "a:Resume"}},
                                           MachineCase{"CreatedAndStoppedOnDisable",
                                                       When::Created,
                                                       OnDisable::StopGraph,
                                                       {S::Running, S::Running, S::Stop, S::Running},
                                                       {"a:Awake", "a:Enter", "a:Exit", "a:Enter"}},
                                           MachineCase{"FirstEnableAndLeftRunning",
                                                       When::FirstEnable,
                                                       OnDisable::None,
                                                       {S::Running, S::Running, S::Running, S::Running},
                                                       {"a:Awake", "a:Enter"}},
                                           MachineCase{"NeverStartedByTheComponent",
                                                       When::None,
                                                       OnDisable::PauseGraph,
                                                       {S::Stop, S::Stop, S::Stop, S::Stop},
                                                       {}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(FsmTest, AStateMachineLeftRunningWhileDisabledIsNotTickedButStillSwitches) {
    auto graph = std::make_shared<FsmGraph>();
    Normal(*graph, "a");
    Normal(*graph, "b");
    graph->AddTransition("a", "go", "b");
    graph->SetEntryState("a");
    // The definition leaves out the start moment and the phases, so their defaults apply: started
    // in the first frame, ticked in update. "a" is entered in frame 1 and ticked in frames 2 and
    // 3, hence two a:Update lines.
    Ref<StateMachine> machine = SceneObject::Create("machine")->AddComponent<StateMachine>(
        StateMachine::Definition{.actionWhenDisable = OnDisable::None, .graph = graph});
    Step(3);  // defaults: update phase only
    EXPECT_EQ(Journal(), (Lines{"a:Awake", "a:Enter", "a:Update", "a:Update"}));
    Journal().clear();
    machine->SetEnabled(false);
    // Disabling with None takes away the ticks and leaves the graph running, so the trigger
    // switches at once, while the two frames after it bring no b:Update.
    machine->SetTrigger("go");
    Step(2);
    EXPECT_EQ(Journal(), (Lines{"a:Exit", "b:Awake", "b:Enter"}));
    EXPECT_EQ(machine->ActionExecutedWhenDisable(), OnDisable::None);
    EXPECT_EQ(machine->GetState<ActionState>("b"), graph->CurrentState());
}

TEST_F(FsmTest, AStateMachineUnregistersAndStopsWhenDestroyedAndReportsAMissingGraph) {
    auto graph = std::make_shared<FsmGraph>();
    Normal(*graph, "a");
    graph->SetEntryState("a");
    Ref<StateMachine> machine = SceneObject::Create("machine")->AddComponent<StateMachine>(
        StateMachine::Definition{.firstStartGraphWhen = When::Created, .graph = graph});
    EXPECT_EQ(FsmCenter::RegisteredCount(FsmCenter::TickPhase::Update), 1u);
    // Destruction passes through the disable step, which pauses the graph before the stop runs the
    // exit hook. The registration is gone at once, while that of a plain owner stays until the
    // next tick.
    engine::DestroyImmediate(machine);
    EXPECT_EQ(FsmCenter::RegisteredCount(FsmCenter::TickPhase::Update), 0u);
    EXPECT_EQ(Journal(), (Lines{"a:Awake", "a:Enter", "a:Pause", "a:Exit"})) << "disabled, then destroyed";

    Ref<StateMachine> empty =
        SceneObject::Create("empty")->AddComponent<StateMachine>(StateMachine::Definition{.graph = nullptr});
    // With no graph the trigger is ignored silently; the one expected problem comes from the start
    // attempted in the following frame.
    empty->SetTrigger("go");
    Step();
    EXPECT_EQ(Problems(), Lines{"StateMachine cannot start because graph is null"});
    EXPECT_EQ(empty->Graph(), nullptr);
}

// ---------------------------------------------------------------- component-driven states

class Probe : public ComponentStateBehaviour {
public:
    explicit Probe(std::string label) : label_(std::move(label)) {}

protected:
    void Note(const char* hook) { Journal().push_back(label_ + ":" + hook); }
    void OnStateAwake() override { Note("Awake"); }
    void OnStateEnter() override { Note("Enter"); }
    void OnStateExit() override { Note("Exit"); }
    void OnStateUpdate() override { Note("Update"); }
    void OnAddToState() override { Note("Add"); }
    void OnRemoveFromState() override { Note("Remove"); }

private:
    std::string label_;
};

class ScriptStateTest : public FsmTest {
protected:
    Ref<Probe> Make(const std::string& label) {
        return SceneObject::Create(label)->AddComponent<Probe>(label);
    }
};

TEST_F(ScriptStateTest, ListedBehavioursAreAttachedOnceAndCalledOnlyWhileActive) {
    Ref<Probe> b1 = Make("b1");
    Ref<Probe> b2 = Make("b2");
    Ref<Probe> off = Make("off");
    Ref<Probe> elsewhere = Make("elsewhere");
    // A disabled behaviour is still attached and woken, as off:Add and off:Awake below show, but
    // it gets no Enter.
    off->SetEnabled(false);
    auto other = std::make_shared<ScriptComponentState>();
    // Puts the probe into another state first, so that "s" has to refuse it. The hooks this runs
    // are cleared from the journal before the start.
    other->AddBehaviour(*elsewhere);

    FsmGraph graph;
    auto s = graph.AddNormalState<ScriptComponentState>("s", 0, 0);
    // Filling the list attaches nothing yet; the Add hooks run when the graph starts, ahead of the
    // first Awake. Null is passed over silently, the second b1 and elsewhere are reported, and b1,
    // b2 and off end up attached.
    s->ListBehaviour() = {b1, nullptr, b2, b1, off, elsewhere};
    graph.SetEntryState("s");
    FsmCenter::RegisterFsmGraph(*owner_, graph, true, false, false, false);
    Journal().clear();
    graph.StartGraph();
    EXPECT_EQ(Journal(), (Lines{"b1:Add", "b2:Add", "off:Add", "b1:Awake", "b2:Awake", "off:Awake",
                                "b1:Enter", "b2:Enter"}));
    EXPECT_EQ(Problems(), (Lines{"State 's': Can't add behaviour again because it's already in this state",
                                 "State 's': Can't add behaviour because it belongs to another state"}));
    EXPECT_EQ(s->ListBehaviour().size(), 4u);
    EXPECT_EQ(b1->GetFsmGraph(), &graph);
    EXPECT_EQ(b1->GetState(), s);
    EXPECT_EQ(s->GetBehaviour<Probe>(), b1.Get());
    EXPECT_EQ(s->GetBehaviours<Probe>().size(), 3u);

    // b2 itself stays enabled, but its object is inactive, and that is enough to cut off its
    // hooks. Of the two frames stepped, the first is not ticked, so b1 gets one update.
    b2->Owner().SetActive(false);
    Journal().clear();
    Step(2);
    EXPECT_EQ(Journal(), Lines{"b1:Update"});
}

TEST_F(ScriptStateTest, BehavioursSwitchTheirGraphOnlyWhileTheirStateIsCurrent) {
    Ref<Probe> own = Make("own");
    Ref<Probe> side = Make("side");
    Ref<Probe> loose = Make("loose");
    FsmGraph graph;
    auto s = graph.AddNormalState<ScriptComponentState>("s", 0, 0);
    s->ListBehaviour() = {own};
    auto p = graph.AddParallelState<ScriptComponentState>("p", 0, 0);
    p->ListBehaviour() = {side};
    Normal(graph, "t");
    graph.AddTransition("s", "go", "t");
    graph.AddTransition("t", "go", "s");
    graph.SetEntryState("s");
    graph.StartGraph();
    // "go" is valid in "s" and would lead to "t", so staying in "s" means that these calls had no
    // effect on the graph: side belongs to a parallel state and loose to none.
    side->SetTrigger("go");
    loose->SetTrigger("go");
    EXPECT_EQ(graph.CurrentStateName(), "s");
    own->SetTrigger("go");
    EXPECT_EQ(graph.CurrentStateName(), "t");
    // "s" has been left, so both calls must be ignored. Had the first one reached the graph, it
    // would have been reported, because no state here has a 'finished' transition.
    own->SetTriggerFinished();
    own->SwitchState("s");
    EXPECT_EQ(graph.CurrentStateName(), "t");
    EXPECT_TRUE(Problems().empty()) << log_.Dump();
}

TEST_F(ScriptStateTest, BehavioursAddedAndRemovedAtRunTime) {
    Ref<Probe> b1 = Make("b1");
    Ref<Probe> b2 = Make("b2");
    auto s = std::make_shared<ScriptComponentState>();
    auto t = std::make_shared<ScriptComponentState>();
    Journal().clear();
    s->AddBehaviour(*b1);
    s->AddBehaviour(*b1);
    s->AddBehaviour(*b2);
    t->RemoveBehaviour(*b1);
    EXPECT_EQ(Journal(), (Lines{"b1:Add", "b1:Awake", "b2:Add", "b2:Awake"}));
    EXPECT_EQ(Problems(),
              (Lines{"State '': Can't add behaviour again because it's already in this state",
                     "State '': Can't remove behaviour because it doesn't belong to this state"}));
    Journal().clear();
    s->RemoveBehaviour(*b1);
    s->RemoveBehaviour(*b1);  // detached: nothing
    EXPECT_EQ(b1->GetState(), nullptr);
    EXPECT_TRUE(b1->IsAwaken());
    t->AddBehaviour(*b1);              // already awake: attached only
    // Goes around AddBehaviour, so the list names b1 while t remains its holder.
    // RemoveAllBehaviour empties the list but detaches b2 alone; b1 gets no second Remove hook.
    s->ListBehaviour().push_back(b1);  // listed, but held by t
    s->RemoveAllBehaviour();
    EXPECT_EQ(Journal(), (Lines{"b1:Remove", "b1:Add", "b2:Remove"}));
    EXPECT_TRUE(s->ListBehaviour().empty());
    EXPECT_EQ(b1->GetState(), t) << "a behaviour another state holds stays with it";
    EXPECT_EQ(b2->GetState(), nullptr);
}

TEST_F(FsmTest, ACloneOfAStateMachineGetsItsOwnGraphAndBehaviours) {
    Ref<SceneObject> original = SceneObject::Create("original");
    Ref<Probe> probe = original->AddComponent<Probe>("probe");
    auto graph = std::make_shared<FsmGraph>();
    // Filled before the machine is added, because When::Created starts the graph at that point and
    // the start attaches what is listed.
    graph->AddNormalState<ScriptComponentState>("s", 0, 0)->ListBehaviour() = {probe};
    graph->SetEntryState("s");
    (void)original->AddComponent<StateMachine>(
        StateMachine::Definition{.firstStartGraphWhen = When::Created, .graph = graph});
    Ref<SceneObject> copy = SceneObject::Clone(*original);
    auto* copiedMachine = copy->GetComponent<StateMachine>();
    auto* copiedProbe = copy->GetComponent<Probe>();
    ASSERT_NE(copiedMachine, nullptr);
    ASSERT_NE(copiedMachine->Graph(), graph.get());
    auto copiedState = copiedMachine->GetState<ScriptComponentState>("s");
    ASSERT_NE(copiedState, nullptr);
    // The link must hold both ways, state to behaviour here and behaviour to state below, and
    // within the copy: a cloned state still pointing at the original probe would make one
    // behaviour serve two graphs.
    EXPECT_EQ(copiedState->GetBehaviour<Probe>(), copiedProbe);
    EXPECT_EQ(copiedMachine->Graph()->GraphStatus(), FsmGraphStatus::Running);
    EXPECT_EQ(copiedProbe->GetState(), copiedState);
    EXPECT_EQ(probe->GetState(), graph->CurrentState());
    EXPECT_EQ(FsmCenter::RegisteredCount(FsmCenter::TickPhase::Update), 2u);
}

// ---------------------------------------------------------------- editor-event states

TEST_F(FsmTest, EditorEventStatesRaiseTheirEventsPersistentListenersFirst) {
    FsmGraph graph;
    auto s = graph.AddNormalState<EditorEventState>("s", 0, 0);
    s->onStateEnter.AddPersistentListener([] { Journal().push_back("bound:Enter"); });
    // The failing listener is bound between the bound:Enter one and the recording hook, so s:Enter
    // in the journal proves that an exception in one listener is logged and does not keep the
    // later hook from running.
    s->onStateEnter.AddPersistentListener([] { throw std::runtime_error("bound listener failed"); });
    Record(*s);
    graph.SetEntryState("s");
    RegisterAllPhases(graph);
    graph.StartGraph();
    Step(2);
    graph.PauseGraph();
    graph.ResumeGraph();
    graph.StopGraph();
    EXPECT_EQ(Journal(), (Lines{"s:Awake", "bound:Enter", "s:Enter", "s:Fixed", "s:LateFixed", "s:Update",
                                "s:Late", "s:Pause", "s:Resume", "s:Exit"}));
    EXPECT_TRUE(log_.ContainsSubstring(engine::LogKind::Exception, "bound listener failed"));
}

}  // namespace
}  // namespace Nimbo::FsmSystem::test
