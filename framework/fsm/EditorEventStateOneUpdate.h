/*
 * Exposes the enter, exit and per-frame update hooks of a state as events. Register methods fill
 * the events, and the graph fires them through the protected overrides. The other update hooks are
 * not overridden here, so they keep the behaviour of State.
 */
#pragma once
// EditorEventStateOneUpdate: an editor-event state with enter, exit and per-frame update events (see
// EditorEventState).
#include <memory>

#include "framework/fsm/EditorEvent.h"
#include "framework/fsm/State.h"

namespace Nimbo::FsmSystem {

class EditorEventStateOneUpdate : public State {
public:
    using Listener = EditorEvent::Listener;
    using Self = EditorEventStateOneUpdate;

    EditorEvent onStateEnter;
    EditorEvent onStateExit;
    EditorEvent onStateUpdate;

    Self& RegisterOnStateEnter(Listener l) { return AddListenerTo(*this, onStateEnter, std::move(l)); }
    Self& RegisterOnStateExit(Listener l) { return AddListenerTo(*this, onStateExit, std::move(l)); }
    Self& RegisterOnStateUpdate(Listener l) { return AddListenerTo(*this, onStateUpdate, std::move(l)); }

    // FsmGraph's copy constructor calls this through State, so the concrete type has to be created
    // here.
    std::shared_ptr<State> ClonePersisted() const override { return std::make_shared<Self>(*this); }

protected:
    void OnStateEnter() override { onStateEnter.Invoke(); }
    void OnStateExit() override { onStateExit.Invoke(); }
    void OnStateUpdate() override { onStateUpdate.Invoke(); }
};

}  // namespace Nimbo::FsmSystem
