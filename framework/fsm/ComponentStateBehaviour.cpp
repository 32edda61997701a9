/*
 * Lets a behaviour drive its graph, but just while its own state is current. Requests pass through
 * one check and are silently dropped when it fails.
 */
#include "framework/fsm/ComponentStateBehaviour.h"

#include <utility>

#include "framework/fsm/FsmGraph.h"
#include "framework/fsm/ScriptComponentState.h"

namespace Nimbo::FsmSystem {

FsmGraph* ComponentStateBehaviour::GetFsmGraph() const {
    // Holding the graph through a weak link to its life record means a destroyed record reads as
    // null instead of leaving a dangling pointer.
    const std::shared_ptr<detail::GraphLife> life = graph_.lock();
    return life ? life->graph : nullptr;
}

std::shared_ptr<ScriptComponentState> ComponentStateBehaviour::GetState() const {
    return state_.lock();
}

FsmGraph* ComponentStateBehaviour::GraphIfStateIsCurrent() const {
    FsmGraph* graph = GetFsmGraph();
    const std::shared_ptr<ScriptComponentState> state = state_.lock();
    // A detached behaviour, an expired state and a state that is not current all end here, so a
    // late callback cannot move a graph that has already gone on.
    if (graph == nullptr || !state || graph->CurrentState() != state) return nullptr;
    return graph;
}

void ComponentStateBehaviour::SwitchState(std::shared_ptr<State> nextState) {
    if (FsmGraph* graph = GraphIfStateIsCurrent()) graph->SwitchState(std::move(nextState));
}

void ComponentStateBehaviour::SwitchState(const std::string& nextStateName) {
    if (FsmGraph* graph = GraphIfStateIsCurrent()) graph->SwitchState(nextStateName);
}

void ComponentStateBehaviour::SetTrigger(const std::string& trigger) {
    if (FsmGraph* graph = GraphIfStateIsCurrent()) graph->SetTrigger(trigger);
}

void ComponentStateBehaviour::SetTriggerFinished() {
    if (FsmGraph* graph = GraphIfStateIsCurrent()) graph->SetTriggerFinished();
}

}  // namespace Nimbo::FsmSystem
