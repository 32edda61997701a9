// Building a graph: the refusals and their texts, ids, removal and retargeting, clearing, and the
// persisted form surviving a save and a load.
#include <functional>

#include "framework/fsm/AnyState.h"
#include "framework/fsm/EditorEventStateLite.h"
#include "framework/fsm/ScriptState.h"
#include "framework/common/TypeName.h"
#include "tests/framework/fsm/FsmFixture.h"

namespace Nimbo::FsmSystem::test {
namespace {

// a, b normal (entry a), p parallel, x any; `stranger` belongs to another graph, `loose` to none.
class BuiltGraph : public FsmTest {
protected:
    // The order of the calls fixes the ids that later tests spell out: a, b, p and x get 1 to 4,
    // and "go" is transition 1. Insert new states at the end, or those numbers shift.
    void SetUp() override {
        FsmTest::SetUp();
        a_ = Normal(graph_, "a");
        b_ = Normal(graph_, "b");
        p_ = Parallel(graph_, "p");
        x_ = graph_.AddAnyState("x", 0, 0);
        graph_.AddTransition("a", "go", "b");
        graph_.SetEntryState("a");
        // Added to the second graph, so it has an owner, but not `graph_`. `loose_` is never added
        // and has none.
        stranger_ = other_.AddNormalState<ActionState>("s", 0, 0);
        loose_ = std::make_shared<ActionState>();
        // Drops whatever the setup logged, so that `Problems` reports only what the test itself
        // causes.
        log_.Clear();
    }

public:  // the refusal table below reaches the states
    FsmGraph graph_;
    FsmGraph other_;
    std::shared_ptr<ActionState> a_, b_, p_, stranger_, loose_;
    std::shared_ptr<AnyState> x_;
};

// One refused call and its error text. `name` becomes the test's suffix and has to be unique.
struct RefusalCase {
    const char* name;
    // Receives the graph under test and the fixture, through which a case reaches the states by
    // pointer, including those the graph does not own.
    std::function<void(FsmGraph&, BuiltGraph&)> call;
    const char* error;
};

class RefusalTest : public BuiltGraph, public ::testing::WithParamInterface<RefusalCase> {};

// Counts states and transitions around the refused call and compares the whole problem list, so a
// second error fails the test just as a missing one does.
TEST_P(RefusalTest, LogsItsErrorAndLeavesTheGraphUnchanged) {
    const RefusalCase& c = GetParam();
    // Brings the persisted lists up to date before they are read. The same call is repeated after
    // the refused one; without it the counts would not reflect what that call did.
    graph_.OnBeforeSerialize();
    const size_t transitions = graph_.ListTransition().size();
    c.call(graph_, *this);
    EXPECT_EQ(Problems(), Lines{c.error});
    graph_.OnBeforeSerialize();
    // a and b as normal states, p as parallel and x as any-state: 2 + 1 + 1.
    EXPECT_EQ(
        graph_.ListNormalState().size() + graph_.ListParallelState().size() + graph_.ListAnyState().size(),
        4u);
    EXPECT_EQ(graph_.ListTransition().size(), transitions);
    EXPECT_EQ(graph_.EntryStateId(), a_->Id());
}

using G = FsmGraph;
using F = BuiltGraph;

// Many checks exist for both the overload taking a state and the one taking a name, so the cases
// use either form. A call by name can also fail on an empty or unknown name, and a call by pointer
// on null or on a state of another graph.
INSTANTIATE_TEST_SUITE_P(
    Fsm, RefusalTest,
    ::testing::Values(
        RefusalCase{"AddNull", [](G& g, F&) { (void)g.AddNormalState(std::shared_ptr<ActionState>()); },
                    "Cannot add null state"},
        RefusalCase{"AddOwnStateAgain", [](G& g, F& f) { (void)g.AddParallelState(f.a_); },
                    "State is already in this graph"},
        RefusalCase{"AddStateOfAnotherGraph", [](G& g, F& f) { (void)g.AddNormalState(f.stranger_); },
                    "State is already in another graph"},
        RefusalCase{"AddDuplicateName", [](G& g, F&) { (void)g.AddNormalState<ActionState>("b", 0, 0); },
                    "Can't add state because of the duplicate name: b"},
        RefusalCase{"RemoveLooseState", [](G& g, F& f) { g.RemoveState(f.loose_); },
                    "State does not belong to any graph"},
        RefusalCase{"RemoveStateOfAnotherGraph", [](G& g, F& f) { g.RemoveState(f.stranger_); },
                    "State does not belong to this graph"},
        RefusalCase{"RemoveCurrentState",
                    [](G& g, F&) {
                        // Starting makes the entry state "a" current, which is what blocks its
                        // removal. A state that is not current can be removed.
                        g.StartGraph();
                        g.RemoveState("a");
                    },
                    "Cannot remove current state"},
        RefusalCase{"GetStateOfAnotherClass", [](G& g, F&) { (void)g.GetState<ScriptState>("x"); },
                    "x state is not of type ScriptState, correct type is AnyState"},
        RefusalCase{"GetAnyStateOfANormalState", [](G& g, F&) { (void)g.GetAnyState("a"); },
                    "a state is not of type AnyState, correct type is ActionState"},
        RefusalCase{"TransitionWithoutName", [](G& g, F& f) { g.AddTransition(f.a_, "", nullptr); },
                    "Transition name cannot empty"},
        RefusalCase{"TransitionFromNull", [](G& g, F&) { g.SetTransition(std::shared_ptr<State>(), "t"); },
                    "Origin state cannot null"},
        RefusalCase{"TransitionFromNoName", [](G& g, F&) { g.AddTransition("", "t", "b"); },
                    "Origin state name cannot empty"},
        RefusalCase{"TransitionFromUnknownName", [](G& g, F&) { g.SetTransition("zz", "t", "b"); },
                    "Origin state not found with name: zz"},
        RefusalCase{"TransitionToUnknownName", [](G& g, F&) { g.AddTransition("a", "t", "zz"); },
                    "Target state not found with name: zz"},
        RefusalCase{"TransitionFromAnotherGraph", [](G& g, F& f) { g.AddTransition(f.stranger_, "t"); },
                    "OriginState does not belong to this fsmGraph"},
        RefusalCase{"TransitionToAnotherGraph", [](G& g, F& f) { g.AddTransition(f.a_, "t", f.stranger_); },
                    "TargetState does not belong to this fsmGraph"},
        RefusalCase{"TransitionFromParallel", [](G& g, F&) { g.AddTransition("p", "t", "a"); },
                    "Parallel state cannot have transition"},
        RefusalCase{"TransitionToParallel", [](G& g, F& f) { g.SetTransition(f.a_, "t", f.p_); },
                    "Parallel state cannot have transition"},
        RefusalCase{"DuplicateTransition", [](G& g, F&) { g.AddTransition("a", "go", "a"); },
                    "Duplicated transition name"},
        RefusalCase{"RemoveTransitionFromNoName", [](G& g, F&) { g.RemoveTransition("", "go"); },
                    "Origin state name cannot empty"},
        RefusalCase{"RemoveAnyTransitionWithoutName", [](G& g, F&) { g.RemoveAnyTransition(""); },
                    "Transition name cannot empty"},
        RefusalCase{"EntryNull", [](G& g, F&) { g.SetEntryState(std::shared_ptr<State>()); },
                    "Cannot set entry state null"},
        RefusalCase{"EntryOfAnotherGraph", [](G& g, F& f) { g.SetEntryState(f.stranger_); },
                    "Cannot set entry state because state does not belong to this graph"},
        RefusalCase{"EntryNotNormal", [](G& g, F&) { g.SetEntryState("p"); },
                    "Cannot set entry state because state is not normal"},
        RefusalCase{"EntryUnknownName", [](G& g, F&) { g.SetEntryState("zz"); },
                    "State not found with name: zz"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(BuiltGraph, IdsComeFromTheSequencesAndStartAgainAfterClearing) {
    // All three kinds of state draw from one sequence. Transitions have their own, so "go" is 1 as
    // well.
    EXPECT_EQ((std::vector<int64_t>{a_->Id(), b_->Id(), p_->Id(), x_->Id()}),
              (std::vector<int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(a_->FindTransition("go")->Id(), 1);
    EXPECT_EQ(a_->GetStateType(), StateType::Normal);
    EXPECT_EQ(p_->GetStateType(), StateType::Parallel);
    EXPECT_EQ(x_->GetStateType(), StateType::Any);

    // The name is taken, yet the new object is still returned, with its position set, so a caller
    // cannot detect the refusal by testing for null; the missing owner shows it.
    auto refused = graph_.AddNormalState<ActionState>("a", 1, 2);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->GetFsmGraph(), nullptr) << "the refused new state belongs to no graph";
    EXPECT_EQ(refused->Position().y, 2.0f);

    // Resets both sequences, so the next state starts at 1 again.
    graph_.ClearGraph();
    EXPECT_EQ(graph_.GetState("a"), nullptr);
    EXPECT_EQ(graph_.TransitionIdSeq(), 0);
    // The duplicate name above has already logged an error, which would otherwise join the one
    // checked next.
    log_.Clear();
    (void)graph_.AddNormalState(a_);
    EXPECT_EQ(Problems(), Lines{"State is already in this graph"}) << "cleared states keep their owner";
    // Getting 1 also shows that the refused add just before it used up no id.
    EXPECT_EQ(graph_.AddNormalState<ActionState>("fresh", 0, 0)->Id(), 1);
}

TEST_F(BuiltGraph, SetTransitionKeepsTheIdAndChangesOnlyAGivenTarget) {
    // "go" exists already, so it is retargeted from b to a in place and keeps id 1, where
    // `AddTransition` would refuse the duplicate.
    graph_.SetTransition(a_, "go", a_);
    EXPECT_EQ(a_->FindTransition("go")->Id(), 1);
    EXPECT_EQ(a_->FindTransition("go")->TargetId(), a_->Id());
    graph_.SetTransition("a", "go");
    EXPECT_EQ(a_->FindTransition("go")->TargetId(), a_->Id()) << "no target given: the target stays";
    // No transition of this name exists, so one is created: it takes the next id, 2, and has the
    // empty id as its target.
    graph_.SetTransition("a", "new");
    EXPECT_EQ(a_->FindTransition("new")->TargetId(), Transition::kEmptyId);
    EXPECT_EQ(a_->FindTransition("new")->Id(), 2);
    graph_.RemoveTransition("a", "new");
    // Removing a transition that does not exist is silently accepted, as the empty problem list
    // below confirms.
    graph_.RemoveTransition("a", "absent");
    EXPECT_EQ(a_->FindTransition("new"), nullptr);
    EXPECT_TRUE(Problems().empty()) << log_.Dump();
}

TEST_F(BuiltGraph, RemovingStatesByKind) {
    // Belongs to the any-state, so it could fire from whichever normal state is current, until x
    // is removed.
    graph_.AddTransition("x", "jump", "b");
    graph_.AddTransition("b", "toA", "a");
    RegisterAllPhases(graph_);
    graph_.StartGraph();
    // Starting has already recorded entries; the expected journal begins with the exit from "a".
    Journal().clear();

    graph_.RemoveState(p_);        // a parallel state leaves at once, without an exit hook
    graph_.RemoveState(x_->Id());  // its any-transitions go with it
    graph_.SetTrigger("jump");
    EXPECT_EQ(Problems(), Lines{"Trigger 'jump' not found on state 'a' and AnyState"});
    // Moves from a to b. This has to come before the removal below, since the current state cannot
    // be removed.
    graph_.SetTrigger("go");
    graph_.RemoveState("a");  // its own transitions are emptied; b's transition to it stays, without target
    EXPECT_EQ(a_->FindTransition("go"), nullptr);
    // The transition is still found but leads nowhere, so b stays current, and the journal shows
    // no exit from b at this point.
    graph_.SetTrigger("toA");
    EXPECT_EQ(graph_.CurrentStateName(), "b");
    // Over these two steps each of b's four running phases is recorded once.
    Step(2);
    // Stopping exits the current state, which gives the final "b:Exit".
    graph_.StopGraph();
    EXPECT_EQ(Journal(), (Lines{"a:Exit", "b:Awake", "b:Enter", "b:Fixed", "b:LateFixed", "b:Update",
                                "b:Late", "b:Exit"}));
    EXPECT_EQ(graph_.GetState("a"), nullptr);
    // `RemoveState` releases the state from its owner, unlike `ClearGraph`, after which a state
    // still counts as owned.
    EXPECT_EQ(a_->GetFsmGraph(), nullptr);
}

TEST(FsmTypeName, ShortNamesDropTheNamespacesOfTheOuterName) {
    EXPECT_EQ(ShortTypeName<ActionState>(), "ActionState");
    EXPECT_EQ(ShortTypeName<int>(), "int");
    // Namespaces inside the template arguments stay. `rfind` with position 0 tests for a prefix,
    // because the rest of the name, such as a default allocator, can differ between standard
    // libraries.
    EXPECT_EQ(ShortTypeName<std::vector<ActionState>>().rfind("vector<Nimbo::FsmSystem::ActionState", 0), 0u);
}

// ---------------------------------------------------------------- persistence

TEST_F(FsmTest, APersistedGraphComesBackWithItsStatesIdsAndLinks) {
    // States get their ids in the order added: a 1, b 2, lite 3, parked 4, reset 5, quiet 6. The
    // link strings and the sequence checks below rely on these numbers.
    FsmGraph graph;
    Normal(graph, "a")->SetPosition({10, 20});
    Normal(graph, "b");
    auto lite = graph.AddNormalState<EditorEventStateLite>("lite", 0, 0);
    int persistent = 0;
    int runtimeOnly = 0;
    // The two listeners count separately: the first kind has to survive the load, the second must
    // not. Both capture locals by reference, so a listener copied into the loaded graph still
    // counts here.
    lite->onStateEnter.AddPersistentListener([&persistent] { ++persistent; });
    lite->RegisterOnStateEnter([&runtimeOnly] { ++runtimeOnly; });
    auto parked = graph.AddParallelState<ScriptState>("parked", 0, 0);
    parked->comingSoon = 7;
    // The extra false turns off `canTransitionToSelf`. The call for "quiet" leaves it out and gets
    // true; both values are checked after the load.
    graph.AddAnyState("reset", false, 0, 0);
    graph.AddAnyState("quiet", 0, 0);  // no transitions when saved
    graph.AddTransition("a", "go", "b");
    graph.AddTransition("b", "go", "lite");
    // Has no target, to check that an open link is saved as well; it appears below with target -1.
    graph.AddTransition("b", "nowhere");
    graph.AddTransition("reset", "reset", "a");
    graph.SetEntryState("a");

    graph.OnBeforeSerialize();
    ASSERT_EQ(graph.ListNormalState().size(), 3u);
    ASSERT_EQ(graph.ListAnyState().size(), 2u);
    ASSERT_EQ(graph.ListParallelState().size(), 1u);
    Lines links;
    // Writes each link as id:origin-name->target, so "2:2-go->3" is transition 2, leading from b
    // to lite.
    for (const auto& t : graph.ListTransition()) {
        links.push_back(std::to_string(t->Id()) + ":" + std::to_string(t->OriginId()) + "-" + t->Name() +
                        "->" + std::to_string(t->TargetId()));
    }
    EXPECT_EQ(links, (Lines{"1:1-go->2", "2:2-go->3", "3:2-nowhere->-1", "4:5-reset->1"}));

    // Copying carries over the persisted form, and `OnAfterDeserialize` rebuilds the live states
    // and links from it, standing in for a save and a load.
    FsmGraph loaded(graph);
    loaded.OnAfterDeserialize();
    // The last ids handed out, not the next ones: six states and four transitions.
    EXPECT_EQ(loaded.StateIdSeq(), 6);
    EXPECT_EQ(loaded.TransitionIdSeq(), 4);
    EXPECT_EQ(loaded.EntryStateId(), 1);
    auto a = loaded.GetState<ActionState>("a");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, graph.GetState("a")) << "a load makes new state objects";
    EXPECT_EQ(a->Id(), 1);
    EXPECT_EQ(a->Position().x, 10.0f);
    // The rebuilt state must point to its new graph, not to the one it was copied from.
    EXPECT_EQ(a->GetFsmGraph(), &loaded);
    EXPECT_EQ(loaded.GetState<ScriptState>("parked")->comingSoon, 7);
    EXPECT_FALSE(loaded.GetAnyState("reset")->canTransitionToSelf);
    EXPECT_TRUE(loaded.GetAnyState("quiet")->canTransitionToSelf);

    // Run the loaded graph: its links work, and its new ids continue the sequences.
    Record(*a);  // action callbacks are not persisted; hook the loaded state again
    // "quiet" was saved without any transitions, so this checks that a loaded any-state without
    // links can still take new ones.
    loaded.AddTransition(loaded.GetAnyState("quiet"), "jump", loaded.GetState("b"));
    loaded.StartGraph();
    loaded.SetTrigger("jump");
    // Both a and b have a "go". Since "jump" has just made b current, b's own is used and leads to
    // lite; a's would lead to b.
    loaded.SetTrigger("go");
    EXPECT_EQ(loaded.CurrentStateName(), "lite");
    EXPECT_EQ(persistent, 1) << "persistent listeners are part of the persisted state";
    EXPECT_EQ(runtimeOnly, 0) << "run-time listeners are not";
    loaded.SetTrigger("reset");
    EXPECT_EQ(loaded.CurrentStateName(), "a");
    // Awake runs on the first entry only: the start gives Awake and Enter, "jump" gives Exit, and
    // "reset" brings a second Enter alone.
    EXPECT_EQ(Journal(), (Lines{"a:Awake", "a:Enter", "a:Exit", "a:Enter"}));
    // The restored sequence stood at 6, so the next state gets 7 and cannot clash with a loaded
    // id.
    EXPECT_EQ(loaded.AddNormalState<ActionState>("c", 0, 0)->Id(), 7);
    EXPECT_TRUE(Problems().empty()) << log_.Dump();

    // The copy of the loaded graph (initialised, never saved) carries the any-transition added after load.
    FsmGraph again(loaded);
    // The copy starts from its entry state "a", and "jump" takes it to b, which works only if the
    // new transition was copied too.
    again.StartGraph();
    again.SetTrigger("jump");
    EXPECT_EQ(again.CurrentStateName(), "b");
    EXPECT_EQ(graph.GetState("a")->GetFsmGraph(), &graph) << "the source is untouched";
}

TEST_F(FsmTest, StatesOfAGoneGraphBelongToNone) {
    // Held here as well, so the state outlives the graph it is added to.
    auto state = std::make_shared<ActionState>();
    {
        FsmGraph graph;
        (void)graph.AddNormalState(state);
        EXPECT_EQ(state->GetFsmGraph(), &graph);
    }
    // The graph lets go of its states when destroyed. Otherwise the state would keep a dangling
    // owner, and the next graph would refuse it as belonging to another.
    EXPECT_EQ(state->GetFsmGraph(), nullptr);
    FsmGraph next;
    EXPECT_EQ(next.AddNormalState(state), state);
    EXPECT_EQ(state->GetFsmGraph(), &next);
    EXPECT_TRUE(Problems().empty()) << log_.Dump();
}

}  // namespace
}  // namespace Nimbo::FsmSystem::test
