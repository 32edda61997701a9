#pragma once
// Observable<T>: a source of emissions that observers register with. Observable<> emits without a payload.
#include <memory>

#include "framework/rx/Disposable.h"
#include "framework/rx/Observer.h"
#include "framework/rx/RxFwd.h"

namespace Nimbo::RxSystem {

template <class T>
class Observable {
public:
    using ValueType = T;

    virtual ~Observable() = default;
    // Registers `observer`. The returned handle's Dispose ends the registration; null when refused.
    [[nodiscard]] virtual DisposablePtr Subscribe(std::shared_ptr<Observer<T>> observer) = 0;
};

}  // namespace Nimbo::RxSystem
