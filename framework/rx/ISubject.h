#pragma once
// ISubject<T>: an observer that is also an observable and can be disposed, so one subject can be
// subscribed to another and re-emit what it receives.
#include "framework/rx/Disposable.h"
#include "framework/rx/Observable.h"
#include "framework/rx/Observer.h"

namespace Nimbo::RxSystem {

template <class T>
class ISubject : public Observer<T>, public Observable<T>, public Disposable {};

}  // namespace Nimbo::RxSystem
