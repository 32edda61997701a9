#pragma once
// HandleSlot: the subscription handle of one subscribe-helper closure, and its "fired" flag.
//
// The handle is stored after the observable's Subscribe returns. A handler may need to dispose it before
// that (only with an observable that delivers on another thread, as it emits): the disposal is then
// carried out when the handle arrives. Thread-safe.
#include <atomic>
#include <mutex>
#include <utility>

#include "framework/rx/Disposable.h"

namespace Nimbo::RxSystem::detail {

class HandleSlot {
public:
    void Store(DisposablePtr handle) {
        {
            std::lock_guard hold(mutex_);
            if (!disposeRequested_) {
                handle_ = std::move(handle);
                return;
            }
        }
        if (handle) handle->Dispose();
    }

    // Disposes the handle now, or as soon as it is stored. Returns the handle (null when not stored yet).
    DisposablePtr Dispose() {
        DisposablePtr handle;
        {
            std::lock_guard hold(mutex_);
            disposeRequested_ = true;
            handle = std::move(handle_);
        }
        if (handle) handle->Dispose();
        return handle;
    }

    // True for the first caller only: a once-handler runs its callback at most once.
    bool TryFire() { return !fired_.exchange(true, std::memory_order_acq_rel); }

private:
    std::mutex mutex_;
    DisposablePtr handle_;
    bool disposeRequested_ = false;
    std::atomic<bool> fired_{false};
};

}  // namespace Nimbo::RxSystem::detail
