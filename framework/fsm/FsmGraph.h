#pragma once
// FsmGraph: a finite-state machine of named states joined by named transitions, built in code (or
// copied from a persisted graph) and then run.
//
//   FsmGraph graph;
//   graph.AddNormalState<ActionState>("closed", 0, 0)->RegisterOnStateEnter([] { ... });
//   graph.AddNormalState<ActionState>("opening", 200, 0)->RegisterOnStateUpdate([&] { ... });
//   graph.AddTransition("closed", "open", "opening");
//   graph.AddTransition("opening", Transition::kFinishedName, "open");
//   graph.SetEntryState("closed");
//   FsmCenter::RegisterFsmGraph(owner, graph, true, false, false, false);  // ticking
//   graph.StartGraph();
//   graph.SetTrigger("open");
//
// States: normal states (one of them current while the graph runs), any states (never entered; their
// transitions fire from whatever normal state is current) and parallel states (entered at start beside
// the current state, exited at stop, never switched).
//
// Hooks and their order (every hook call is guarded: an exception is logged and the action goes on):
//   start    entry state: awake (first time only), enter; then each parallel state: awake, enter
//   switch   old current: exit; new current: awake (first time only), enter
//   pause    current state, then each parallel state: OnGraphPause (resume alike)
//   stop     current state: exit; then each parallel state: exit
//   restart  as stop, then as start (from paused: no resume hooks)
// A request in a status where it does not apply is ignored silently (StopGraph and RestartGraph work
// while running or paused).
//
// Triggers: the current state's own transition of that name first, then the any-transitions. A trigger
// that fires nothing is forgotten. LastTransition is set before the switch is attempted.
//
// Deferral: a graph action (switch, start, stop, pause, resume, restart) requested while another one is
// under way - from a hook, or from code a hook calls - waits in a two-slot queue and runs right after
// the current action ends, through its public operation again (with all its checks). Edits (adding or
// removing states and transitions, clearing) requested during an action wait likewise, any number of
// them, in order. At most one action waits at a time; a second one is dropped with a warning
// ("Cannot execute more Transition", "Cannot execute more {0}Graph"). A switch requested from an exit
// hook of a switch is dropped ("Cannot transition in OnStateExit").
//
// Ticks: FsmCenter calls the four tick operations; they do not count as graph actions, so a trigger from
// an update hook switches at once. A state gets no update or late-update hook in the frame it was entered
// in, and no fixed-step hooks in the fixed step it was entered in (FsmCenter's counters decide).
//
// Persistence: the persisted form is the four lists, the two id sequences and the entry id. Once the
// graph is initialised its maps are the working truth; OnBeforeSerialize rewrites the lists from them.
// Copying a graph is what a save and a load of it give: the copy holds the source's persisted form (as
// OnBeforeSerialize would write it, without changing the source), with every state recreated through
// State::ClonePersisted, and starts stopped and uninitialised.
//
// Names: C++ has no null string; where an operation treats a null or empty name alike, the empty string
// takes that rule. Main thread only; no locks. A graph must outlive the hook calls it makes.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"
#include "framework/fsm/AnyState.h"
#include "framework/fsm/FsmEnums.h"
#include "framework/fsm/State.h"
#include "framework/fsm/Transition.h"
#include "framework/common/TypeName.h"
#include "runtime/OrderedDictionary.h"

namespace Nimbo::FsmSystem {

class FsmGraph {
public:
    using StateList = std::vector<std::shared_ptr<State>>;
    using TransitionList = std::vector<std::shared_ptr<Transition>>;

    // An empty, stopped graph: no states, no transitions, no entry state.
    FsmGraph();
    // The graph a save and a load of `other` give (see Persistence above).
    FsmGraph(const FsmGraph& other);
    FsmGraph& operator=(const FsmGraph&) = delete;
    virtual ~FsmGraph();

