#pragma once
// UiEvent<Args...>: the event object of UI controls (a button's click, a toggle's or slider's value
// change, a scroll view's move), with two kinds of listeners:
//   persistent  bound by the scene's designer (the scene builder); they can be counted and each one
//               switched off or on again by index, but not removed at run time;
//   run-time    added and removed by game code; RemoveListener removes every occurrence of an equal
//               callback (identity rules of runtime/Callback.h); RemoveAllListeners removes the run-time
//               ones only.
// Invoke calls the persistent listeners that are on (in index order), then the run-time ones (in the
// order added), over a snapshot taken when it starts: a listener may add or remove listeners, itself or
// others, and the change applies from the next invocation on. An exception from one listener is logged
// and the others still run. Main thread only.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "runtime/Callback.h"

namespace engine {

enum class UiListenerState { Off, On };

template <class... Args>
class UiEvent {
public:
    using Listener = runtime::Callback<void(Args...)>;

    UiEvent() = default;
    // A copy has the same persistent listeners (with their states) and no run-time ones, as an event on
    // a cloned control.
    UiEvent(const UiEvent& other) : persistent_(other.persistent_) {}
    UiEvent& operator=(const UiEvent& other) {
        if (this != &other) {
            persistent_ = other.persistent_;
            runtime_.reset();
        }
        return *this;
    }

    // ---- persistent ----
    // Returns the new listener's index.
    int AddPersistentListener(Listener listener) {
        auto next =
            persistent_ ? std::make_shared<PersistentList>(*persistent_) : std::make_shared<PersistentList>();
        next->push_back({std::move(listener), UiListenerState::On});
        persistent_ = std::move(next);
        return static_cast<int>(persistent_->size()) - 1;
    }
    int GetPersistentEventCount() const { return persistent_ ? static_cast<int>(persistent_->size()) : 0; }
    // An index out of range is ignored with a warning.
    void SetPersistentListenerState(int index, UiListenerState state) {
        if (index < 0 || index >= GetPersistentEventCount()) {
            Log::Warning("UiEvent: no persistent listener at index " + std::to_string(index));
            return;
        }
        auto next = std::make_shared<PersistentList>(*persistent_);
        (*next)[static_cast<size_t>(index)].state = state;
        persistent_ = std::move(next);
    }
    UiListenerState GetPersistentListenerState(int index) const {
        if (index < 0 || index >= GetPersistentEventCount()) return UiListenerState::Off;
        return (*persistent_)[static_cast<size_t>(index)].state;
    }

    // ---- run-time ----
    void AddListener(Listener listener) {
        if (listener.IsEmpty()) return;
        auto next = runtime_ ? std::make_shared<RuntimeList>(*runtime_) : std::make_shared<RuntimeList>();
        next->push_back(std::move(listener));
        runtime_ = std::move(next);
    }
    void RemoveListener(const Listener& listener) {
        if (!runtime_) return;
        auto next = std::make_shared<RuntimeList>(*runtime_);
        std::erase(*next, listener);
        runtime_ = next->empty() ? nullptr : std::move(next);
    }
    void RemoveAllListeners() { runtime_.reset(); }
    int ListenerCount() const { return runtime_ ? static_cast<int>(runtime_->size()) : 0; }
    bool HasListener(const Listener& listener) const {
        if (!runtime_) return false;
        for (const Listener& l : *runtime_)
            if (l == listener) return true;
        return false;
    }

    void Invoke(Args... args) const {
        const std::shared_ptr<const PersistentList> persistent = persistent_;
        const std::shared_ptr<const RuntimeList> runtime = runtime_;
        if (persistent) {
            for (const PersistentEntry& e : *persistent)
                if (e.state == UiListenerState::On) Call(e.listener, args...);
        }
        if (runtime) {
            for (const Listener& l : *runtime) Call(l, args...);
        }
    }

private:
    struct PersistentEntry {
        Listener listener;
        UiListenerState state;
    };
    using PersistentList = std::vector<PersistentEntry>;
    using RuntimeList = std::vector<Listener>;

    static void Call(const Listener& listener, Args&... args) {
        if (listener.IsEmpty()) return;
        try {
            listener(args...);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }

    // Copy-on-write: Invoke's snapshot is the list that was current when it started.
    std::shared_ptr<const PersistentList> persistent_;
    std::shared_ptr<const RuntimeList> runtime_;
};

}  // namespace engine
