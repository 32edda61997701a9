#pragma once
// DisposableAction: a disposable that runs a callback on its first Dispose and never again (the callback is
// released then). Thread-safe: of two concurrent Dispose calls exactly one runs the callback, on its own
// thread; an exception from the callback propagates to that caller.
#include <mutex>

#include "framework/rx/Disposable.h"

namespace Nimbo::RxSystem {

class DisposableAction final : public Disposable {
public:
    explicit DisposableAction(Action action);
    void Dispose() override;

private:
    std::mutex mutex_;
    Action action_;
};

}  // namespace Nimbo::RxSystem