    // ---- status ----
    FsmGraphStatus GraphStatus() const { return graphStatus_; }
    const std::shared_ptr<State>& PrevState() const { return prevState_; }
    const std::shared_ptr<State>& CurrentState() const { return currentState_; }
    // Set only while the exit hook of a switch runs.
    const std::shared_ptr<State>& NextState() const { return nextState_; }
    const std::shared_ptr<Transition>& LastTransition() const { return lastTransition_; }
    // The state's name, or nothing when there is no such state.
    std::optional<std::string> PrevStateName() const;
    std::optional<std::string> CurrentStateName() const;
    std::optional<std::string> NextStateName() const;

    // ---- running ----
    void StartGraph();
    void StopGraph();
    void PauseGraph();
    void ResumeGraph();
    // Stops and starts in one graph action; when stopped, the same as StartGraph.
    void RestartGraph();
    // Makes a normal state current; only while running. A switch to the current state runs its exit and
    // enter hooks again. The target is not checked to belong to this graph.
    void SwitchState(std::shared_ptr<State> nextState);
    // Does nothing when no state has that name (or the graph was never initialised).
    void SwitchState(const std::string& stateName);
    void SetTrigger(const std::string& trigger);
    void SetTriggerFinished();
    // One tick of the per-frame update, the late update, the fixed step and the end of the fixed step.
    void UpdateGraph();
    void LateUpdateGraph();
    void FixedUpdateGraph();
    void LateFixedUpdateGraph();
    // Never deferred; takes effect at the next start.
    void SetEntryState(const std::shared_ptr<State>& state);
    void SetEntryState(const std::string& stateName);

    // ---- building (deferred while a graph action is under way) ----
    // Adds a state; returns it (also when the add is deferred or the state already has an owner), or
    // null when `state` is null or its name is taken.
    template <class T>
    std::shared_ptr<T> AddNormalState(std::shared_ptr<T> state);
    // Creates a T with that name and position and adds it; returns the new state even when the add was
    // refused (it then belongs to no graph) or deferred.
    template <class T>
    std::shared_ptr<T> AddNormalState(std::string stateName, engine::Vector2 statePos);
    template <class T>
    std::shared_ptr<T> AddNormalState(std::string stateName, float statePosX, float statePosY);
    template <class T>
    std::shared_ptr<T> AddParallelState(std::shared_ptr<T> state);
    template <class T>
    std::shared_ptr<T> AddParallelState(std::string stateName, engine::Vector2 statePos);
    template <class T>
    std::shared_ptr<T> AddParallelState(std::string stateName, float statePosX, float statePosY);
    template <class T>
    std::shared_ptr<T> AddAnyState(std::shared_ptr<T> state);
    std::shared_ptr<AnyState> AddAnyState(std::string stateName, bool canTransitionToSelf,
                                          engine::Vector2 statePos);
    std::shared_ptr<AnyState> AddAnyState(std::string stateName, bool canTransitionToSelf, float statePosX,
                                          float statePosY);
    std::shared_ptr<AnyState> AddAnyState(std::string stateName, engine::Vector2 statePos);
    std::shared_ptr<AnyState> AddAnyState(std::string stateName, float statePosX, float statePosY);

    // Transitions of other states that lead to a removed state stay; firing one finds no target.
    void RemoveState(const std::shared_ptr<State>& state);
    // Look the state up first; nothing, silently, when there is none.
    void RemoveState(const std::string& stateName);
    void RemoveState(int64_t stateId);

    std::shared_ptr<State> GetState(const std::string& stateName);
    // Null when there is no such state, or (with an error) when it is of another class.
    template <class T>
    std::shared_ptr<T> GetState(const std::string& stateName);
    std::shared_ptr<AnyState> GetAnyState(const std::string& stateName);

