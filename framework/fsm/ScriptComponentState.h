#pragma once
// ScriptComponentState: a state whose behaviour lives in ComponentStateBehaviour components.
//
// ListBehaviour() is the persisted list (what an editor would fill); it may hold null or destroyed
// entries, which every walk skips. At the state's first awake each listed behaviour is attached (its
// OnAddToState, guarded), then each one not yet awake gets OnStateAwake; an entry whose behaviour is
// already attached (to this state, as a duplicate, or to another) is taken out of the list with an error.
// The other hooks call the behaviour's hook of the same name on each entry that is live, enabled and on
// an active object, in list order; these calls are not guarded one by one (an exception ends the walk
// and is logged by the graph). Walk contract: behaviours removed during a walk are not called after
// their removal; behaviours appended during it are called in it.
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "framework/fsm/ComponentStateBehaviour.h"
#include "framework/fsm/State.h"

namespace Nimbo::FsmSystem {

class ScriptComponentState : public State {
public:
    using BehaviourList = std::vector<engine::Ref<ComponentStateBehaviour>>;

    ScriptComponentState() = default;
    ScriptComponentState(const ScriptComponentState& other)
        : State(other), listBehaviour_(other.listBehaviour_) {}

    BehaviourList& ListBehaviour() { return listBehaviour_; }
    const BehaviourList& ListBehaviour() const { return listBehaviour_; }

    // Appends and attaches `behaviour` (OnAddToState guarded, then OnStateAwake at once when it is not yet
    // awake, entered or not); refused with an error when it is attached to a state already.
    void AddBehaviour(ComponentStateBehaviour& behaviour);
    // Detaches `behaviour` (OnRemoveFromState guarded); its awake mark stays. Nothing for a detached one;
    // an error for one of another state.
    void RemoveBehaviour(ComponentStateBehaviour& behaviour);
    // Detaches every live entry of this state and empties the list.
    void RemoveAllBehaviour();
    // The first entry that is a T, or null (for immediate use; keep a Ref).
    template <class T>
    T* GetBehaviour() const;
    template <class T>
    std::vector<T*> GetBehaviours() const;

    std::shared_ptr<State> ClonePersisted() const override;

protected:
    void OnStateAwake() override;
    void OnStateEnter() override;
    void OnStateExit() override;
    void OnStateUpdate() override;
    void OnStateLateUpdate() override;
    void OnStateFixedUpdate() override;
    void OnStateLateFixedUpdate() override;
    void OnGraphPause() override;
    void OnGraphResume() override;

private:
    using BehaviourHook = void (ComponentStateBehaviour::*)();
    // Reports and returns true when `behaviour` is attached to a state already.
    bool ReportIfAttached(const ComponentStateBehaviour& behaviour) const;
    void Attach(ComponentStateBehaviour& behaviour);
    static void Detach(ComponentStateBehaviour& behaviour);
    void CallActive(BehaviourHook hook);

    BehaviourList listBehaviour_;
};

template <class T>
T* ScriptComponentState::GetBehaviour() const {
    for (const engine::Ref<ComponentStateBehaviour>& entry : listBehaviour_) {
        if (T* typed = dynamic_cast<T*>(entry.Get())) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> ScriptComponentState::GetBehaviours() const {
    std::vector<T*> out;
    for (const engine::Ref<ComponentStateBehaviour>& entry : listBehaviour_) {
        if (T* typed = dynamic_cast<T*>(entry.Get())) out.push_back(typed);
    }
    return out;
}

}  // namespace Nimbo::FsmSystem
