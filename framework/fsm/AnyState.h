#pragma once
// AnyState: never entered; its transitions (shared by all any states of the graph) can fire from whatever
// normal state is current. `canTransitionToSelf` (persisted) lets them lead to the current state itself.
#include <memory>

#include "framework/fsm/State.h"

namespace Nimbo::FsmSystem {

class AnyState : public State {
public:
    AnyState() = default;
    AnyState(const AnyState& other) : State(other), canTransitionToSelf(other.canTransitionToSelf) {}

    bool canTransitionToSelf = true;

    std::shared_ptr<State> ClonePersisted() const override { return std::make_shared<AnyState>(*this); }
};

}  // namespace Nimbo::FsmSystem
