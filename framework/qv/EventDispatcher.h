#pragma once
// Qv::EventDispatcher: the process-wide integer event bus (a Qv::Singleton, created by the first
// Instance() and kept for the rest of the run).
//
//   auto& bus = Qv::EventDispatcher::Instance();
//   bus.AddListener(Qv::EventCodes::OnSpawnBall, Qv::EventDispatcher::Callback(this, &MissionUI::OnSpawn));
//   bus.Dispatch(Qv::EventCodes::OnSpawnBall, level);            // OnSpawn(const std::any& p) reads
//                                                                // std::any_cast<int>(p)
//   bus.RemoveListener(Qv::EventCodes::OnSpawnBall, Qv::EventDispatcher::Callback(this,
//   &MissionUI::OnSpawn));
//
// Dispatch calls every callback registered under the code at once, on the caller's thread, before it
// returns; a throwing callback is logged and the others still run. Registration, identity and
// re-entrancy rules: framework/qv/EventObserver.h. No lock: main thread only.
//
// The typed table (AddListener<T> with T derived from Qv::IEventParams) has no dispatch operation on the
// bus; it is reached through ParamsEventObserver().
#include <any>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>

#include "framework/common/TypeName.h"
#include "framework/qv/IntEventObserver.h"
#include "framework/qv/Singleton.h"
#include "runtime/Callback.h"

namespace Qv {

class EventDispatcher final : public Singleton<EventDispatcher> {
public:
    using Callback = runtime::Callback<void(const std::any&)>;
    using SimpleCallback = runtime::Callback<void()>;

    void Dispatch(int key, const std::any& value = {});
    void AddListener(int key, Callback callback);
    void AddListener(int key, const SimpleCallback& callback);
    void RemoveListener(int key, const Callback& callback);
    void RemoveListener(int key, const SimpleCallback& callback);

    // Typed listeners, keyed by T; a parameter of another type reaching the callback is an error
    // (logged by the dispatch).
    template <class T>
    void AddListener(runtime::Callback<void(T&)> callback) {
        Typed<T>().AddByHashCode(
            typeid(T), callback.Identity(),
            ParamsHandler::WithIdentity(callback.Identity(), [callback](IEventParams& p) {
                T* typed = dynamic_cast<T*>(&p);
                if (typed == nullptr) throw std::invalid_argument(WrongType<T>(p));
                callback(*typed);
            }));
    }
    template <class T>
    void AddListener(const SimpleCallback& callback) {
        Typed<T>().AddListener(typeid(T), callback);
    }
    template <class T>
    void RemoveListener(const runtime::Callback<void(T&)>& callback) {
        Typed<T>().RemoveByHashCode(typeid(T), callback.Identity());
    }
    template <class T>
    void RemoveListener(const SimpleCallback& callback) {
        Typed<T>().RemoveByHashCode(typeid(T), callback.Identity());
    }

    Observer::IntEventObserver& IntEventObserver();
    Observer::ParamsEventObserver& ParamsEventObserver();

protected:
    void OnDispose() override;

private:
    friend class Singleton<EventDispatcher>;
    EventDispatcher() = default;

    using ParamsHandler = Observer::ParamsEventObserver::Handler;
    template <class T>
    Observer::ParamsEventObserver& Typed() {
        static_assert(std::is_base_of_v<IEventParams, T>,
                      "typed event parameters derive from Qv::IEventParams");
        Observer::ParamsEventObserver& table = ParamsEventObserver();
        table.SetLogPrefix(Nimbo::FullTypeName<T>());
        return table;
    }
    template <class T>
    static std::string WrongType(IEventParams& p) {
        return "EventDispatcher: a " + Nimbo::detail::FullTypeName(typeid(p)) + " reached a listener of " +
               Nimbo::FullTypeName<T>();
    }
    Observer::IntEventObserver& Int(int key);

    std::unique_ptr<Observer::IntEventObserver> intEventObserver_;
    std::unique_ptr<Observer::ParamsEventObserver> paramsEventObserver_;
};

}  // namespace Qv
