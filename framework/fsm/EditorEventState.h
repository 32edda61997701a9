/*
 * Maps the hooks of a state to events that take both persistent and run-time listeners. A hook
 * override invokes the event of the same name, and the listeners run inside that call. The
 * register methods fill the run-time lists, while persistent listeners are added on the public
 * event fields themselves.
 */
#pragma once
// EditorEventState: a state whose nine hooks raise editor-bindable events (see EditorEvent). The register
// operations add a run-time listener and return the state, so that calls chain.
#include <memory>

#include "framework/fsm/EditorEvent.h"
#include "framework/fsm/State.h"

namespace Nimbo::FsmSystem {

class EditorEventState : public State {
public:
    using Listener = EditorEvent::Listener;
    using Self = EditorEventState;

    EditorEventState() = default;
    // The memberwise copy relies on EditorEvent's own copy constructor, which leaves run-time
    // listeners behind. An event field of another type would be copied by its own rules.
    EditorEventState(const EditorEventState& other) = default;

    // "Common"
    EditorEvent onStateAwake;
    // EditorEvent cannot be assigned, so these fields make the state copyable by construction but
    // not by assignment.
    EditorEvent onStateEnter;
    EditorEvent onStateExit;
    // "Updates"
    EditorEvent onStateUpdate;
    EditorEvent onStateLateUpdate;
    EditorEvent onStateFixedUpdate;
    EditorEvent onStateLateFixedUpdate;
    // "Graph"
    EditorEvent onGraphPause;
    EditorEvent onGraphResume;

    // Registering the same listener twice adds it twice. To take one out, call RemoveListener on
    // the event field, as the state has no unregister method.
    Self& RegisterOnStateAwake(Listener l) { return AddListenerTo(*this, onStateAwake, std::move(l)); }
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
    Self& RegisterOnGraphPause(Listener l) { return AddListenerTo(*this, onGraphPause, std::move(l)); }
    Self& RegisterOnGraphResume(Listener l) { return AddListenerTo(*this, onGraphResume, std::move(l)); }

    // Persistent listeners go into the copy and run-time ones do not. A derived class must
    // override this, or its copy would be a plain EditorEventState.
    std::shared_ptr<State> ClonePersisted() const override { return std::make_shared<Self>(*this); }

protected:
    // Invoke logs listener exceptions, so they do not travel up into the code that called the
    // hook. A derived class that overrides a hook must call this version to keep the event raised.
    void OnStateAwake() override { onStateAwake.Invoke(); }
    void OnStateEnter() override { onStateEnter.Invoke(); }
    void OnStateExit() override { onStateExit.Invoke(); }
    void OnStateUpdate() override { onStateUpdate.Invoke(); }
    void OnStateLateUpdate() override { onStateLateUpdate.Invoke(); }
    void OnStateFixedUpdate() override { onStateFixedUpdate.Invoke(); }
    void OnStateLateFixedUpdate() override { onStateLateFixedUpdate.Invoke(); }
    void OnGraphPause() override { onGraphPause.Invoke(); }
    void OnGraphResume() override { onGraphResume.Invoke(); }
};

}  // namespace Nimbo::FsmSystem
