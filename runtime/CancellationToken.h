#pragma once
// Cooperative cancellation. A CancellationTokenSource owns the request; the tokens it hands out observe it.
// Cancel() is one-way and thread-safe; tokens are cheap to copy and safe to read from any thread.
// A default-constructed token can never be canceled.
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>

namespace runtime {

// Thrown by ThrowIfCancellationRequested, and by Task::Result of a canceled task.
class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
    explicit OperationCanceledException(const std::string& message) : std::runtime_error(message) {}
};

class CancellationToken {
public:
    CancellationToken() noexcept = default;

    bool CanBeCanceled() const noexcept { return flag_ != nullptr; }
    bool IsCancellationRequested() const noexcept {
        return flag_ != nullptr && flag_->load(std::memory_order_acquire);
    }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceledException();
    }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<const std::atomic<bool>> flag) noexcept
        : flag_(std::move(flag)) {}
    std::shared_ptr<const std::atomic<bool>> flag_;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : flag_(std::make_shared<std::atomic<bool>>(false)) {}

    void Cancel() noexcept { flag_->store(true, std::memory_order_release); }
    bool IsCancellationRequested() const noexcept { return flag_->load(std::memory_order_acquire); }
    CancellationToken Token() const { return CancellationToken(flag_); }

private:
    std::shared_ptr<std::atomic<bool>> flag_;
};

}  // namespace runtime
