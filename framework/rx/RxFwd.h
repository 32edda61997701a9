#pragma once
// Forward declarations of the reactive toolkit, with the default template arguments in one place.
//
// The value-less and value-carrying forms share one template name: `Subject<>` delivers without a payload
// and `Subject<T>` with one; likewise `Observer<>`, `Observable<>`, `ISubject<>`, `ObserverAction<>`, and the
// wait tokens `WaitToken<>`, `WaitToken<T>` and `WaitToken<T1, T2>`.
#include <memory>

#include "runtime/Callback.h"

namespace Nimbo::RxSystem {

template <class T = void>
class Observer;
template <class T = void>
class Observable;
template <class T = void>
class ISubject;
template <class T = void>
class Subject;
template <class T = void>
class ObserverAction;

class Disposable;
// Subscription handles and other disposables are shared objects compared by identity.
using DisposablePtr = std::shared_ptr<Disposable>;

// A callback without arguments (posted, delayed and emitted actions).
using Action = runtime::Callback<void()>;

namespace detail {
template <class T>
struct ActionForImpl {
    using Type = runtime::Callback<void(const T&)>;
};
template <>
struct ActionForImpl<void> {
    using Type = runtime::Callback<void()>;
};
}  // namespace detail

// The callback that receives the emissions of an Observable<T>: no argument for T = void.
template <class T>
using ActionFor = typename detail::ActionForImpl<T>::Type;

}  // namespace Nimbo::RxSystem

// Wait tokens live in the global namespace.
template <class... Ts>
class WaitToken;
template <class TWaitToken = void>
class WaitTokenBase;
