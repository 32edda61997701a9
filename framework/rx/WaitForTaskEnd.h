#pragma once
// WaitForTaskEnd: a routine wait over a background task: keeps waiting while the task runs. When it ends
// canceled the error "Task Canceled" is logged; when it ends faulted its exception is kept in Exception().
// Main thread (the task itself runs anywhere).
#include <any>
#include <exception>
#include <functional>
#include <utility>

#include "engine/Waits.h"
#include "runtime/Task.h"

class WaitForTaskEnd final : public engine::CustomWait {
public:
    // Runs `action` on a pool thread, started now.
    explicit WaitForTaskEnd(std::function<void()> action);
    // Wraps `task`, starting it when `startTask` (it must then not have been started).
    template <class T>
    WaitForTaskEnd(runtime::Task<T> task, bool startTask)
        : task_(task),
          status_([task] { return task.Status(); }),
          error_([task] { return task.Exception(); }) {
        if (startTask) task.Start();
    }

    bool KeepWaiting() override;

    // The wrapped task, as the type it was given with.
    template <class T = void>
    runtime::Task<T> Task() const {
        return std::any_cast<runtime::Task<T>>(task_);
    }
    // The task's exception once the wait has ended on a faulted task; null otherwise.
    std::exception_ptr Exception() const { return exception_; }

private:
    std::any task_;
    std::function<runtime::TaskStatus()> status_;
    std::function<std::exception_ptr()> error_;
    std::exception_ptr exception_;
};