    // The two-argument forms add a transition without target.
    void AddTransition(const std::shared_ptr<State>& originState, const std::string& transitionName,
                       const std::shared_ptr<State>& targetState);
    void AddTransition(const std::shared_ptr<State>& originState, const std::string& transitionName);
    // An empty target name means no target.
    void AddTransition(const std::string& originStateName, const std::string& transitionName,
                       const std::string& targetStateName);
    void AddTransition(const std::string& originStateName, const std::string& transitionName);
    // As AddTransition, but an existing transition of that name keeps its id and only gets the new target
    // (when one is given).
    void SetTransition(const std::shared_ptr<State>& originState, const std::string& transitionName,
                       const std::shared_ptr<State>& targetState);
    void SetTransition(const std::shared_ptr<State>& originState, const std::string& transitionName);
    void SetTransition(const std::string& originStateName, const std::string& transitionName,
                       const std::string& targetStateName);
    void SetTransition(const std::string& originStateName, const std::string& transitionName);
    void RemoveTransition(const std::string& originStateName, const std::string& transitionName);
    void RemoveAnyTransition(const std::string& transitionName);
    // Empties the graph; only while stopped. The cleared state objects keep their owner, so adding one of
    // them again is refused.
    void ClearGraph();

    // ---- persistence ----
    // Rewrites the persisted lists from the maps (only when initialised).
    virtual void OnBeforeSerialize();
    // Nothing: the graph initialises lazily on first use.
    virtual void OnAfterDeserialize();

    const TransitionList& ListTransition() const { return listTransition_; }
    const StateList& ListNormalState() const { return listNormalState_; }
    const StateList& ListAnyState() const { return listAnyState_; }
    const StateList& ListParallelState() const { return listParallelState_; }
    int64_t StateIdSeq() const { return stateIdSeq_; }
    int64_t TransitionIdSeq() const { return transitionIdSeq_; }
    int64_t EntryStateId() const { return entryStateId_; }

    // The token states and registries hold to tell whether this graph object still exists.
    std::weak_ptr<detail::GraphLife> Life() const { return life_; }

private:
    using Hook = void (State::*)();
    using StateById = runtime::OrderedDictionary<int64_t, std::shared_ptr<State>>;
    using StateByName = runtime::OrderedDictionary<std::string, std::shared_ptr<State>>;
    struct PersistedForm {
        StateList normal, any, parallel;
        TransitionList transitions;
    };

    bool InAction() const { return graphActionFlag_ != GraphActionFlag::None; }
    void InitIfNot();
    PersistedForm CollectPersistedForm() const;

    static void CallHook(State& state, Hook hook);
    void EnterState(State& state);
    void RunStartSteps();
    void RunStopSteps();
    // `hook` on the current state (when there is one), then on each parallel state.
    void CallOnCurrentAndParallel(Hook hook);
    void EndAction();
    void Tick(Hook hook, bool fixedStep);

    void EnqueueTransition(std::shared_ptr<State> target);
    void EnqueueStartStopPauseResumeRestartGraph(GraphActionQueueType type);
    void EnqueueAddRemove(std::function<void()> edit);
    void HandleQueue();

    std::shared_ptr<State> AddState(std::shared_ptr<State> state, StateType type);
    template <class T>
    std::shared_ptr<T> CreateAndAdd(std::string stateName, float statePosX, float statePosY, StateType type);
    void PutTransition(const std::shared_ptr<State>& originState, const std::string& transitionName,
                       const std::shared_ptr<State>& targetState, bool replaceExisting);
    void PutTransitionByName(const std::string& originStateName, const std::string& transitionName,
                             const std::string& targetStateName, bool replaceExisting);
    void ReportWrongClass(const std::string& stateName, const std::string& wanted, const State& state) const;

    // Persisted.
    TransitionList listTransition_;
    StateList listNormalState_;
    StateList listAnyState_;
    StateList listParallelState_;  // also the working list of parallel states once initialised
    int64_t stateIdSeq_ = 0;
    int64_t transitionIdSeq_ = 0;
    int64_t entryStateId_ = State::kEmptyId;

