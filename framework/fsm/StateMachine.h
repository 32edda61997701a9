#pragma once
// StateMachine: a component that hosts one graph, registers it with FsmCenter and runs it with the
// component's life cycle. The graph is built in code before the component is added (as an editor would
// have filled it) and handed over in the definition:
//
//   auto graph = std::make_shared<FsmGraph>();
//   graph->AddNormalState<ActionState>("idle", 0, 0);
//   ...
//   graph->SetEntryState("idle");
//   Ref<StateMachine> machine = object->AddComponent<StateMachine>(StateMachine::Definition{.graph = graph});
//
// Life cycle (engine hooks):
//   created        no graph: error "StateMachine cannot start because graph is null", and the component
//                  leaves the graph alone from then on; else register for the phases chosen (use*) and
//                  start when firstStartGraphWhen is Created
//   first enable   start when FirstEnable
//   later enables  start again after a disable that stopped it, resume after one that paused it
//   first frame    start when FirstFrame (just before the component's first per-frame update)
//   disabled       per actionWhenDisable: pause, stop, or leave it running (untick'd: its owner is
//                  disabled, but triggers still switch)
//   destroyed      unregister, then stop
// The pass-through operations do nothing while there is no graph. Cloning the component (engine Clone)
// gives the clone a persisted copy of the graph whose component-state behaviours point into the clone.
#include <memory>
#include <string>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "framework/fsm/AnyState.h"
#include "framework/fsm/FsmGraph.h"
#include "framework/fsm/State.h"

namespace Nimbo::FsmSystem {

class StateMachine : public engine::Component {
public:
    enum class FirstStartGraphWhen : int32_t { None = 0, Created = 1, FirstEnable = 2, FirstFrame = 3 };
    enum class ActionWhenDisable : int32_t { None = 0, PauseGraph = 1, StopGraph = 2 };

    // The persisted settings of the component.
    struct Definition {
        FirstStartGraphWhen firstStartGraphWhen = FirstStartGraphWhen::FirstFrame;
        ActionWhenDisable actionWhenDisable = ActionWhenDisable::PauseGraph;
        // The hosted graph; null is reported when the component is created.
        std::shared_ptr<FsmGraph> graph = std::make_shared<FsmGraph>();
        bool useUpdate = true;
        bool useLateUpdate = false;
        bool useFixedUpdate = false;
        bool useLateFixedUpdate = false;
    };

    StateMachine() : StateMachine(Definition{}) {}
    explicit StateMachine(Definition definition);
    StateMachine(const StateMachine& other);

    FsmGraph* Graph() const { return graph_.get(); }
    ActionWhenDisable ActionExecutedWhenDisable() const { return actionExecutedWhenDisable_; }

    void StartGraph();
    void StopGraph();
    void PauseGraph();
    void ResumeGraph();
    void SwitchState(std::shared_ptr<State> nextState);
    void SwitchState(const std::string& nextStateName);
    void SetTrigger(const std::string& trigger);
    void SetTriggerFinished();
    std::shared_ptr<State> GetState(const std::string& stateName);
    template <class T>
    std::shared_ptr<T> GetState(const std::string& stateName) {
        return graph_ ? graph_->GetState<T>(stateName) : nullptr;
    }
    std::shared_ptr<AnyState> GetAnyState(const std::string& stateName);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    FirstStartGraphWhen firstStartGraphWhen_;
    ActionWhenDisable actionWhenDisable_;
    std::shared_ptr<FsmGraph> graph_;
    bool useUpdate_;
    bool useLateUpdate_;
    bool useFixedUpdate_;
    bool useLateFixedUpdate_;
    bool firstEnable_ = true;
    ActionWhenDisable actionExecutedWhenDisable_ = ActionWhenDisable::None;
};

}  // namespace Nimbo::FsmSystem
