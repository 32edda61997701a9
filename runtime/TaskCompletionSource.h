#pragma once
// TaskCompletionSource<T>: a task finished by hand instead of by a body, for results that arrive from a
// callback (an SDK answer, a reply posted from another thread). The task starts Scheduled; the first
// TrySet* call finishes it and later ones return false. Thread-safe.
#include <cassert>
#include <concepts>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "runtime/Task.h"

namespace runtime {

template <class T>
class TaskCompletionSource {
public:
    TaskCompletionSource()
        : state_(
              std::make_shared<State>(TaskStatus::Scheduled, CancellationToken{}, typename State::Body{})) {}

    Task<T> GetTask() const { return Task<T>(state_); }

    bool TrySetResult() requires(std::is_void_v<T>) { return state_->Finish(TaskStatus::Completed, nullptr); }
    template <class U>
    requires std::constructible_from<T, U&&>
    bool TrySetResult(U&& value) { return state_->FinishWithValue(std::forward<U>(value)); }

    bool TrySetException(std::exception_ptr error) {
        assert(error && "TaskCompletionSource: faulting with no exception");
        return state_->Finish(TaskStatus::Faulted, std::move(error));
    }

    bool TrySetCanceled() { return state_->Finish(TaskStatus::Canceled, nullptr); }

private:
    using State = detail::TaskState<T>;
    std::shared_ptr<State> state_;
};

}  // namespace runtime
