#pragma once
// Task<T>: the handle of one piece of work that finishes once, as completed (with a T), canceled or
// faulted (with the exception it threw). Task<> (T = void) carries no value. Handles are cheap to copy and
// share one state; every member is thread-safe.
//
// States: Created (made with a body, not started) -> Scheduled (started: queued on a pool, or waiting for
// its antecedent or its completion source) -> Running -> Completed | Canceled | Faulted (final).
// - Run(body) makes and starts a task on ThreadPool::Shared(); Start() starts a Created task once.
// - Cancellation is cooperative: a task whose token is canceled before its body starts ends Canceled
//   without running it; a body that throws OperationCanceledException while its token is canceled ends
//   Canceled; any other exception (also OperationCanceledException with the token not canceled) ends Faulted.
// - The body and its captures are destroyed before the final state is published.
// - ContinueWith(f) returns a task for f(antecedent), run once the antecedent is final, whatever the
//   outcome: on the thread that finished the antecedent, or at once on the calling thread when it is
//   already final. f's exception faults the returned task (it is never lost).
// - Result() waits, then returns the value, rethrows the fault's exception, or throws
//   OperationCanceledException for a canceled task. Wait()/WaitFor() only wait and never throw.
#include <cassert>
#include <chrono>
#include <concepts>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/CancellationToken.h"
#include "runtime/ThreadPool.h"

namespace runtime {

enum class TaskStatus : std::uint8_t { Created, Scheduled, Running, Completed, Canceled, Faulted };

constexpr bool IsFinal(TaskStatus status) noexcept {
    return status == TaskStatus::Completed || status == TaskStatus::Canceled || status == TaskStatus::Faulted;
}

template <class T = void>
class Task;
template <class T = void>
class TaskCompletionSource;

namespace detail {

// The part of a task's state that does not depend on its value type.
class TaskCore {
public:
    TaskCore(TaskStatus status, CancellationToken token) : status_(status), token_(std::move(token)) {}
    TaskCore(const TaskCore&) = delete;
    TaskCore& operator=(const TaskCore&) = delete;
    ~TaskCore() = default;

    TaskStatus Status() const;
    std::exception_ptr Error() const;
    const CancellationToken& Token() const noexcept { return token_; }

    void Wait() const;
    bool WaitFor(std::chrono::milliseconds timeout) const;

    // Created -> Scheduled; false in any other state.
    bool TryMarkScheduled();
    // Scheduled -> Running; false in any other state.
    bool TryMarkRunning();

    // Runs `continuation` once this task is final: now on the calling thread if it already is, else on the
    // thread that finishes it. `continuation` must not throw.
    void AddContinuation(std::function<void()> continuation);

protected:
    // Makes the task final unless it already is; `store` runs under the lock first (it stores the value).
    // Wakes the waiters, then runs the continuations outside the lock. False when already final.
    template <class Store>
    bool TryFinish(TaskStatus status, std::exception_ptr error, Store&& store) {
        std::vector<std::function<void()>> continuations;
        {
            std::lock_guard hold(mutex_);
            if (IsFinal(status_)) return false;
            store();
            status_ = status;
            error_ = std::move(error);
            continuations.swap(continuations_);
        }
        finished_.notify_all();
        for (auto& continuation : continuations) continuation();
        return true;
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable finished_;
    TaskStatus status_;
    std::exception_ptr error_;
    std::vector<std::function<void()>> continuations_;
    const CancellationToken token_;
};

template <class T>
class TaskState final : public TaskCore {
public:
    using Body = std::function<T()>;
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, std::optional<T>>;

    TaskState(TaskStatus status, CancellationToken token, Body body)
        : TaskCore(status, std::move(token)), body_(std::move(body)) {}

    // Runs the body on the calling thread and finishes the task. Never throws.
    void Execute() {
        if (Token().IsCancellationRequested()) {
            body_ = nullptr;
            Finish(TaskStatus::Canceled, nullptr);
            return;
        }
        if (!TryMarkRunning()) return;
        Body body = std::move(body_);
        body_ = nullptr;
        try {
            if constexpr (std::is_void_v<T>) {
                body();
                body = nullptr;
                Finish(TaskStatus::Completed, nullptr);
            } else {
                T value = body();
                body = nullptr;
                TryFinish(TaskStatus::Completed, nullptr, [&] { value_.emplace(std::move(value)); });
            }
        } catch (const OperationCanceledException&) {
            body = nullptr;
            if (Token().IsCancellationRequested()) {
                Finish(TaskStatus::Canceled, nullptr);
            } else {
                Finish(TaskStatus::Faulted, std::current_exception());
            }
        } catch (...) {
            body = nullptr;
            Finish(TaskStatus::Faulted, std::current_exception());
        }
    }

