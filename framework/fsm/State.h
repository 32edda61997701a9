#pragma once
// State: the abstract base of every state of a state-machine graph.
//
// States are held by std::shared_ptr (the graph's lists and maps, and whoever built them); create them
// with std::make_shared or through the graph's AddNormalState<T>(name, ...) forms. A state belongs to at
// most one graph: the graph gives it its id, type and owner when it is added.
//
// Hooks: the graph calls the protected virtual hooks below, each inside an exception guard (an exception is
// logged and the graph action goes on). OnStateAwake runs at most once in the state object's life,
// immediately before its first OnStateEnter; every OnStateEnter is followed by exactly one OnStateExit.
// Main thread only.
//
// Persistence: id, name and position are the persisted fields; ClonePersisted makes the state a save and
// a load of its graph would give back (same class, persisted fields only, everything else fresh). Derived
// classes implement it with their copy constructor; State's copy constructor copies the persisted fields.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "framework/fsm/FsmEnums.h"
#include "framework/fsm/Transition.h"
#include "runtime/OrderedDictionary.h"

namespace Nimbo::FsmSystem {

class FsmGraph;

namespace detail {
// Shared by a graph with the states and behaviours that name it, so that they read "no graph" once the
// graph object is gone instead of keeping a dangling pointer.
struct GraphLife {
    FsmGraph* graph = nullptr;
};
}  // namespace detail

// A state's outgoing transitions by name. Any states share one map, owned by the graph.
using TransitionMap = runtime::OrderedDictionary<std::string, std::shared_ptr<Transition>>;

class State : public std::enable_shared_from_this<State> {
public:
    static constexpr int64_t kEmptyId = -1;
    static constexpr int64_t kUndefinedId = 0;

    virtual ~State();
    State& operator=(const State&) = delete;

    int64_t Id() const { return id_; }
    const std::string& Name() const { return name_; }
    // The node's place in a graph editor; nothing at run time reads it.
    engine::Vector2 Position() const { return position_; }
    void SetPosition(engine::Vector2 position) { position_ = position; }

    // The owning graph, or null while the state belongs to none (also once that graph object is gone).
    FsmGraph* GetFsmGraph() const;
    StateType GetStateType() const { return stateType_; }
    bool IsAwaken() const { return isAwaken_; }
    // The tick counters of FsmCenter when the state was last entered.
    int64_t OnStateEnterFrameCount() const { return onStateEnterFrameCount_; }
    int64_t OnStateEnterFixedFrameCount() const { return onStateEnterFixedFrameCount_; }
    // The outgoing transition of that name, or null (for an any state: the graph's any-transitions).
    const Transition* FindTransition(const std::string& transitionName) const;

    virtual std::shared_ptr<State> ClonePersisted() const = 0;

protected:
    State();
    State(std::string name, engine::Vector2 position);
    State(const State& other);

    virtual void OnStateEnter() {}
    virtual void OnStateExit() {}
    virtual void OnStateAwake() {}
    virtual void OnStateUpdate() {}
    virtual void OnStateLateUpdate() {}
    virtual void OnStateFixedUpdate() {}
    virtual void OnStateLateFixedUpdate() {}
    virtual void OnGraphPause() {}
    virtual void OnGraphResume() {}

private:
    friend class FsmGraph;

    int64_t id_ = kUndefinedId;
    std::string name_;
    engine::Vector2 position_;
    bool isAwaken_ = false;
    std::shared_ptr<TransitionMap> transitions_;
    StateType stateType_ = StateType::Normal;
    std::weak_ptr<detail::GraphLife> owner_;
    int64_t onStateEnterFrameCount_ = 0;
    int64_t onStateEnterFixedFrameCount_ = 0;
};

}  // namespace Nimbo::FsmSystem
