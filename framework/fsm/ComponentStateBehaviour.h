#pragma once
// ComponentStateBehaviour: a component whose hooks a ScriptComponentState calls. Derive and override the
// state hooks you need. A behaviour is detached (no graph, no state) until a state attaches it - at the
// state's first awake, or through ScriptComponentState::AddBehaviour - and stays attached until removed.
// It belongs to at most one state.
//
// Hook timing: the state calls OnAddToState when it attaches the behaviour and OnRemoveFromState when it
// lets it go; OnStateAwake once in the behaviour's life; the other hooks with the state's own, only while
// the behaviour is enabled on an active object.
#include <memory>
#include <string>

#include "engine/Component.h"

namespace Nimbo::FsmSystem {

class FsmGraph;
class State;
class ScriptComponentState;
namespace detail {
struct GraphLife;
}

class ComponentStateBehaviour : public engine::Component {
public:
    // The graph and the state while attached; null otherwise (also once they are gone).
    FsmGraph* GetFsmGraph() const;
    std::shared_ptr<ScriptComponentState> GetState() const;
    bool IsAwaken() const { return isAwaken_; }

    // Passed on to the graph only while this behaviour's state is the graph's current state.
    void SwitchState(std::shared_ptr<State> nextState);
    void SwitchState(const std::string& nextStateName);
    void SetTrigger(const std::string& trigger);
    void SetTriggerFinished();

protected:
    ComponentStateBehaviour() = default;
    // A copy (engine Clone) starts detached and not awake.
    ComponentStateBehaviour(const ComponentStateBehaviour& other) : engine::Component(other) {}

    virtual void OnStateAwake() {}
    virtual void OnStateEnter() {}
    virtual void OnStateExit() {}
    virtual void OnStateUpdate() {}
    virtual void OnStateLateUpdate() {}
    virtual void OnStateFixedUpdate() {}
    virtual void OnStateLateFixedUpdate() {}
    virtual void OnGraphPause() {}
    virtual void OnGraphResume() {}
    virtual void OnAddToState() {}
    virtual void OnRemoveFromState() {}

private:
    friend class ScriptComponentState;
    // The graph, when this behaviour's state is its current state.
    FsmGraph* GraphIfStateIsCurrent() const;

    bool isAwaken_ = false;
    std::weak_ptr<ScriptComponentState> state_;
    std::weak_ptr<detail::GraphLife> graph_;
};

}  // namespace Nimbo::FsmSystem
