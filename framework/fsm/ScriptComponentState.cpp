/*
 * Passes the calls a state receives on to the behaviour components it lists. Attaching stores weak
 * links to the state and its graph in the behaviour, and the link to the state decides ownership
 * whenever a behaviour is added, removed or first awoken. OnStateAwake attaches the listed
 * behaviours and then wakes them; the remaining hooks go through CallActive. OnAddToState and
 * OnRemoveFromState run guarded, so an exception there is logged and the bookkeeping after it
 * still happens.
 */
#include "framework/fsm/ScriptComponentState.h"

#include <algorithm>
#include <exception>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "framework/fsm/FsmGraph.h"
#include "framework/fsm/detail/StableWalk.h"

namespace Nimbo::FsmSystem {

namespace {

template <class Hook>
void Guarded(Hook&& hook) {
    try {
        hook();
    } catch (...) {
        engine::Log::Exception(std::current_exception());
    }
}

}  // namespace

// The copy lists the same behaviours but attaches none of them; StateMachine::OnCloned replaces
// its entries when a whole component is cloned.
std::shared_ptr<State> ScriptComponentState::ClonePersisted() const {
    return std::make_shared<ScriptComponentState>(*this);
}

bool ScriptComponentState::ReportIfAttached(const ComponentStateBehaviour& behaviour) const {
    // An expired link counts as unattached, so a behaviour that outlives its state can be added to
    // another one.
    const std::shared_ptr<ScriptComponentState> owner = behaviour.state_.lock();
    if (!owner) return false;
    if (owner.get() == this) {
        engine::Log::Error(engine::Concat(
            {"State '", Name(), "': Can't add behaviour again because it's already in this state"}));
    } else {
        engine::Log::Error(engine::Concat(
            {"State '", Name(), "': Can't add behaviour because it belongs to another state"}));
    }
    return true;
}

void ScriptComponentState::Attach(ComponentStateBehaviour& behaviour) {
    FsmGraph* graph = GetFsmGraph();
    behaviour.graph_ = graph != nullptr ? graph->Life() : std::weak_ptr<detail::GraphLife>();
    // Empty when this state is not held by a shared_ptr: the behaviour then reads as detached.
    behaviour.state_ = std::static_pointer_cast<ScriptComponentState>(weak_from_this().lock());
    Guarded([&] { behaviour.OnAddToState(); });
}

void ScriptComponentState::Detach(ComponentStateBehaviour& behaviour) {
    behaviour.state_.reset();
    behaviour.graph_.reset();
}

void ScriptComponentState::OnStateAwake() {
    for (size_t i = 0; i < listBehaviour_.size();) {
        const engine::Ref<ComponentStateBehaviour> entry = listBehaviour_[i];
        ComponentStateBehaviour* behaviour = entry.Get();
        if (behaviour == nullptr) {
            ++i;
            continue;
        }
        if (ReportIfAttached(*behaviour)) {
            // The index stays put because the next entry moves into this place. For [A, A] with A
            // unattached, the first A is attached at 0, the second is reported and erased at 1,
            // and [A] remains.
            listBehaviour_.erase(listBehaviour_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        Attach(*behaviour);
        ++i;
    }
    // A second pass, so that the listed behaviours are all attached before the first OnStateAwake
    // runs.
    for (size_t i = 0; i < listBehaviour_.size(); ++i) {
        ComponentStateBehaviour* behaviour = listBehaviour_[i].Get();
        if (behaviour == nullptr || behaviour->isAwaken_) continue;
        // Marked before the call, so a hook that throws or leads back here is not run twice.
        behaviour->isAwaken_ = true;
        behaviour->OnStateAwake();
    }
}

void ScriptComponentState::CallActive(BehaviourHook hook) {
    // Hooks may change the list during the walk: if A in [A, B, C] removes itself, the list
    // becomes [B, C], A is no longer found, and index 0 is visited again, now holding B. The
    // active test is made just before each call, not once for the whole walk.
    detail::WalkStable(listBehaviour_, [hook](const engine::Ref<ComponentStateBehaviour>& entry) {
        ComponentStateBehaviour* behaviour = entry.Get();
        if (behaviour != nullptr && behaviour->IsActiveAndEnabled()) (behaviour->*hook)();
    });
}

void ScriptComponentState::OnStateEnter() {
    CallActive(&ComponentStateBehaviour::OnStateEnter);
}
void ScriptComponentState::OnStateExit() {
    CallActive(&ComponentStateBehaviour::OnStateExit);
}
void ScriptComponentState::OnStateUpdate() {
    CallActive(&ComponentStateBehaviour::OnStateUpdate);
}
void ScriptComponentState::OnStateLateUpdate() {
    CallActive(&ComponentStateBehaviour::OnStateLateUpdate);
}
void ScriptComponentState::OnStateFixedUpdate() {
    CallActive(&ComponentStateBehaviour::OnStateFixedUpdate);
}
void ScriptComponentState::OnStateLateFixedUpdate() {
    CallActive(&ComponentStateBehaviour::OnStateLateFixedUpdate);
}
void ScriptComponentState::OnGraphPause() {
    CallActive(&ComponentStateBehaviour::OnGraphPause);
}
void ScriptComponentState::OnGraphResume() {
    CallActive(&ComponentStateBehaviour::OnGraphResume);
}

void ScriptComponentState::AddBehaviour(ComponentStateBehaviour& behaviour) {
    if (ReportIfAttached(behaviour)) return;
    listBehaviour_.emplace_back(&behaviour);
    Attach(behaviour);
    if (!behaviour.isAwaken_) {
        behaviour.isAwaken_ = true;
        behaviour.OnStateAwake();
    }
}

void ScriptComponentState::RemoveBehaviour(ComponentStateBehaviour& behaviour) {
    // Holding the owner also keeps this state alive until the method returns, even if the hook
    // drops the last other reference.
    const std::shared_ptr<ScriptComponentState> owner = behaviour.state_.lock();
    if (!owner) return;
    if (owner.get() != this) {
        engine::Log::Error(engine::Concat(
            {"State '", Name(), "': Can't remove behaviour because it doesn't belong to this state"}));
        return;
    }
    const auto at = std::find(listBehaviour_.begin(), listBehaviour_.end(),
                              engine::Ref<ComponentStateBehaviour>(&behaviour));
    if (at != listBehaviour_.end()) listBehaviour_.erase(at);
    // The entry is already off the list, so a walk in progress will not call it again, while the
    // links last until Detach so that the hook still sees them.
    Guarded([&] { behaviour.OnRemoveFromState(); });
    Detach(behaviour);
}

void ScriptComponentState::RemoveAllBehaviour() {
    // The size is read afresh each round, so a behaviour appended by a hook is detached too before
    // the list is cleared.
    for (size_t i = 0; i < listBehaviour_.size(); ++i) {
        ComponentStateBehaviour* behaviour = listBehaviour_[i].Get();
        if (behaviour == nullptr) continue;
        // A listed behaviour that another state holds (this state never attached it) stays with that state.
        const std::shared_ptr<ScriptComponentState> owner = behaviour->state_.lock();
        if (owner && owner.get() != this) continue;
        Guarded([&] { behaviour->OnRemoveFromState(); });
        Detach(*behaviour);
    }
    listBehaviour_.clear();
}

}  // namespace Nimbo::FsmSystem