    // Not persisted.
    std::shared_ptr<detail::GraphLife> life_;
    bool isInitialized_ = false;
    FsmGraphStatus graphStatus_ = FsmGraphStatus::Stop;
    StateById dictStateById_;
    StateByName dictStateByName_;
    std::shared_ptr<TransitionMap> dictAnyTransitionByName_;
    std::shared_ptr<State> prevState_;
    std::shared_ptr<State> currentState_;
    std::shared_ptr<State> nextState_;
    std::shared_ptr<Transition> lastTransition_;
    GraphActionFlag graphActionFlag_ = GraphActionFlag::None;
    GraphActionQueueType graphActionQueue1_ = GraphActionQueueType::None;
    GraphActionQueueType graphActionQueue2_ = GraphActionQueueType::None;
    std::shared_ptr<State> stateForTransitionQueue_;
    std::unique_ptr<std::deque<std::function<void()>>> addRemoveActionQueue_;  // created on first use
    bool handingQueue_ = false;
};

// ---- templates ----

template <class T>
std::shared_ptr<T> FsmGraph::AddNormalState(std::shared_ptr<T> state) {
    static_assert(std::is_base_of_v<State, T>, "AddNormalState<T>: T must derive from State");
    return std::static_pointer_cast<T>(AddState(std::move(state), StateType::Normal));
}

template <class T>
std::shared_ptr<T> FsmGraph::AddNormalState(std::string stateName, engine::Vector2 statePos) {
    return AddNormalState<T>(std::move(stateName), statePos.x, statePos.y);
}

template <class T>
std::shared_ptr<T> FsmGraph::AddNormalState(std::string stateName, float statePosX, float statePosY) {
    return CreateAndAdd<T>(std::move(stateName), statePosX, statePosY, StateType::Normal);
}

template <class T>
std::shared_ptr<T> FsmGraph::AddParallelState(std::shared_ptr<T> state) {
    static_assert(std::is_base_of_v<State, T>, "AddParallelState<T>: T must derive from State");
    return std::static_pointer_cast<T>(AddState(std::move(state), StateType::Parallel));
}

template <class T>
std::shared_ptr<T> FsmGraph::AddParallelState(std::string stateName, engine::Vector2 statePos) {
    return AddParallelState<T>(std::move(stateName), statePos.x, statePos.y);
}

template <class T>
std::shared_ptr<T> FsmGraph::AddParallelState(std::string stateName, float statePosX, float statePosY) {
    return CreateAndAdd<T>(std::move(stateName), statePosX, statePosY, StateType::Parallel);
}

template <class T>
std::shared_ptr<T> FsmGraph::CreateAndAdd(std::string stateName, float statePosX, float statePosY,
                                          StateType type) {
    static_assert(std::is_base_of_v<State, T> && std::is_default_constructible_v<T>,
                  "adding a state by name: T must derive from State and have a public default constructor");
    auto state = std::make_shared<T>();
    state->name_ = std::move(stateName);
    state->position_ = engine::Vector2(statePosX, statePosY);
    (void)AddState(state, type);
    return state;
}

template <class T>
std::shared_ptr<T> FsmGraph::AddAnyState(std::shared_ptr<T> state) {
    static_assert(std::is_base_of_v<AnyState, T>, "AddAnyState<T>: T must derive from AnyState");
    return std::static_pointer_cast<T>(AddState(std::move(state), StateType::Any));
}

template <class T>
std::shared_ptr<T> FsmGraph::GetState(const std::string& stateName) {
    static_assert(std::is_base_of_v<State, T>, "GetState<T>: T must derive from State");
    std::shared_ptr<State> state = GetState(stateName);
    if (!state) return nullptr;
    std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(state);
    if (!typed) ReportWrongClass(stateName, ShortTypeName<T>(), *state);
    return typed;
}

}  // namespace Nimbo::FsmSystem
