#pragma once
// SubscribeExtension: subscribe to any Observable<T> (or Observable<>) with a plain callback. Every helper
// registers a new ObserverAction, so passing the same callback twice makes two subscriptions. Each takes the
// observable by reference or as a std::shared_ptr.
//
// - Subscribe: `onEmit` at every emission; the handle the observable returned.
// - SubscribeOnce: `onEmit` at the first emission only (the handle is disposed first, so a subscription or
//   emission made from inside `onEmit` waits for the next emission).
// - SubscribeUntilDestroy: as Subscribe while `object` lives. Null and the error "Cannot subscribe with
//   object null!" when the object is null or destroyed (nothing subscribed). The handle is registered with
//   NimboRx::DisposeWhenObjectDestroyed, so it ends at the first scene load after the object's
//   destruction; an emission that finds the object destroyed before that ends it at once, without calling
//   `onEmit`.
// - SubscribeOnceUntilDestroy: the first emission only, if the object still lives then.
// - WaitEmit: a token that gets its result (the value) at the next emission after the call; it never
//   finishes when the observable refuses the subscription or never emits.
// - WaitEmitUntilDestroy: as WaitEmit, but the token is canceled instead when `object` is null or
//   destroyed at that emission (the object is not looked at before).
// A refused subscription (a disposed subject) gives no handle and registers nothing. The handlers run where
// the observable delivers: the main thread for the game's subjects. `onEmit`'s exceptions are the
// observable's to log. The until-destroy helpers test engine handles, so call them on the main thread.
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/Assert.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "framework/rx/NimboRx.h"
#include "framework/rx/Observable.h"
#include "framework/rx/ObserverAction.h"
#include "framework/rx/WaitToken.h"
#include "framework/rx/detail/HandleSlot.h"

namespace Nimbo::RxSystem {

namespace detail {
template <class T>
struct TokenForImpl {
    using Type = ::WaitToken<T>;
};
template <>
struct TokenForImpl<void> {
    using Type = ::WaitToken<>;
};
}  // namespace detail

// The token of WaitEmit over an Observable<T>: WaitToken<> for T = void.
template <class T>
using TokenFor = typename detail::TokenForImpl<T>::Type;

class SubscribeExtension final {
public:
    SubscribeExtension() = delete;

    template <class T>
    [[nodiscard]] static DisposablePtr Subscribe(Observable<T>& observable,
                                                 std::type_identity_t<ActionFor<T>> onEmit) {
        return observable.Subscribe(MakeObserver<T>(std::move(onEmit)));
    }

    template <class T>
    [[nodiscard]] static DisposablePtr SubscribeOnce(Observable<T>& observable,
                                                     std::type_identity_t<ActionFor<T>> onEmit) {
        auto slot = std::make_shared<detail::HandleSlot>();
        auto handle = observable.Subscribe(MakeObserver<T>([slot, onEmit](const auto&... value) {
            if (!slot->TryFire()) return;
            slot->Dispose();
            onEmit(value...);
        }));
        slot->Store(handle);
        return handle;
    }

    template <class T>
    [[nodiscard]] static DisposablePtr SubscribeUntilDestroy(Observable<T>& observable,
                                                             std::type_identity_t<ActionFor<T>> onEmit,
                                                             engine::Ref<engine::Object> object) {
        return UntilDestroy<T>(observable, std::move(onEmit), object, false);
    }

    template <class T>
    [[nodiscard]] static DisposablePtr SubscribeOnceUntilDestroy(Observable<T>& observable,
                                                                 std::type_identity_t<ActionFor<T>> onEmit,
                                                                 engine::Ref<engine::Object> object) {
        return UntilDestroy<T>(observable, std::move(onEmit), object, true);
    }

    template <class T>
    static std::shared_ptr<TokenFor<T>> WaitEmit(Observable<T>& observable) {
        return WaitFor<T>(observable, std::nullopt);
    }

    template <class T>
    static std::shared_ptr<TokenFor<T>> WaitEmitUntilDestroy(Observable<T>& observable,
                                                             engine::Ref<engine::Object> object) {
        return WaitFor<T>(observable, object);
    }

