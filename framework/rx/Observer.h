#pragma once
// Observer<T>: receives the emissions of an observable, one call per emission. Observer<> receives
// emissions without a payload. Observers are held by std::shared_ptr and compared by identity: wrapping
// the same callback in two observers gives two distinct observers.
//
// DirectAction(): an observer whose Emit does nothing but call one non-empty callback (ObserverAction)
// names it here, fixed for the observer's life, so a subject may call it without the virtual Emit in
// between; null for every other observer.
#include "framework/rx/RxFwd.h"

namespace Nimbo::RxSystem {

template <class T>
class Observer {
public:
    virtual ~Observer() = default;
    virtual void Emit(const T& value) = 0;
    const ActionFor<T>* DirectAction() const { return directAction_; }

protected:
    Observer() = default;
    // A copy names no callback of its own until its class says so.
    Observer(const Observer&) {}
    Observer& operator=(const Observer&) { return *this; }

    const ActionFor<T>* directAction_ = nullptr;
};

template <>
class Observer<void> {
public:
    virtual ~Observer() = default;
    virtual void Emit() = 0;
    const ActionFor<void>* DirectAction() const { return directAction_; }

protected:
    Observer() = default;
    Observer(const Observer&) {}
    Observer& operator=(const Observer&) { return *this; }

    const ActionFor<void>* directAction_ = nullptr;
};

}  // namespace Nimbo::RxSystem
