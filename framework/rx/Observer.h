#pragma once
// Observer<T>: receives the emissions of an observable, one call per emission. Observer<> receives
// emissions without a payload. Observers are held by std::shared_ptr and compared by identity: wrapping
// the same callback in two observers gives two distinct observers.
#include "framework/rx/RxFwd.h"

namespace Nimbo::RxSystem {

template <class T>
class Observer {
public:
    virtual ~Observer() = default;
    virtual void Emit(const T& value) = 0;
};

template <>
class Observer<void> {
public:
    virtual ~Observer() = default;
    virtual void Emit() = 0;
};

}  // namespace Nimbo::RxSystem
