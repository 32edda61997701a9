/*
 * Turns six state hooks into events that listeners can subscribe to, so behaviour can be attached
 * without writing a subclass. The Register methods add a listener to one event, and the protected
 * overrides invoke that event when the graph calls the matching hook. The state keeps no other
 * data of its own.
 */
#pragma once
// EditorEventStateMultiUpdate: an editor-event state with enter, exit and the four update events (see
// EditorEventState).
#include <memory>

#include "framework/fsm/EditorEvent.h"
#include "framework/fsm/State.h"

namespace Nimbo::FsmSystem {

class EditorEventStateMultiUpdate : public State {
public:
    using Listener = EditorEvent::Listener;
    using Self = EditorEventStateMultiUpdate;

    EditorEvent onStateEnter;
    EditorEvent onStateExit;
    // "Updates"
    EditorEvent onStateUpdate;
    EditorEvent onStateLateUpdate;
    EditorEvent onStateFixedUpdate;
    EditorEvent onStateLateFixedUpdate;

    // Each Register method returns Self&, so several registrations can be chained in one
    // expression.
    Self& RegisterOnStateEnter(Listener l) { return AddListenerTo(*this, onStateEnter, std::move(l)); }
    Self& RegisterOnStateExit(Listener l) { return AddListenerTo(*this, onStateExit, std::move(l)); }
    Self& RegisterOnStateUpdate(Listener l) { return AddListenerTo(*this, onStateUpdate, std::move(l)); }
    Self& RegisterOnStateLateUpdate(Listener l) {
        return AddListenerTo(*this, onStateLateUpdate, std::move(l));
    }
    Self& RegisterOnStateFixedUpdate(Listener l) {
        return AddListenerTo(*this, onStateFixedUpdate, std::move(l));
    }
    Self& RegisterOnStateLateFixedUpdate(Listener l) {
        return AddListenerTo(*this, onStateLateFixedUpdate, std::move(l));
    }

    // Clones as the concrete type, which keeps the six events part of the copied object.
    std::shared_ptr<State> ClonePersisted() const override { return std::make_shared<Self>(*this); }

protected:
    void OnStateEnter() override { onStateEnter.Invoke(); }
    void OnStateExit() override { onStateExit.Invoke(); }
    // The graph skips this and the three hooks below during the frame or fixed step in which the
    // state was entered.
    void OnStateUpdate() override { onStateUpdate.Invoke(); }
    void OnStateLateUpdate() override { onStateLateUpdate.Invoke(); }
    void OnStateFixedUpdate() override { onStateFixedUpdate.Invoke(); }
    void OnStateLateFixedUpdate() override { onStateLateFixedUpdate.Invoke(); }
};

}  // namespace Nimbo::FsmSystem
