/*
 * Forwards the enter and exit hooks of a state to two listener events. Listeners are added through
 * the Register methods, and the graph later reaches them by calling the hooks.
 */
#pragma once
// EditorEventStateLite: an editor-event state with enter and exit events only (see EditorEventState).
#include <memory>

#include "framework/fsm/EditorEvent.h"
#include "framework/fsm/State.h"

namespace Nimbo::FsmSystem {

class EditorEventStateLite : public State {
public:
    using Listener = EditorEvent::Listener;
    using Self = EditorEventStateLite;

    EditorEvent onStateEnter;
    EditorEvent onStateExit;

    Self& RegisterOnStateEnter(Listener l) { return AddListenerTo(*this, onStateEnter, std::move(l)); }
    Self& RegisterOnStateExit(Listener l) { return AddListenerTo(*this, onStateExit, std::move(l)); }

    // Copy-constructs the concrete type, so a copied graph gets an EditorEventStateLite of its
    // own.
    std::shared_ptr<State> ClonePersisted() const override { return std::make_shared<Self>(*this); }

protected:
    void OnStateEnter() override { onStateEnter.Invoke(); }
    void OnStateExit() override { onStateExit.Invoke(); }
};

}  // namespace Nimbo::FsmSystem
