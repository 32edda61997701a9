/*
 * Takes the callback out under the mutex and calls it unlocked, so it can call Dispose again
 * without deadlock.
 */
#include "framework/rx/DisposableAction.h"

#include <utility>

namespace Nimbo::RxSystem {

DisposableAction::DisposableAction(Action action) : action_(std::move(action)) {}

void DisposableAction::Dispose() {
    Action action;
    {
        std::lock_guard hold(mutex_);
        action = std::exchange(action_, Action());
    }
    if (action) action();
}

}  // namespace Nimbo::RxSystem
