// FsmGraph: initialisation, running, ticks and the deferral queue. The building operations are in
// FsmGraphBuilding.cpp.
#include "framework/fsm/FsmGraph.h"

#include <exception>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "framework/fsm/FsmCenter.h"
#include "framework/fsm/detail/StableWalk.h"

namespace Nimbo::FsmSystem {

namespace {

// An absent state gives nullopt, which callers can tell apart from a state whose name is empty.
std::optional<std::string> NameOf(const std::shared_ptr<State>& state) {
    if (!state) return std::nullopt;
    return state->Name();
}

}  // namespace

FsmGraph::FsmGraph()
    : life_(std::make_shared<detail::GraphLife>()),
      dictAnyTransitionByName_(std::make_shared<TransitionMap>()) {
    life_->graph = this;
}

// Delegates first, so the copy has its own life object and any-transition map. Only the persisted
// form and the ids are taken over: the copy starts uninitialised, with no current state and an
// empty queue. Links between states and transitions are stored as ids, so InitIfNot can rebuild
// them among the clones.
FsmGraph::FsmGraph(const FsmGraph& other) : FsmGraph() {
    PersistedForm form;
    // An initialised graph is read from its dictionaries, an uninitialised one from its lists.
    if (other.isInitialized_) {
        form = other.CollectPersistedForm();
    } else {
        form = {other.listNormalState_, other.listAnyState_, other.listParallelState_, other.listTransition_};
    }
    const auto cloneAll = [](const StateList& from, StateList& to) {
        to.reserve(from.size());
        for (const std::shared_ptr<State>& state : from) {
            if (state) to.push_back(state->ClonePersisted());
        }
    };
    cloneAll(form.normal, listNormalState_);
    cloneAll(form.any, listAnyState_);
    cloneAll(form.parallel, listParallelState_);
    listTransition_.reserve(form.transitions.size());
    for (const std::shared_ptr<Transition>& transition : form.transitions) {
        if (transition) listTransition_.push_back(std::make_shared<Transition>(*transition));
    }
    // The id sequences continue from the source, so ids given out later do not repeat those of the
    // cloned states and transitions.
    stateIdSeq_ = other.stateIdSeq_;
    transitionIdSeq_ = other.transitionIdSeq_;
    entryStateId_ = other.entryStateId_;
}

// Holders of the life object read a null graph from here on, instead of a dangling pointer.
FsmGraph::~FsmGraph() {
    life_->graph = nullptr;
}

std::optional<std::string> FsmGraph::PrevStateName() const {
    return NameOf(prevState_);
}
std::optional<std::string> FsmGraph::CurrentStateName() const {
    return NameOf(currentState_);
}
std::optional<std::string> FsmGraph::NextStateName() const {
    return NameOf(nextState_);
}

// ---------------------------------------------------------------- initialisation

void FsmGraph::InitIfNot() {
    // Makes the call cheap to repeat, so methods that need the dictionaries can call it first
    // without checking.
    if (isInitialized_) return;
    dictStateById_.Clear();
    dictStateByName_.Clear();
    dictAnyTransitionByName_ = std::make_shared<TransitionMap>();
    const auto adopt = [this](const StateList& list, StateType type) {
        for (const std::shared_ptr<State>& state : list) {
            if (!state) continue;
            state->owner_ = life_;
            state->stateType_ = type;
            // Every any state reads the shared map, also one persisted without transitions, so that a
            // transition added to it later fires and is persisted with the others.
            if (type == StateType::Any) state->transitions_ = dictAnyTransitionByName_;
            dictStateById_.Set(state->id_, state);
            dictStateByName_.Set(state->name_, state);
        }
    };
    adopt(listNormalState_, StateType::Normal);
    adopt(listParallelState_, StateType::Parallel);
    adopt(listAnyState_, StateType::Any);
    // Runs after the states are adopted, because each transition finds its origin by id. One
    // without an origin is logged and left unlinked, and the rest are still linked.
    for (const std::shared_ptr<Transition>& transition : listTransition_) {
        if (!transition) continue;
        std::shared_ptr<State>* origin = dictStateById_.Find(transition->originId_);
        if (origin == nullptr) {
            engine::Log::Error(engine::Concat(
                {"Transition has no originId: ", std::to_string(transition->id_), " - ", transition->name_}));
            continue;
        }
        (*origin)->transitions_->Set(transition->name_, transition);
    }
    isInitialized_ = true;
}

FsmGraph::PersistedForm FsmGraph::CollectPersistedForm() const {
    PersistedForm form;
    for (const auto& [id, state] : dictStateById_) {
        switch (state->stateType_) {
            case StateType::Normal:
                form.normal.push_back(state);
                break;
            case StateType::Any:
                form.any.push_back(state);
                break;
            case StateType::Parallel:
                form.parallel.push_back(state);
                break;
            default:
                engine::Log::Error(engine::Concat({"Not code for stateType: ", ToString(state->stateType_)}));
                break;
        }
    }
    for (const std::shared_ptr<State>& state : form.normal) {
        for (const auto& [name, transition] : *state->transitions_) form.transitions.push_back(transition);
    }
    // The any states share this one map, so it is read once; going through form.any would list
    // each transition once per any state.
    for (const auto& [name, transition] : *dictAnyTransitionByName_) form.transitions.push_back(transition);
    return form;
}

// Refreshes the lists from the dictionaries. Before initialisation the lists already are the
// persisted form, and collecting from empty dictionaries would wipe them.
void FsmGraph::OnBeforeSerialize() {
    if (!isInitialized_) return;
    PersistedForm form = CollectPersistedForm();
    listNormalState_ = std::move(form.normal);
    listAnyState_ = std::move(form.any);
    listParallelState_ = std::move(form.parallel);
    listTransition_ = std::move(form.transitions);
}

// Nothing is rebuilt here; InitIfNot links the loaded lists when the graph is first used.
void FsmGraph::OnAfterDeserialize() {}

// ---------------------------------------------------------------- hooks

void FsmGraph::CallHook(State& state, Hook hook) {
    // An exception from a hook is logged and goes no further. Otherwise it would skip EndAction
    // and leave graphActionFlag_ set, and later requests would be queued with no action left to
    // drain them.
    try {
        (state.*hook)();
    } catch (...) {
        engine::Log::Exception(std::current_exception());
    }
}

// Stamps both counters before the hooks run. Tick compares them with the present count and passes
// over a state entered in the same frame or fixed step.
void FsmGraph::EnterState(State& state) {
    state.onStateEnterFrameCount_ = FsmCenter::FrameCount();
    state.onStateEnterFixedFrameCount_ = FsmCenter::FixedFrameCount();
    if (!state.isAwaken_) {
        // Set before the hook, so an OnStateAwake that throws still counts as done. Stopping the
        // graph does not clear it, so a restart calls only OnStateEnter.
        state.isAwaken_ = true;
        CallHook(state, &State::OnStateAwake);
    }
    CallHook(state, &State::OnStateEnter);
}

void FsmGraph::EndAction() {
    // Has to be cleared before the drain: queued requests go back through the public methods,
    // which would queue them again while an action is under way.
    graphActionFlag_ = GraphActionFlag::None;
    HandleQueue();
}

// ---------------------------------------------------------------- running

void FsmGraph::SetEntryState(const std::shared_ptr<State>& state) {
    if (!state) {
        engine::Log::Error("Cannot set entry state null");
        return;
    }
    // Ownership and state type are assigned during initialisation, so the two checks below depend
    // on it.
    InitIfNot();
    if (state->GetFsmGraph() != this) {
        engine::Log::Error("Cannot set entry state because state does not belong to this graph");
        return;
    }
    if (state->stateType_ != StateType::Normal) {
        engine::Log::Error("Cannot set entry state because state is not normal");
        return;
    }
    // Only the id is kept. It takes effect at the next start and does not move a graph that is
    // already running.
    entryStateId_ = state->id_;
}

void FsmGraph::SetEntryState(const std::string& stateName) {
    InitIfNot();
    if (std::shared_ptr<State>* state = dictStateByName_.Find(stateName)) {
        SetEntryState(*state);
        return;
    }
    engine::Log::Error(engine::Concat({"State not found with name: ", stateName}));
}

// Exits the current state and enters the target as one action. A call made from OnStateEnter is
// queued and runs once that action ends. The target is not compared with the current state, so
// switching to the same state exits and enters it again.
void FsmGraph::SwitchState(std::shared_ptr<State> target) {
    if (graphStatus_ != FsmGraphStatus::Running) return;
    if (!target) {
        engine::Log::Error("State want transition is null");
        return;
    }
    if (target->stateType_ != StateType::Normal) {
        engine::Log::Error(engine::Concat({"Cannot transition to ", ToString(target->stateType_)}));
        return;
    }
    // nextState_ is set only while the old state's exit hook runs, so this catches a switch
    // requested from inside that hook. It must come before the InAction test, which would queue
    // the request instead.
    if (nextState_) {
        engine::Log::Warning("Cannot transition in OnStateExit");
        return;
    }
    if (InAction()) {
        EnqueueTransition(std::move(target));
        return;
    }
    graphActionFlag_ = GraphActionFlag::Transitioning;
    nextState_ = target;
    std::shared_ptr<State> old = currentState_;  // alive through its exit hook
    if (old) CallHook(*old, &State::OnStateExit);
    prevState_ = std::move(old);
    // Moved on before the enter hooks, so they already see the target as current and the old state
    // as previous.
    currentState_ = target;
    nextState_ = nullptr;
    EnterState(*target);
    EndAction();
}

// An unknown name is ignored without a log entry, unlike in SetEntryState.
void FsmGraph::SwitchState(const std::string& stateName) {
    if (!isInitialized_) return;
    if (std::shared_ptr<State>* state = dictStateByName_.Find(stateName)) SwitchState(*state);
}

// Looks for the trigger among the current state's own transitions first, then among those shared
// by the any states. An own transition therefore hides an any transition of the same name, as long
// as its target exists.
void FsmGraph::SetTrigger(const std::string& trigger) {
    if (!currentState_) {
        engine::Log::Error("Cannot set trigger because there is no currentState");
        return;
    }
    bool foundWithoutTarget = false;
    if (const std::shared_ptr<Transition>* own = currentState_->transitions_->Find(trigger)) {
        if (std::shared_ptr<State>* target = dictStateById_.Find((*own)->targetId_)) {
            // Recorded before the switch, so it is in place when the exit and enter hooks run.
            lastTransition_ = *own;
            SwitchState(*target);
            return;
        }
        // The name exists but its target id does not. The any transitions still get their turn,
        // and the "not found" error is held back if they have no match.
        foundWithoutTarget = true;
    }
    const std::shared_ptr<Transition>* any = dictAnyTransitionByName_->Find(trigger);
    if (any == nullptr) {
        if (!foundWithoutTarget) {
            engine::Log::Error(engine::Concat(
                {"Trigger '", trigger, "' not found on state '", currentState_->name_, "' and AnyState"}));
        }
        return;
    }
    const std::shared_ptr<State>* origin = dictStateById_.Find((*any)->originId_);
    if (origin == nullptr) {
        engine::Log::Error("Any transition has no origin state");
        return;
    }
    const std::shared_ptr<State>* target = dictStateById_.Find((*any)->targetId_);
    if (target == nullptr) return;
    // With canTransitionToSelf false, a trigger that leads back to the current state does nothing:
    // if state 4 is current and the target id is 4, no exit or enter hook runs.
    const auto* anyOrigin = dynamic_cast<const AnyState*>(origin->get());
    if (anyOrigin != nullptr && !anyOrigin->canTransitionToSelf && (*target)->id_ == currentState_->id_)
        return;
    lastTransition_ = *any;
    SwitchState(*target);
}

void FsmGraph::SetTriggerFinished() {
    SetTrigger(Transition::kFinishedName);
}

// Enters the entry state first, then the parallel states. A missing entry state is only a warning,
// so a graph made up of parallel states still runs.
void FsmGraph::RunStartSteps() {
    if (std::shared_ptr<State>* entry = dictStateById_.Find(entryStateId_)) {
        currentState_ = *entry;
        std::shared_ptr<State> state = currentState_;
        EnterState(*state);
    } else {
        engine::Log::Warning("Fsm has no entryState");
    }
    detail::WalkStable(listParallelState_,
                       [this](const std::shared_ptr<State>& state) { EnterState(*state); });
}

// Exits the current state before the parallel ones, whose exit hooks therefore find no current
// state. prevState_ and lastTransition_ are cleared last and stay readable during those hooks.
void FsmGraph::RunStopSteps() {
    if (std::shared_ptr<State> current = currentState_) CallHook(*current, &State::OnStateExit);
    currentState_ = nullptr;
    nextState_ = nullptr;
    detail::WalkStable(listParallelState_,
                       [](const std::shared_ptr<State>& state) { CallHook(*state, &State::OnStateExit); });
    prevState_ = nullptr;
    lastTransition_ = nullptr;
}

void FsmGraph::CallOnCurrentAndParallel(Hook hook) {
    if (std::shared_ptr<State> current = currentState_) CallHook(*current, hook);
    detail::WalkStable(listParallelState_,
                       [hook](const std::shared_ptr<State>& state) { CallHook(*state, hook); });
}

void FsmGraph::StartGraph() {
    if (graphStatus_ != FsmGraphStatus::Stop) return;
    InitIfNot();
    if (InAction()) {
        EnqueueStartStopPauseResumeRestartGraph(GraphActionQueueType::Start);
        return;
    }
    graphActionFlag_ = GraphActionFlag::Starting;
    // Status changes before the hooks run. A StopGraph call from OnStateEnter thus passes its
    // status check, is queued because Starting is under way, and runs from EndAction.
    graphStatus_ = FsmGraphStatus::Running;
    RunStartSteps();
    EndAction();
}

void FsmGraph::StopGraph() {
    if (graphStatus_ == FsmGraphStatus::Stop) return;
    if (InAction()) {
        EnqueueStartStopPauseResumeRestartGraph(GraphActionQueueType::Stop);
        return;
    }
    graphActionFlag_ = GraphActionFlag::Stopping;
    // Already Stop while the exit hooks run, so SwitchState called from one of them returns at
    // once, whereas StartGraph is queued.
    graphStatus_ = FsmGraphStatus::Stop;
    RunStopSteps();
    EndAction();
}

void FsmGraph::PauseGraph() {
    if (graphStatus_ != FsmGraphStatus::Running) return;
    if (InAction()) {
        EnqueueStartStopPauseResumeRestartGraph(GraphActionQueueType::Pause);
        return;
    }
    graphActionFlag_ = GraphActionFlag::Pausing;
    graphStatus_ = FsmGraphStatus::Pause;
    // Pausing keeps the current state: no exit hook runs, and ResumeGraph continues with the same
    // state and its old entry stamps.
    CallOnCurrentAndParallel(&State::OnGraphPause);
    EndAction();
}

void FsmGraph::ResumeGraph() {
    if (graphStatus_ != FsmGraphStatus::Pause) return;
    if (InAction()) {
        EnqueueStartStopPauseResumeRestartGraph(GraphActionQueueType::Resume);
        return;
    }
    graphActionFlag_ = GraphActionFlag::Resuming;
    graphStatus_ = FsmGraphStatus::Running;
    CallOnCurrentAndParallel(&State::OnGraphResume);
    EndAction();
}

// Stops and starts within one action. The queue is drained only at the end, so a request made by
// an exit hook waits until the new run has entered its states. On a stopped graph this is a plain
// start.
void FsmGraph::RestartGraph() {
    if (graphStatus_ == FsmGraphStatus::Stop) {
        StartGraph();
        return;
    }
    if (InAction()) {
        EnqueueStartStopPauseResumeRestartGraph(GraphActionQueueType::Restart);
        return;
    }
    graphActionFlag_ = GraphActionFlag::Stopping;
    graphStatus_ = FsmGraphStatus::Stop;
    RunStopSteps();
    graphActionFlag_ = GraphActionFlag::Starting;
    graphStatus_ = FsmGraphStatus::Running;
    RunStartSteps();
    EndAction();
}

// ---------------------------------------------------------------- ticks

void FsmGraph::Tick(Hook hook, bool fixedStep) {
    // Runs one update hook on the current state and then on the parallel states. No action flag is
    // set, so a switch requested by the hook is carried out at once, inside the tick.
    if (graphStatus_ != FsmGraphStatus::Running) return;
    // A tick that arrives during an action, for example from a hook that calls UpdateGraph, is
    // dropped and not queued.
    if (InAction()) {
        engine::Log::Error(
            engine::Concat({"Unable to update graph while in process: ", ToString(graphActionFlag_)}));
        return;
    }
    const int64_t now = fixedStep ? FsmCenter::FixedFrameCount() : FsmCenter::FrameCount();
    const auto enteredAt = [fixedStep](const State& state) {
        return fixedStep ? state.onStateEnterFixedFrameCount_ : state.onStateEnterFrameCount_;
    };
    // A state entered at frame 7 is skipped while the count is 7 and first ticked at 8. The local
    // pointer keeps the state alive if its own hook switches away from it.
    if (std::shared_ptr<State> current = currentState_; current && enteredAt(*current) != now) {
        CallHook(*current, hook);
    }
    // A hook that stopped or paused the graph ends the tick: no state is ticked after its exit or pause.
    detail::WalkStable(listParallelState_, [&](const std::shared_ptr<State>& state) {
        if (graphStatus_ == FsmGraphStatus::Running && enteredAt(*state) != now) CallHook(*state, hook);
    });
}

void FsmGraph::UpdateGraph() {
    Tick(&State::OnStateUpdate, false);
}
void FsmGraph::LateUpdateGraph() {
    Tick(&State::OnStateLateUpdate, false);
}
void FsmGraph::FixedUpdateGraph() {
    Tick(&State::OnStateFixedUpdate, true);
}
void FsmGraph::LateFixedUpdateGraph() {
    Tick(&State::OnStateLateFixedUpdate, true);
}

// ---------------------------------------------------------------- deferral queue

void FsmGraph::EnqueueTransition(std::shared_ptr<State> target) {
    // At most one transition can wait, either in the first slot or directly behind AddRemove. If
    // an enter hook asks for A and then B, A takes slot 1 and B is refused with a warning.
    if (graphActionQueue1_ == GraphActionQueueType::None) {
        graphActionQueue1_ = GraphActionQueueType::Transition;
    } else if (graphActionQueue1_ == GraphActionQueueType::AddRemove &&
               graphActionQueue2_ == GraphActionQueueType::None) {
        graphActionQueue2_ = GraphActionQueueType::Transition;
    } else {
        engine::Log::Warning("Cannot execute more Transition");
        return;
    }
    // Reached only once a slot is taken, so a refused request cannot replace the target already
    // waiting.
    stateForTransitionQueue_ = std::move(target);
}

// Follows the slot rule of EnqueueTransition: a request may wait behind AddRemove, but not behind
// another transition or lifecycle request.
void FsmGraph::EnqueueStartStopPauseResumeRestartGraph(GraphActionQueueType type) {
    if (graphActionQueue1_ == GraphActionQueueType::None) {
        graphActionQueue1_ = type;
    } else if (graphActionQueue1_ == GraphActionQueueType::AddRemove &&
               graphActionQueue2_ == GraphActionQueueType::None) {
        graphActionQueue2_ = type;
    } else {
        engine::Log::Warning(engine::Concat({"Cannot execute more ", ToString(type), "Graph"}));
    }
}

// Any number of edits share one slot and run in the order they were queued. With Transition in
// slot 1 the first edit takes slot 2, and later edits join it there.
void FsmGraph::EnqueueAddRemove(std::function<void()> edit) {
    const bool slotHeld = graphActionQueue1_ == GraphActionQueueType::AddRemove ||
                          graphActionQueue2_ == GraphActionQueueType::AddRemove;
    if (!slotHeld) {
        if (graphActionQueue1_ == GraphActionQueueType::None) {
            graphActionQueue1_ = GraphActionQueueType::AddRemove;
        } else if (graphActionQueue2_ == GraphActionQueueType::None) {
            graphActionQueue2_ = GraphActionQueueType::AddRemove;
        } else {
            engine::Log::Warning("Cannot execute more AddRemove");
            return;
        }
    }
    if (!addRemoveActionQueue_) addRemoveActionQueue_ = std::make_unique<std::deque<std::function<void()>>>();
    addRemoveActionQueue_->push_back(std::move(edit));
}

// Runs waiting requests until the first slot is empty. Each request may end in EndAction, which
// calls this again; the nested call returns at once, so draining stays a loop and does not
// recurse.
void FsmGraph::HandleQueue() {
    if (handingQueue_) return;  // the running drain picks up what was queued meanwhile
    handingQueue_ = true;
    // Clears the mark on every way out, including an exception thrown by an edit, which is not
    // caught here. A mark left set would block later drains.
    struct DrainMark {
        bool& mark;
        ~DrainMark() { mark = false; }
    } drainMark{handingQueue_};
    while (graphActionQueue1_ != GraphActionQueueType::None) {
        const GraphActionQueueType taken = graphActionQueue1_;
        // The slots move up before the request runs: AddRemove, Transition becomes Transition,
        // None. Requests made meanwhile can then use the freed slot.
        graphActionQueue1_ = graphActionQueue2_;
        graphActionQueue2_ = GraphActionQueueType::None;
        // Requests go through the public methods, which check the graph status again, so one that
        // no longer fits the status has no effect.
        switch (taken) {
            case GraphActionQueueType::Transition: {
                // Taken out first, because hooks run by the switch may queue another transition
                // and store its target in the same member.
                std::shared_ptr<State> target = std::move(stateForTransitionQueue_);
                stateForTransitionQueue_ = nullptr;
                if (target) SwitchState(std::move(target));
                break;
            }
            case GraphActionQueueType::Start:
                StartGraph();
                break;
            case GraphActionQueueType::Stop:
                StopGraph();
                break;
            case GraphActionQueueType::Pause:
                PauseGraph();
                break;
            case GraphActionQueueType::Resume:
                ResumeGraph();
                break;
            case GraphActionQueueType::Restart:
                RestartGraph();
                break;
            case GraphActionQueueType::AddRemove:
                while (addRemoveActionQueue_ && !addRemoveActionQueue_->empty()) {
                    // Removed from the queue before it runs, so an edit that throws is not run
                    // twice and one that queues further edits does not disturb the element in use.
                    std::function<void()> edit = std::move(addRemoveActionQueue_->front());
                    addRemoveActionQueue_->pop_front();
                    edit();
                }
                break;
            case GraphActionQueueType::None:
                break;
        }
    }
}

}  // namespace Nimbo::FsmSystem
