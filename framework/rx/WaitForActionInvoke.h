#pragma once
// WaitForActionInvoke: a routine wait that ends once the caller's callback variable has been invoked after
// the wait was made. The constructor appends a callback of its own to the variable; it is never removed
// (it stays harmless after the wait object is gone). Main thread.
#include <atomic>
#include <memory>

#include "engine/Waits.h"
#include "runtime/MulticastCallback.h"

namespace Nimbo::RxSystem {

class WaitForActionInvoke final : public engine::CustomWait {
public:
    explicit WaitForActionInvoke(runtime::MulticastCallback<void()>& callbackVariable);

    bool KeepWaiting() override { return !invoked_->load(std::memory_order_acquire); }

private:
    // Shared with the appended callback, which may outlive this object.
    std::shared_ptr<std::atomic<bool>> invoked_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace Nimbo::RxSystem
