/*
 * Connects an engine component's life cycle to the one graph it holds. Creation registers the
 * graph with FsmCenter, and firstStartGraphWhen_ selects which hook, if any, first starts it.
 * OnDisable records what it did to the graph in actionExecutedWhenDisable_, and later enables read
 * this to start or resume it. The public operations forward to the graph, and the lookups give
 * null without one.
 */
#include "framework/fsm/StateMachine.h"

#include <utility>

#include "engine/Log.h"
#include "framework/fsm/FsmCenter.h"
#include "framework/fsm/ScriptComponentState.h"

namespace Nimbo::FsmSystem {

// Only this definition's reference is moved in; a caller that kept its own shared_ptr goes on
// sharing the graph.
StateMachine::StateMachine(Definition definition)
    : firstStartGraphWhen_(definition.firstStartGraphWhen),
      actionWhenDisable_(definition.actionWhenDisable),
      graph_(std::move(definition.graph)),
      useUpdate_(definition.useUpdate),
      useLateUpdate_(definition.useLateUpdate),
      useFixedUpdate_(definition.useFixedUpdate),
      useLateFixedUpdate_(definition.useLateFixedUpdate) {}

// The graph is copied rather than shared, so the two components do not drive the same one.
// firstEnable_ and actionExecutedWhenDisable_ are left at their defaults, since the copy begins a
// life cycle of its own.
StateMachine::StateMachine(const StateMachine& other)
    : engine::Component(other),
      firstStartGraphWhen_(other.firstStartGraphWhen_),
      actionWhenDisable_(other.actionWhenDisable_),
      graph_(other.graph_ ? std::make_shared<FsmGraph>(*other.graph_) : nullptr),
      useUpdate_(other.useUpdate_),
      useLateUpdate_(other.useLateUpdate_),
      useFixedUpdate_(other.useFixedUpdate_),
      useLateFixedUpdate_(other.useLateFixedUpdate_) {}

void StateMachine::OnCreate() {
    if (!graph_) {
        engine::Log::Error("StateMachine cannot start because graph is null", this);
        return;
    }
    // Registration comes before any start made here, so FsmCenter has been given the graph by the
    // time StartGraph runs.
    FsmCenter::RegisterFsmGraph(*this, *graph_, useUpdate_, useLateUpdate_, useFixedUpdate_,
                                useLateFixedUpdate_);
    if (firstStartGraphWhen_ == FirstStartGraphWhen::Created) graph_->StartGraph();
}

void StateMachine::OnEnable() {
    if (!graph_) return;
    // The first enable has no disable to undo, so it returns before the recorded action is looked
    // at.
    if (firstEnable_) {
        firstEnable_ = false;
        if (firstStartGraphWhen_ == FirstStartGraphWhen::FirstEnable) graph_->StartGraph();
        return;
    }
    if (actionExecutedWhenDisable_ == ActionWhenDisable::StopGraph) {
        graph_->StartGraph();
    } else if (actionExecutedWhenDisable_ == ActionWhenDisable::PauseGraph) {
        graph_->ResumeGraph();
    }
}

void StateMachine::OnStart() {
    if (graph_ && firstStartGraphWhen_ == FirstStartGraphWhen::FirstFrame) graph_->StartGraph();
}

void StateMachine::OnDisable() {
    if (!graph_) return;
    // With None nothing is recorded, so the next enable leaves the graph as it is.
    if (actionWhenDisable_ == ActionWhenDisable::StopGraph) {
        actionExecutedWhenDisable_ = ActionWhenDisable::StopGraph;
        graph_->StopGraph();
    } else if (actionWhenDisable_ == ActionWhenDisable::PauseGraph) {
        actionExecutedWhenDisable_ = ActionWhenDisable::PauseGraph;
        graph_->PauseGraph();
    }
}

void StateMachine::OnDestroy() {
    if (!graph_) return;
    FsmCenter::UnRegisterFsmGraph(*this);
    // Stops the graph whatever actionWhenDisable_ says, even when disabling left it running or
    // paused.
    graph_->StopGraph();
}

void StateMachine::OnCloned(const engine::CloneMap& map) {
    if (!graph_) return;
    // The copy is not initialised yet, so its persisted lists hold every state.
    for (const FsmGraph::StateList* list :
         {&graph_->ListNormalState(), &graph_->ListAnyState(), &graph_->ListParallelState()}) {
        for (const std::shared_ptr<State>& state : *list) {
            auto* scripted = dynamic_cast<ScriptComponentState*>(state.get());
            if (scripted == nullptr) continue;
            for (engine::Ref<ComponentStateBehaviour>& behaviour : scripted->ListBehaviour()) {
                // The copied list still names the original's behaviours; with A cloned as A2, [A]
                // becomes [A2]. Without this step the clone's first awake would work on behaviours
                // of the original object.
                behaviour = map.Map(behaviour);
            }
        }
    }
}

void StateMachine::StartGraph() {
    if (graph_) graph_->StartGraph();
}
void StateMachine::StopGraph() {
    if (graph_) graph_->StopGraph();
}
void StateMachine::PauseGraph() {
    if (graph_) graph_->PauseGraph();
}
void StateMachine::ResumeGraph() {
    if (graph_) graph_->ResumeGraph();
}
void StateMachine::SwitchState(std::shared_ptr<State> nextState) {
    if (graph_) graph_->SwitchState(std::move(nextState));
}
void StateMachine::SwitchState(const std::string& nextStateName) {
    if (graph_) graph_->SwitchState(nextStateName);
}
void StateMachine::SetTrigger(const std::string& trigger) {
    if (graph_) graph_->SetTrigger(trigger);
}
void StateMachine::SetTriggerFinished() {
    if (graph_) graph_->SetTriggerFinished();
}
std::shared_ptr<State> StateMachine::GetState(const std::string& stateName) {
    return graph_ ? graph_->GetState(stateName) : nullptr;
}
std::shared_ptr<AnyState> StateMachine::GetAnyState(const std::string& stateName) {
    return graph_ ? graph_->GetAnyState(stateName) : nullptr;
}

}  // namespace Nimbo::FsmSystem
