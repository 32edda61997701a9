// FsmGraph: the operations that give a graph its states and transitions. Each deferrable operation, when
// called during a graph action, queues a call with the same arguments; the queue repeats it, with all its
// checks, once the action has ended.
#include <algorithm>
#include <vector>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "framework/fsm/FsmGraph.h"

namespace Nimbo::FsmSystem {

// ---------------------------------------------------------------- states

std::shared_ptr<State> FsmGraph::AddState(std::shared_ptr<State> state, StateType type) {
    if (!state) {
        engine::Log::Error("Cannot add null state");
        return nullptr;
    }
    // The add waits, yet the state is handed back at once. Until the queue runs it has no id or
    // owner from this graph, and the repeated call may still refuse it, for instance because its
    // name has been taken by then. The lambda's copy of the pointer keeps the state alive while it
    // waits.
    if (InAction()) {
        EnqueueAddRemove([this, state, type] { (void)AddState(state, type); });
        return state;
    }
    // Tested before the name, so adding the same state twice is reported as such and not as a
    // duplicate name. The caller still gets its state back here, while a taken name below gives
    // null.
    if (FsmGraph* owner = state->GetFsmGraph()) {
        engine::Log::Error(owner == this ? "State is already in this graph"
                                         : "State is already in another graph");
        return state;
    }
    InitIfNot();
    // One map holds normal, any and parallel states, so a name is unique across all three kinds.
    // Nothing has been changed up to this point, so a refusal uses up no id.
    if (dictStateByName_.ContainsKey(state->name_)) {
        engine::Log::Error(engine::Concat({"Can't add state because of the duplicate name: ", state->name_}));
        return nullptr;
    }
    // Ids are not reused when a state is removed: after adding A (1) and B (2) and removing B, a
    // new C gets 3. A transition still aimed at 2 therefore finds nothing instead of reaching C.
    // Only ClearGraph sets the sequence back.
    state->id_ = ++stateIdSeq_;
    state->stateType_ = type;
    state->owner_ = life_;
    // All any states of a graph share this one map in place of a map of their own. Transition
    // names are thus unique across all any states, and originId_ tells which of them a transition
    // was added through.
    if (type == StateType::Any) state->transitions_ = dictAnyTransitionByName_;
    // Parallel states are worked from this list, so it must be kept in step with the two maps here
    // and in RemoveState. No hook is called for the new state, even while the graph runs.
    if (type == StateType::Parallel) listParallelState_.push_back(state);
    dictStateById_.Set(state->id_, state);
    dictStateByName_.Set(state->name_, state);
    return state;
}

// The name has to be in place before AddState, which uses it for the duplicate check. AddState's
// answer is dropped, so a caller who needs to know whether the state was accepted can compare the
// returned pointer with what GetAnyState gives for the name once no action is under way.
std::shared_ptr<AnyState> FsmGraph::AddAnyState(std::string stateName, bool canTransitionToSelf,
                                                float statePosX, float statePosY) {
    auto state = std::make_shared<AnyState>();
    state->canTransitionToSelf = canTransitionToSelf;
    state->name_ = std::move(stateName);
    state->position_ = engine::Vector2(statePosX, statePosY);
    (void)AddState(state, StateType::Any);
    return state;
}

std::shared_ptr<AnyState> FsmGraph::AddAnyState(std::string stateName, bool canTransitionToSelf,
                                                engine::Vector2 statePos) {
    return AddAnyState(std::move(stateName), canTransitionToSelf, statePos.x, statePos.y);
}

// Without the flag, canTransitionToSelf is true.
std::shared_ptr<AnyState> FsmGraph::AddAnyState(std::string stateName, engine::Vector2 statePos) {
    return AddAnyState(std::move(stateName), true, statePos.x, statePos.y);
}

std::shared_ptr<AnyState> FsmGraph::AddAnyState(std::string stateName, float statePosX, float statePosY) {
    return AddAnyState(std::move(stateName), true, statePosX, statePosY);
}

void FsmGraph::RemoveState(const std::shared_ptr<State>& state) {
    if (!state) return;
    // Waiting comes before the checks, so they judge the graph as it is when the queue runs. If
    // A's exit hook asks to remove A during a switch from A to B, the request is tested against
    // the state that is current after the switch.
    if (InAction()) {
        EnqueueAddRemove([this, state] { RemoveState(state); });
        return;
    }
    if (state == currentState_) {
        engine::Log::Error("Cannot remove current state");
        return;
    }
    FsmGraph* owner = state->GetFsmGraph();
    if (owner == nullptr) {
        engine::Log::Error("State does not belong to any graph");
        return;
    }
    if (owner != this) {
        engine::Log::Error("State does not belong to this graph");
        return;
    }
    InitIfNot();
    // With the owner gone, AddState accepts the state again, here or in another graph, and gives
    // it a new id. The old id and name stay on the object, and the two removals below rely on
    // them.
    state->owner_.reset();
    dictStateById_.Remove(state->id_);
    dictStateByName_.Remove(state->name_);
    switch (state->stateType_) {
        case StateType::Parallel:
            // No exit hook, also while the graph runs.
            std::erase(listParallelState_, state);
            break;
        case StateType::Any: {
            // The shared map also holds the transitions of other any states, so only those with
            // this originId_ may go. With "die" from state 3 and "hit" from state 5, removing
            // state 3 takes out "die" alone. The names are collected first because removing
            // entries inside the loop would change the map being walked.
            std::vector<std::string> names;
            for (const auto& [name, transition] : *dictAnyTransitionByName_) {
                if (transition->originId_ == state->id_) names.push_back(name);
            }
            for (const std::string& name : names) dictAnyTransitionByName_->Remove(name);
            break;
        }
        case StateType::Normal:
            // A normal state has its own map. It is emptied because its transitions carry the old
            // id as originId_, which would no longer match if the state were added again under a
            // new one.
            state->transitions_->Clear();
            break;
        default:
            engine::Log::Error(engine::Concat({"Not code for stateType: ", ToString(state->stateType_)}));
            break;
    }
}

// The lookup happens at once, even during an action; only the removal waits. A hook that adds "x"
// and then removes "x" by name finds nothing, because the add is still queued, and so "x" ends up
// in the graph.
void FsmGraph::RemoveState(const std::string& stateName) {
    InitIfNot();
    // The pointer is copied out of the map because RemoveState takes it by reference and erases
    // that very map entry while still using the state.
    if (std::shared_ptr<State>* state = dictStateByName_.Find(stateName))
        RemoveState(std::shared_ptr<State>(*state));
}

// Follows the same rules as removal by name. A state whose add is still waiting has no id in this
// graph yet.
void FsmGraph::RemoveState(int64_t stateId) {
    InitIfNot();
    if (std::shared_ptr<State>* state = dictStateById_.Find(stateId))
        RemoveState(std::shared_ptr<State>(*state));
}

// Initialising first lets a freshly loaded or copied graph answer by name straight away. A state
// whose add is still queued is not found.
std::shared_ptr<State> FsmGraph::GetState(const std::string& stateName) {
    InitIfNot();
    std::shared_ptr<State>* state = dictStateByName_.Find(stateName);
    return state != nullptr ? *state : nullptr;
}

std::shared_ptr<AnyState> FsmGraph::GetAnyState(const std::string& stateName) {
    std::shared_ptr<State> state = GetState(stateName);
    if (!state) return nullptr;
    // The test is on the object's class, not on its stateType_.
    std::shared_ptr<AnyState> any = std::dynamic_pointer_cast<AnyState>(state);
    if (!any) ReportWrongClass(stateName, "AnyState", *state);
    return any;
}

void FsmGraph::ReportWrongClass(const std::string& stateName, const std::string& wanted,
                                const State& state) const {
    // typeid on the reference gives the object's actual class, so the message names the derived
    // type and not State.
    engine::Log::Error(engine::Concat(
        {stateName, " state is not of type ", wanted, ", correct type is ", Nimbo::detail::ShortTypeName(typeid(state))}));
}

// ---------------------------------------------------------------- transitions

void FsmGraph::PutTransition(const std::shared_ptr<State>& originState, const std::string& transitionName,
                             const std::shared_ptr<State>& targetState, bool replaceExisting) {
    // A missing name or origin is wrong whatever the graph looks like, so it is reported at the
    // call. The checks that depend on the graph's contents come after the deferral and run when
    // the edit does.
    if (transitionName.empty()) {
        engine::Log::Error("Transition name cannot empty");
        return;
    }
    if (!originState) {
        engine::Log::Error("Origin state cannot null");
        return;
    }
    // Edits run in order, so a hook may add a state and at once link it by pointer: the add runs
    // first and sets the owner that the checks below ask for. A state removed in the meantime
    // fails those same checks.
    if (InAction()) {
        EnqueueAddRemove([this, originState, transitionName, targetState, replaceExisting] {
            PutTransition(originState, transitionName, targetState, replaceExisting);
        });
        return;
    }
    InitIfNot();
    if (originState->GetFsmGraph() != this) {
        engine::Log::Error("OriginState does not belong to this fsmGraph");
        return;
    }
    if (originState->stateType_ == StateType::Parallel) {
        engine::Log::Error("Parallel state cannot have transition");
        return;
    }
    // For an any state this searches the shared map, so a name already used by another any state
    // counts as taken.
    std::shared_ptr<Transition>* existing = originState->transitions_->Find(transitionName);
    if (existing != nullptr && !replaceExisting) {
        engine::Log::Error("Duplicated transition name");
        return;
    }
    if (targetState) {
        if (targetState->GetFsmGraph() != this) {
            engine::Log::Error("TargetState does not belong to this fsmGraph");
            return;
        }
        if (targetState->stateType_ == StateType::Parallel) {
            engine::Log::Error("Parallel state cannot have transition");
            return;
        }
    }
    // Only SetTransition gets here. With no target given the old one stays, so this call cannot
    // take a target away; that needs a removal and a new add.
    if (existing != nullptr) {
        if (targetState) (*existing)->targetId_ = targetState->id_;
        return;
    }
    // A transition is built from ids, not state pointers, so it does not keep its target alive.
    // The id sequence moves on only now, when nothing can refuse the transition any more.
    const int64_t targetId = targetState ? targetState->id_ : Transition::kEmptyId;
    originState->transitions_->Set(
        transitionName, std::shared_ptr<Transition>(
                            new Transition(++transitionIdSeq_, originState->id_, targetId, transitionName)));
}

// Names are turned into states when the edit runs, not when it is requested, so a hook can link
// states by name while their adds are still queued ahead of it.
void FsmGraph::PutTransitionByName(const std::string& originStateName, const std::string& transitionName,
                                   const std::string& targetStateName, bool replaceExisting) {
    if (transitionName.empty()) {
        engine::Log::Error("Transition name cannot empty");
        return;
    }
    if (originStateName.empty()) {
        engine::Log::Error("Origin state name cannot empty");
        return;
    }
    if (InAction()) {
        EnqueueAddRemove([this, originStateName, transitionName, targetStateName, replaceExisting] {
            PutTransitionByName(originStateName, transitionName, targetStateName, replaceExisting);
        });
        return;
    }
    InitIfNot();
    std::shared_ptr<State>* origin = dictStateByName_.Find(originStateName);
    if (origin == nullptr) {
        engine::Log::Error(engine::Concat({"Origin state not found with name: ", originStateName}));
        return;
    }
    if ((*origin)->stateType_ == StateType::Parallel) {
        engine::Log::Error("Parallel state cannot have transition");
        return;
    }
    if (!replaceExisting && (*origin)->transitions_->ContainsKey(transitionName)) {
        engine::Log::Error("Duplicated transition name");
        return;
    }
    // An empty target name leaves this null, which PutTransition takes as no target. A name that
    // is given but unknown is an error and adds nothing.
    std::shared_ptr<State> target;
    if (!targetStateName.empty()) {
        std::shared_ptr<State>* found = dictStateByName_.Find(targetStateName);
        if (found == nullptr) {
            engine::Log::Error(engine::Concat({"Target state not found with name: ", targetStateName}));
            return;
        }
        if ((*found)->stateType_ == StateType::Parallel) {
            engine::Log::Error("Parallel state cannot have transition");
            return;
        }
        target = *found;
    }
    // Every check above is the one PutTransition would make again; it cannot fail from here on.
    PutTransition(std::shared_ptr<State>(*origin), transitionName, target, replaceExisting);
}

void FsmGraph::AddTransition(const std::shared_ptr<State>& originState, const std::string& transitionName,
                             const std::shared_ptr<State>& targetState) {
    PutTransition(originState, transitionName, targetState, false);
}
void FsmGraph::AddTransition(const std::shared_ptr<State>& originState, const std::string& transitionName) {
    PutTransition(originState, transitionName, nullptr, false);
}
void FsmGraph::AddTransition(const std::string& originStateName, const std::string& transitionName,
                             const std::string& targetStateName) {
    PutTransitionByName(originStateName, transitionName, targetStateName, false);
}
void FsmGraph::AddTransition(const std::string& originStateName, const std::string& transitionName) {
    PutTransitionByName(originStateName, transitionName, std::string(), false);
}
void FsmGraph::SetTransition(const std::shared_ptr<State>& originState, const std::string& transitionName,
                             const std::shared_ptr<State>& targetState) {
    PutTransition(originState, transitionName, targetState, true);
}
// Creates a transition without target if the name is free; an existing one is left as it is.
void FsmGraph::SetTransition(const std::shared_ptr<State>& originState, const std::string& transitionName) {
    PutTransition(originState, transitionName, nullptr, true);
}
void FsmGraph::SetTransition(const std::string& originStateName, const std::string& transitionName,
                             const std::string& targetStateName) {
    PutTransitionByName(originStateName, transitionName, targetStateName, true);
}
void FsmGraph::SetTransition(const std::string& originStateName, const std::string& transitionName) {
    PutTransitionByName(originStateName, transitionName, std::string(), true);
}

// When the origin is an any state, its map is the shared one, so the transition goes whichever any
// state it was added through.
void FsmGraph::RemoveTransition(const std::string& originStateName, const std::string& transitionName) {
    if (transitionName.empty()) {
        engine::Log::Error("Transition name cannot empty");
        return;
    }
    if (originStateName.empty()) {
        engine::Log::Error("Origin state name cannot empty");
        return;
    }
    if (InAction()) {
        EnqueueAddRemove(
            [this, originStateName, transitionName] { RemoveTransition(originStateName, transitionName); });
        return;
    }
    InitIfNot();
    std::shared_ptr<State>* origin = dictStateByName_.Find(originStateName);
    if (origin == nullptr) {
        engine::Log::Error(engine::Concat({"Origin state not found with name: ", originStateName}));
        return;
    }
    (*origin)->transitions_->Remove(transitionName);
}

// Needs no origin, since a name occurs at most once among all any states.
void FsmGraph::RemoveAnyTransition(const std::string& transitionName) {
    if (transitionName.empty()) {
        engine::Log::Error("Transition name cannot empty");
        return;
    }
    if (InAction()) {
        EnqueueAddRemove([this, transitionName] { RemoveAnyTransition(transitionName); });
        return;
    }
    InitIfNot();
    dictAnyTransitionByName_->Remove(transitionName);
}

// ---------------------------------------------------------------- clearing

void FsmGraph::ClearGraph() {
    // Tested before the deferral, so a request made while the graph is running or paused fails at
    // once instead of waiting for a stop. A queued call tests again: if a restart has the graph
    // running by then, the clear is refused.
    if (graphStatus_ != FsmGraphStatus::Stop) {
        engine::Log::Error("Can only clear graph while stopping");
        return;
    }
    if (InAction()) {
        // A stop (or the stop half of a restart) still running its exit hooks.
        EnqueueAddRemove([this] { ClearGraph(); });
        return;
    }
    // The next use initialises the graph again. The persisted lists must be emptied along with the
    // maps, or that initialisation would bring the old states back.
    isInitialized_ = false;
    stateIdSeq_ = 0;
    transitionIdSeq_ = 0;
    entryStateId_ = State::kEmptyId;
    listTransition_.clear();
    listNormalState_.clear();
    listAnyState_.clear();
    listParallelState_.clear();
    dictStateById_.Clear();
    dictStateByName_.Clear();
    dictAnyTransitionByName_->Clear();
}

}  // namespace Nimbo::FsmSystem
