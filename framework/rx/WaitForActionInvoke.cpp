/*
 * Appends a callback that sets a shared flag, which KeepWaiting polls to end the wait.
 */
#include "framework/rx/WaitForActionInvoke.h"

namespace Nimbo::RxSystem {

WaitForActionInvoke::WaitForActionInvoke(runtime::MulticastCallback<void()>& callbackVariable) {
    callbackVariable += [invoked = invoked_] { invoked->store(true, std::memory_order_release); };
}

}  // namespace Nimbo::RxSystem
