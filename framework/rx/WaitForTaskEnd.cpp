/*
 * Polls the wrapped task through status_, which hides the task's value type, and reads error_ only
 * once the status is final and faulted.
 */
#include "framework/rx/WaitForTaskEnd.h"

#include "engine/Log.h"

WaitForTaskEnd::WaitForTaskEnd(std::function<void()> action)
    : WaitForTaskEnd(runtime::Task<>(std::move(action)), true) {}

bool WaitForTaskEnd::KeepWaiting() {
    const runtime::TaskStatus status = status_();
    if (!runtime::IsFinal(status)) return true;
    if (status == runtime::TaskStatus::Canceled) engine::Log::Error("Task Canceled");
    if (status == runtime::TaskStatus::Faulted) exception_ = error_();
    return false;
}
