/*
 * Implements the part of a wait token that does not depend on its value type: cancellation, faults
 * and the untyped task. Cancel and SetFault record the outcome through FinishOnce under the lock,
 * then, with the lock released, hand it to callbacks, children and tasks in that order. The fault
 * fields are written before isFaulted_ is set with release order, so readers that test the flag
 * first can read them without the lock.
 */
#include "framework/rx/WaitTokenBase.h"

#include <stdexcept>

WaitTokenBase<void>::WaitTokenBase(bool startWaitNow) : isStartedWait_(startWaitNow) {}

WaitTokenBase<void>::~WaitTokenBase() = default;

std::optional<std::int64_t> WaitTokenBase<void>::ErrorCode() const {
    if (!IsFaulted()) return std::nullopt;
    return errorCode_;
}

std::optional<std::string> WaitTokenBase<void>::ErrorMessage() const {
    if (!IsFaulted()) return std::nullopt;
    return errorMessage_;
}

std::exception_ptr WaitTokenBase<void>::RawException() const {
    if (!IsFaulted()) return nullptr;
    return rawException_;
}

std::exception_ptr WaitTokenBase<void>::Exception() const {
    if (!IsFinished() || !IsFaulted()) return nullptr;
    if (rawException_) return rawException_;
    runtime::Lock hold(objectLock_);
    // Tested under the lock so that concurrent first readers share one exception object. After
    // SetFault(5) its message is "Error Code: 5" and a newline.
    if (!faultStringException_) {
        faultStringException_ = std::make_exception_ptr(std::runtime_error(FaultToString().value_or("")));
    }
    return faultStringException_;
}

std::optional<std::string> WaitTokenBase<void>::FaultToString() const {
    if (!IsFinished()) {
        engine::Log::Error("Cannot get fault string because wait token is not finished");
        return std::nullopt;
    }
    if (!IsFaulted()) {
        engine::Log::Error("Cannot get fault string because wait token is not fault");
        return std::nullopt;
    }
    std::string text;
    if (errorCode_) text += "Error Code: " + std::to_string(*errorCode_) + "\n";
    if (errorMessage_) text += "Error Message: " + *errorMessage_ + "\n";
    if (rawException_) text += "Exception: " + engine::Log::DescribeException(rawException_) + "\n";
    return text;
}

void WaitTokenBase<void>::Cancel() {
    const auto keepAlive = weak_from_this().lock();  // a callback may drop the last owner
    if (!FinishOnce(engine::LogKind::Warning, "WaitToken finished, cannot cancel!",
                    [this] { isCanceled_.store(true, std::memory_order_release); }))
        return;
    InvokeListActionInMainThread();
    CancelForListChild();
    CompleteTasks();
}

void WaitTokenBase<void>::SetFault(std::optional<std::int64_t> errorCode,
                                   std::optional<std::string> errorMessage, std::exception_ptr rawException) {
    const auto keepAlive = weak_from_this().lock();
    // The arguments are moved only inside the accepted store, so a refused call leaves the first
    // outcome's fields untouched.
    if (!FinishOnce(engine::LogKind::Error, "WaitToken finished, cannot set fault!", [&] {
            errorCode_ = std::move(errorCode);
            errorMessage_ = std::move(errorMessage);
            rawException_ = std::move(rawException);
            isFaulted_.store(true, std::memory_order_release);
        }))
        return;
    InvokeListActionInMainThread();
    // Passes the stored fields because the parameters have been moved from. A null exception stays
    // null, and the child makes its own from the text when asked.
    SetFaultForListChild(errorCode_, errorMessage_, rawException_);
    CompleteTasks();
}

void WaitTokenBase<void>::SetFaultToOther(WaitTokenBase& other) const {
    other.SetFault(ErrorCode(), ErrorMessage(), RawException());
}

runtime::Task<std::shared_ptr<WaitTokenBase<void>>> WaitTokenBase<void>::WaitTaskBase() {
    // The finished test and the creation of the source share the lock with FinishOnce; otherwise a
    // finish could slip between them and leave the new task uncompleted.
    runtime::Lock hold(objectLock_);
    if (IsFinished()) {
        runtime::TaskCompletionSource<std::shared_ptr<WaitTokenBase>> done;
        done.TrySetResult(shared_from_this());
        return done.GetTask();
    }
    if (!waitTaskBase_) waitTaskBase_.emplace();
    return waitTaskBase_->GetTask();
}

void WaitTokenBase<void>::CompleteTasks() {
    std::optional<runtime::TaskCompletionSource<std::shared_ptr<WaitTokenBase>>> source;
    {
        runtime::Lock hold(objectLock_);
        // Swapped out so that the source is completed outside the lock.
        source.swap(waitTaskBase_);
    }
    if (source) source->TrySetResult(shared_from_this());
}

void WaitTokenBase<void>::CheckResultReadable() const {
    if (!IsFinished())
        throw Nimbo::RxSystem::NullReferenceException("WaitToken is not finished. Please wait!");
    if (IsCanceled()) throw std::runtime_error("No result because was canceled");
    // Exception() substitutes one built from the text when none was given, so a null pointer,
    // which rethrow_exception does not allow, is not passed on.
    if (IsFaulted()) std::rethrow_exception(Exception());
}