    // The same helpers over a shared observable (a subject as it is usually held). A null observable is
    // misuse: no handle, or a token that never finishes.
    template <class S>
    [[nodiscard]] static DisposablePtr Subscribe(const std::shared_ptr<S>& observable,
                                                 ActionFor<typename S::ValueType> onEmit) {
        return IsSet(observable) ? Subscribe(AsObservable(observable), std::move(onEmit)) : nullptr;
    }
    template <class S>
    [[nodiscard]] static DisposablePtr SubscribeOnce(const std::shared_ptr<S>& observable,
                                                     ActionFor<typename S::ValueType> onEmit) {
        return IsSet(observable) ? SubscribeOnce(AsObservable(observable), std::move(onEmit)) : nullptr;
    }
    template <class S>
    [[nodiscard]] static DisposablePtr SubscribeUntilDestroy(const std::shared_ptr<S>& observable,
                                                             ActionFor<typename S::ValueType> onEmit,
                                                             engine::Ref<engine::Object> object) {
        return IsSet(observable) ? SubscribeUntilDestroy(AsObservable(observable), std::move(onEmit), object)
                                 : nullptr;
    }
    template <class S>
    [[nodiscard]] static DisposablePtr SubscribeOnceUntilDestroy(const std::shared_ptr<S>& observable,
                                                                 ActionFor<typename S::ValueType> onEmit,
                                                                 engine::Ref<engine::Object> object) {
        return IsSet(observable)
                   ? SubscribeOnceUntilDestroy(AsObservable(observable), std::move(onEmit), object)
                   : nullptr;
    }
    template <class S>
    static std::shared_ptr<TokenFor<typename S::ValueType>> WaitEmit(const std::shared_ptr<S>& observable) {
        if (!IsSet(observable)) return std::make_shared<TokenFor<typename S::ValueType>>();
        return WaitEmit(AsObservable(observable));
    }
    template <class S>
    static std::shared_ptr<TokenFor<typename S::ValueType>> WaitEmitUntilDestroy(
        const std::shared_ptr<S>& observable, engine::Ref<engine::Object> object) {
        if (!IsSet(observable)) return std::make_shared<TokenFor<typename S::ValueType>>();
        return WaitEmitUntilDestroy(AsObservable(observable), object);
    }

private:
    template <class S>
    static bool IsSet(const std::shared_ptr<S>& observable) {
        return ENGINE_CHECK(observable != nullptr, "subscribing to a null observable");
    }
    template <class S>
    static Observable<typename S::ValueType>& AsObservable(const std::shared_ptr<S>& observable) {
        return *observable;
    }

    template <class T, class F>
    static std::shared_ptr<Observer<T>> MakeObserver(F&& handler) {
        return std::make_shared<ObserverAction<T>>(ActionFor<T>(std::forward<F>(handler)));
    }

    template <class T>
    static DisposablePtr UntilDestroy(Observable<T>& observable, ActionFor<T> onEmit,
                                      engine::Ref<engine::Object> object, bool once) {
        if (!object.IsAlive()) {
            engine::Log::Error("Cannot subscribe with object null!");
            return nullptr;
        }
        auto slot = std::make_shared<detail::HandleSlot>();
        auto handle =
            observable.Subscribe(MakeObserver<T>([slot, onEmit, object, once](const auto&... value) {
                if (!object.IsAlive()) {
                    NimboRx::CancelDisposeWhenObjectDestroyed(slot->Dispose());
                    return;
                }
                if (once) {
                    if (!slot->TryFire()) return;
                    slot->Dispose();
                }
                onEmit(value...);
            }));
        if (!handle) return nullptr;
        slot->Store(handle);
        NimboRx::DisposeWhenObjectDestroyed(handle, object);
        return handle;
    }

    template <class T>
    static std::shared_ptr<TokenFor<T>> WaitFor(Observable<T>& observable,
                                                std::optional<engine::Ref<engine::Object>> object) {
        auto token = std::make_shared<TokenFor<T>>();
        auto slot = std::make_shared<detail::HandleSlot>();
        slot->Store(observable.Subscribe(MakeObserver<T>([slot, token, object](const auto&... value) {
            if (!slot->TryFire()) return;
            slot->Dispose();
            if (object && !object->IsAlive()) {
                token->Cancel();
            } else {
                token->SetResult(value...);
            }
        })));
        return token;
    }
};

}  // namespace Nimbo::RxSystem
