#pragma once
// ScriptState: a placeholder state without behaviour (shown in an editor under "Coming soon...").
#include <cstdint>
#include <memory>

#include "framework/fsm/State.h"

namespace Nimbo::FsmSystem {

class ScriptState : public State {
public:
    ScriptState() = default;
    ScriptState(const ScriptState& other) : State(other), comingSoon(other.comingSoon) {}

    int32_t comingSoon = 0;  // persisted

    std::shared_ptr<State> ClonePersisted() const override { return std::make_shared<ScriptState>(*this); }
};

}  // namespace Nimbo::FsmSystem
