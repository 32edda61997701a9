#pragma once
// ActionState: a state whose nine hooks invoke callback chains registered in code. Each chain runs in
// registration order; an exception from one callback is logged and the next still runs. There is no
// unregister. The callbacks are not persisted: a persisted copy starts with empty chains.
#include <memory>

#include "framework/fsm/State.h"
#include "runtime/MulticastCallback.h"

namespace Nimbo::FsmSystem {

class ActionState : public State {
public:
    using Action = runtime::Callback<void()>;
    using ActionChain = runtime::MulticastCallback<void()>;

    ActionState() = default;
    ActionState(const ActionState& other) : State(other) {}

    ActionChain onStateAwake;
    ActionChain onStateEnter;
    ActionChain onStateExit;
    ActionChain onStateUpdate;
    ActionChain onStateLateUpdate;
    ActionChain onStateFixedUpdate;
    ActionChain onStateLateFixedUpdate;
    ActionChain onGraphPause;
    ActionChain onGraphResume;

    // Each appends `action` to its chain and returns this state, so that registrations chain.
    ActionState& RegisterOnStateAwake(Action action);
    ActionState& RegisterOnStateEnter(Action action);
    ActionState& RegisterOnStateExit(Action action);
    ActionState& RegisterOnStateUpdate(Action action);
    ActionState& RegisterOnStateLateUpdate(Action action);
    ActionState& RegisterOnStateFixedUpdate(Action action);
    ActionState& RegisterOnStateLateFixedUpdate(Action action);
    ActionState& RegisterOnGraphPause(Action action);
    ActionState& RegisterOnGraphResume(Action action);

    std::shared_ptr<State> ClonePersisted() const override;

protected:
    void OnStateAwake() override { Run(onStateAwake); }
    void OnStateEnter() override { Run(onStateEnter); }
    void OnStateExit() override { Run(onStateExit); }
    void OnStateUpdate() override { Run(onStateUpdate); }
    void OnStateLateUpdate() override { Run(onStateLateUpdate); }
    void OnStateFixedUpdate() override { Run(onStateFixedUpdate); }
    void OnStateLateFixedUpdate() override { Run(onStateLateFixedUpdate); }
    void OnGraphPause() override { Run(onGraphPause); }
    void OnGraphResume() override { Run(onGraphResume); }

private:
    static void Run(const ActionChain& chain);
};

}  // namespace Nimbo::FsmSystem
