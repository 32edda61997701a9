#pragma once
// EditorEvent: a parameterless event with two listener lists, the persistent ones (bindings a designer
// makes in an editor; persisted with their owner) and the run-time ones (added in code; not persisted).
// Invoke calls the persistent listeners, then the run-time ones, each in the order added, over a snapshot
// taken when the call starts; an exception from one listener is logged and the next still runs.
// A copy carries the persistent listeners only, as a save and a load would. Main thread only.
#include <exception>
#include <utility>

#include "engine/Log.h"
#include "runtime/MulticastCallback.h"

namespace Nimbo::FsmSystem {

class EditorEvent {
public:
    using Listener = runtime::Callback<void()>;

    EditorEvent() = default;
    EditorEvent(const EditorEvent& other) : persistent_(other.persistent_) {}
    EditorEvent& operator=(const EditorEvent&) = delete;

    void AddPersistentListener(Listener listener) { persistent_ += std::move(listener); }
    void RemovePersistentListener(const Listener& listener) { persistent_ -= listener; }
    size_t PersistentListenerCount() const { return persistent_.Count(); }

    void AddListener(Listener listener) { runtime_ += std::move(listener); }
    void RemoveListener(const Listener& listener) { runtime_ -= listener; }
    void RemoveAllListeners() { runtime_.Clear(); }

    void Invoke() const {
        const auto log = [](std::exception_ptr error) { engine::Log::Exception(error); };
        persistent_.InvokeEach(log);
        runtime_.InvokeEach(log);
    }

private:
    runtime::MulticastCallback<void()> persistent_;
    runtime::MulticastCallback<void()> runtime_;
};

// Adds a run-time listener to `event` and returns `state`: the register operations of the editor-event
// states, which chain.
template <class StateT>
StateT& AddListenerTo(StateT& state, EditorEvent& event, EditorEvent::Listener listener) {
    event.AddListener(std::move(listener));
    return state;
}

}  // namespace Nimbo::FsmSystem
