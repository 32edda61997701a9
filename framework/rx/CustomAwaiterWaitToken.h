#pragma once
// CustomAwaiterWaitToken::GetAwaiter: the task to wait on for a token from code that is not a routine (a
// worker thread, a task continuation). The task completes with the token as soon as the token finishes,
// whatever the outcome, and never faults: read the token's state for it. A continuation runs on the thread
// that finished the token.
#include <memory>

#include "framework/rx/WaitToken.h"
#include "runtime/Task.h"

class CustomAwaiterWaitToken final {
public:
    CustomAwaiterWaitToken() = delete;

    static runtime::Task<std::shared_ptr<WaitTokenBase<>>> GetAwaiter(WaitTokenBase<>& token) {
        return token.WaitTaskBase();
    }
    template <class... Ts>
    static runtime::Task<std::shared_ptr<WaitToken<Ts...>>> GetAwaiter(WaitToken<Ts...>& token) {
        return token.WaitTask();
    }
};