    bool Finish(TaskStatus status, std::exception_ptr error) {
        return TryFinish(status, std::move(error), [] {});
    }

    template <class U>
    bool FinishWithValue(U&& value) {
        return TryFinish(TaskStatus::Completed, nullptr, [&] { value_.emplace(std::forward<U>(value)); });
    }

    // Valid once the task is Completed; written once under the lock before that state is published.
    const Value& StoredValue() const noexcept { return value_; }

private:
    Body body_;
    Value value_;
};

}  // namespace detail

template <class T>
class Task {
public:
    using Body = std::function<T()>;

    // An invalid handle; only IsValid() and comparison may be used.
    Task() noexcept = default;

    // A Created task; Start() runs it.
    explicit Task(Body body, CancellationToken token = {})
        : state_(std::make_shared<State>(TaskStatus::Created, std::move(token), std::move(body))) {}

    static Task Run(Body body, CancellationToken token = {}) {
        return Run(ThreadPool::Shared(), std::move(body), std::move(token));
    }
    static Task Run(ThreadPool& pool, Body body, CancellationToken token = {}) {
        Task task(std::move(body), std::move(token));
        task.Start(pool);
        return task;
    }

    // Queues a Created task on the pool. Starting a task twice, or one not made with a body, is misuse.
    void Start() { Start(ThreadPool::Shared()); }
    void Start(ThreadPool& pool) {
        assert(state_ && "Task: starting an invalid task");
        const bool scheduled = state_->TryMarkScheduled();
        assert(scheduled && "Task: Start() on a task that was already started");
        if (!scheduled) return;
        pool.Post([state = state_] { state->Execute(); });
    }

    bool IsValid() const noexcept { return state_ != nullptr; }
    TaskStatus Status() const { return Core().Status(); }
    // True in any final state (completed, canceled or faulted).
    bool IsCompleted() const { return IsFinal(Status()); }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Completed; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    // The exception of a faulted task, else nullptr.
    std::exception_ptr Exception() const { return Core().Error(); }

    void Wait() const { Core().Wait(); }
    // True when the task became final within `timeout`.
    bool WaitFor(std::chrono::milliseconds timeout) const { return Core().WaitFor(timeout); }

    T Result() const {
        Wait();
        switch (Status()) {
            case TaskStatus::Faulted:
                std::rethrow_exception(Exception());
            case TaskStatus::Canceled:
                throw OperationCanceledException("A task was canceled.");
            default:
                break;
        }
        if constexpr (!std::is_void_v<T>) return *state_->StoredValue();
    }

    template <std::invocable<const Task&> F>
    auto ContinueWith(F&& continuation) const -> Task<std::invoke_result_t<std::decay_t<F>&, const Task&>> {
        using R = std::invoke_result_t<std::decay_t<F>&, const Task&>;
        assert(state_ && "Task: ContinueWith on an invalid task");
        // The continuation holds its antecedent weakly: the antecedent's list holds the continuation, and
        // whoever finishes the antecedent keeps it alive while the continuation runs.
        std::weak_ptr<State> weak = state_;
        auto next = std::make_shared<detail::TaskState<R>>(
            TaskStatus::Scheduled, CancellationToken{},
            [fn = std::decay_t<F>(std::forward<F>(continuation)), weak]() mutable -> R {
                const Task antecedent(weak.lock());
                return fn(antecedent);
            });
        state_->AddContinuation([next] { next->Execute(); });
        return Task<R>(std::move(next));
    }

    friend bool operator==(const Task&, const Task&) noexcept = default;

private:
    using State = detail::TaskState<T>;
    template <class>
    friend class Task;
    template <class>
    friend class TaskCompletionSource;

    explicit Task(std::shared_ptr<State> state) noexcept : state_(std::move(state)) {}

    const detail::TaskCore& Core() const {
        assert(state_ && "Task: using an invalid task");
        return *state_;
    }

    std::shared_ptr<State> state_;
};

}  // namespace runtime
