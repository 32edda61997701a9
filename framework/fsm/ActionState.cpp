/*
 * Connects callbacks registered in code to the hooks of a state. The register methods append to
 * one chain per hook, and the hook overrides in the header pass that chain to Run when the state
 * machine calls them.
 */
#include "framework/fsm/ActionState.h"

#include <exception>
#include <utility>

#include "engine/Log.h"

namespace Nimbo::FsmSystem {

void ActionState::Run(const ActionChain& chain) {
    // The handler takes each callback's exception, so a failing callback neither stops the chain
    // nor reaches the caller of the hook.
    chain.InvokeEach([](std::exception_ptr error) { engine::Log::Exception(error); });
}

std::shared_ptr<State> ActionState::ClonePersisted() const {
    // The copy constructor passes on the State part alone, which leaves the chains empty. A
    // derived class needs its own override, or its copy would be a plain ActionState.
    return std::make_shared<ActionState>(*this);
}

ActionState& ActionState::RegisterOnStateAwake(Action action) {
    onStateAwake += std::move(action);
    return *this;
}
ActionState& ActionState::RegisterOnStateEnter(Action action) {
    onStateEnter += std::move(action);
    return *this;
}
ActionState& ActionState::RegisterOnStateExit(Action action) {
    onStateExit += std::move(action);
    return *this;
}
ActionState& ActionState::RegisterOnStateUpdate(Action action) {
    onStateUpdate += std::move(action);
    return *this;
}
ActionState& ActionState::RegisterOnStateLateUpdate(Action action) {
    onStateLateUpdate += std::move(action);
    return *this;
}
ActionState& ActionState::RegisterOnStateFixedUpdate(Action action) {
    onStateFixedUpdate += std::move(action);
    return *this;
}
ActionState& ActionState::RegisterOnStateLateFixedUpdate(Action action) {
    onStateLateFixedUpdate += std::move(action);
    return *this;
}
ActionState& ActionState::RegisterOnGraphPause(Action action) {
    onGraphPause += std::move(action);
    return *this;
}
ActionState& ActionState::RegisterOnGraphResume(Action action) {
    onGraphResume += std::move(action);
    return *this;
}

}  // namespace Nimbo::FsmSystem
