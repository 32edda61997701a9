/*
 * Gives State a concrete class that adds no field and overrides no hook, so a clone carries just
 * id, name and position.
 */
#pragma once
// SubStateMachine: a placeholder state without behaviour.
#include <memory>

#include "framework/fsm/State.h"

namespace Nimbo::FsmSystem {

class SubStateMachine : public State {
public:
    SubStateMachine() = default;
    SubStateMachine(const SubStateMachine& other) = default;

    std::shared_ptr<State> ClonePersisted() const override {
        return std::make_shared<SubStateMachine>(*this);
    }
};

}  // namespace Nimbo::FsmSystem
