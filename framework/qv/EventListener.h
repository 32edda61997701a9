#pragma once
// Listener components: register one callback on Qv::EventDispatcher while their object lives or while
// they are enabled. SetListener(key, callback) stores a listener that registers (true) or unregisters
// (false) `callback` under `key`, and registers it at once. A second SetListener replaces the stored
// listener without unregistering the first callback. With no listener set, the hooks do nothing.
//
// - Qv::EvenDisableListener (spelled so): registers each time it is enabled, unregisters each time it is
//   disabled (also before its destruction).
// - Qv::EventDestroyListener: registers when created, unregisters when destroyed.
// A clone does not copy the listener (it would register the original's callback). Main thread only.
#include <any>
#include <functional>

#include "engine/Component.h"
#include "runtime/Callback.h"

namespace Qv {
namespace Observer {

class EventListenerBase : public engine::Component {
public:
    void SetListener(int key, runtime::Callback<void()> callback);
    void SetListener(int key, runtime::Callback<void(const std::any&)> callback);
    bool HasListener() const { return static_cast<bool>(listener_); }

protected:
    EventListenerBase() = default;
    // The listener is not copied to clones.
    EventListenerBase(const EventListenerBase& other) : engine::Component(other) {}
    void Notify(bool add) const {
        if (listener_) listener_(add);
    }

private:
    template <class Callback>
    void Bind(int key, Callback callback);

    std::function<void(bool)> listener_;
};

}  // namespace Observer

class EvenDisableListener final : public Observer::EventListenerBase {
protected:
    void OnEnable() override { Notify(true); }
    void OnDisable() override { Notify(false); }
};

class EventDestroyListener final : public Observer::EventListenerBase {
protected:
    void OnCreate() override { Notify(true); }
    void OnDestroy() override { Notify(false); }
};

}  // namespace Qv
