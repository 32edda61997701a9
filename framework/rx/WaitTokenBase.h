#pragma once
// Wait tokens: the handle of one asynchronous outcome. The code that starts a piece of work creates a token
// (own it with std::shared_ptr: std::make_shared, or the Create... factories) and returns it at once; the
// producer finishes it exactly once: with a result (SetResult), canceled (Cancel) or faulted (SetFault, with
// an optional error code, message and exception). A second finishing call is refused with a log entry and
// changes nothing.
//
// Consumers:
// - OnFinish(callback): callbacks run on NimboRx's main thread, in the order registered. A finish on the
//   main thread runs them before the finishing call returns; a finish elsewhere posts them (RunAction) as
//   one action to a later frame. A callback registered after the finish runs at once on the main thread,
//   or is posted from another thread. A callback's exception is logged; the others still run.
// - OnFinishTimeOut(callback, seconds, unscaled): runs once, in the first frame step after the finish, or
//   once more than `seconds` have passed (the token is then left unfinished; the callback reads
//   IsFinished to tell which). It runs in a routine on the dispatcher.
// - a frame-stepped routine waits on a token: `co_await *token` or `co_await token` (a token is an
//   engine::CustomWait that keeps waiting while unfinished; see engine/Waits.h for the timing);
// - WaitTask(): a runtime::Task whose value is the token, completed when it finishes (whatever the outcome;
//   it never faults), so other threads can wait or continue on it;
// - children (AddChild, CreateChild, SetParent) receive their parent's outcome right after the parent's
//   own callbacks have been run or posted.
// Reading Result of a token that has none throws: unfinished, NullReferenceException "WaitToken is not
// finished. Please wait!"; canceled, std::runtime_error "No result because was canceled"; faulted, the
// token's Exception().
//
// Threads: any thread may create, finish, register callbacks and add children. Each token's lock
// serialises its state change and its lists; it is never held while callbacks run or children are
// finished, so a callback may use its token freely. State reads take no lock.
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Assert.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Waits.h"
#include "framework/rx/NullReferenceException.h"
#include "framework/rx/RxFwd.h"
#include "runtime/Callback.h"
#include "runtime/RecursiveLock.h"
#include "runtime/Task.h"
#include "runtime/TaskCompletionSource.h"

namespace Nimbo::RxSystem::detail {
inline constexpr std::string_view kSetResultRefusal = "WaitToken finished, cannot set result!";
}  // namespace Nimbo::RxSystem::detail

// The state every token has, whatever its values.
template <>
class WaitTokenBase<void> : public engine::CustomWait,
                            public std::enable_shared_from_this<WaitTokenBase<void>> {
public:
    explicit WaitTokenBase(bool startWaitNow = true);
    ~WaitTokenBase() override;
    WaitTokenBase(const WaitTokenBase&) = delete;
    WaitTokenBase& operator=(const WaitTokenBase&) = delete;

    // The routine wait: keeps waiting while the token is unfinished.
    bool KeepWaiting() override { return !IsFinished(); }

    virtual bool IsFinished() const = 0;
    virtual bool HasResulted() const = 0;
    bool IsCanceled() const { return isCanceled_.load(std::memory_order_acquire); }
    bool IsFaulted() const { return isFaulted_.load(std::memory_order_acquire); }
    bool IsFaultedOrCanceled() const { return IsFaulted() || IsCanceled(); }
    bool HasResultedOrUnfinished() const { return HasResulted() || !IsFinished(); }
    bool IsUnfinished() const { return !IsFinished(); }
    // A flag for the token's users; nothing in the token depends on it.
    bool IsStartedWait() const { return isStartedWait_.load(std::memory_order_acquire); }
    bool IsWaiting() const { return IsStartedWait() && !IsFinished(); }
    void StartWait() { isStartedWait_.store(true, std::memory_order_release); }

    // The fault's fields, absent unless the token was faulted with them.
    std::optional<std::int64_t> ErrorCode() const;
    std::optional<std::string> ErrorMessage() const;
    // Null unless faulted. The exception given to SetFault; without one, an exception whose message is
    // FaultToString(), made on the first read and the same object on every later read.
    std::exception_ptr Exception() const;
    // The fault as text: "Error Code: <code>\n", "Error Message: <message>\n", "Exception: <type>: <what>\n",
    // each line only when its part is present. Null (with an error logged) when the token is unfinished
    // ("Cannot get fault string because wait token is not finished") or not faulted ("Cannot get fault
    // string because wait token is not fault").
    virtual std::optional<std::string> FaultToString() const;

    // Finishes as canceled; on a finished token logs the warning "WaitToken finished, cannot cancel!".
    void Cancel();
    // Finishes as faulted; on a finished token logs the error "WaitToken finished, cannot set fault!".
    void SetFault(std::optional<std::int64_t> errorCode, std::optional<std::string> errorMessage,
                  std::exception_ptr rawException);
    void SetFault(std::exception_ptr exception) {
        SetFault(std::nullopt, std::nullopt, std::move(exception));
    }
    void SetFault(std::int64_t errorCode) { SetFault(errorCode, std::nullopt, nullptr); }
    void SetFault(std::string errorMessage) { SetFault(std::nullopt, std::move(errorMessage), nullptr); }
    void SetFault(std::int64_t errorCode, std::string errorMessage) {
        SetFault(errorCode, std::move(errorMessage), nullptr);
    }
    // other.SetFault with this token's fault fields.
    void SetFaultToOther(WaitTokenBase& other) const;

    // A task completed with this token when it finishes (see WaitTask on the typed tokens).
    runtime::Task<std::shared_ptr<WaitTokenBase>> WaitTaskBase();

protected:
    // Hands the callbacks, the children and the tasks the outcome, after a finish (lock released).
    virtual void InvokeListActionInMainThread() = 0;
    virtual void CancelForListChild() = 0;
    virtual void SetFaultForListChild(const std::optional<std::int64_t>& errorCode,
                                      const std::optional<std::string>& errorMessage,
                                      const std::exception_ptr& rawException) = 0;
    virtual void CompleteTasks();

    // Under the lock: refuses when finished (the refusal is logged after the lock is released), else runs
    // `store`, which records the outcome. True when this call finished the token.
    template <class Store>
    bool FinishOnce(engine::LogKind refusalKind, std::string_view refusal, Store&& store) {
        {
            runtime::Lock hold(objectLock_);
            if (!IsFinished()) {
                store();
                return true;
            }
        }
        engine::Log::Write(refusalKind, refusal);
        return false;
    }
    // The reading rules of Result (throws unless resulted).
    void CheckResultReadable() const;
    void SetIsStartedWaitFlag(bool started) { isStartedWait_.store(started, std::memory_order_release); }
    std::exception_ptr RawException() const;

    mutable runtime::RecursiveLock objectLock_;

private:
    std::atomic<bool> isStartedWait_;
    std::atomic<bool> isCanceled_{false};
    std::atomic<bool> isFaulted_{false};
    // Written once, under the lock, before isFaulted_ is published.
    std::optional<std::int64_t> errorCode_;
    std::optional<std::string> errorMessage_;
    std::exception_ptr rawException_;
    mutable std::exception_ptr faultStringException_;  // guarded by objectLock_
    // Pending until the finish; the finished token keeps no task (its value would hold the token itself).
    std::optional<runtime::TaskCompletionSource<std::shared_ptr<WaitTokenBase>>> waitTaskBase_;
};

// Callbacks, children, parent and task of a token whose concrete class is TWaitToken.
template <class TWaitToken>
class WaitTokenBase : public WaitTokenBase<void> {
public:
    using Ptr = std::shared_ptr<TWaitToken>;
    using FinishCallback = runtime::Callback<void(const Ptr&)>;

    using WaitTokenBase<void>::WaitTokenBase;

    static Ptr CreateCanceled() {
        auto token = std::make_shared<TWaitToken>();
        token->WaitTokenBase<void>::Cancel();
        return token;
    }
    static Ptr CreateFaulted(std::optional<std::int64_t> errorCode, std::optional<std::string> errorMessage,
                             std::exception_ptr rawException) {
        auto token = std::make_shared<TWaitToken>();
        token->WaitTokenBase<void>::SetFault(std::move(errorCode), std::move(errorMessage),
                                             std::move(rawException));
        return token;
    }
    static Ptr CreateFaulted(std::exception_ptr exception) {
        return CreateFaulted(std::nullopt, std::nullopt, std::move(exception));
    }
    static Ptr CreateFaulted(std::int64_t errorCode) {
        return CreateFaulted(errorCode, std::nullopt, nullptr);
    }
    static Ptr CreateFaulted(std::string errorMessage) {
        return CreateFaulted(std::nullopt, std::move(errorMessage), nullptr);
    }
    static Ptr CreateFaulted(std::int64_t errorCode, std::string errorMessage) {
        return CreateFaulted(errorCode, std::move(errorMessage), nullptr);
    }

    // Registers a callback (see the top of this file); returns the token so calls chain.
    Ptr OnFinish(FinishCallback callback);
    Ptr OnFinishTimeOut(FinishCallback callback, float timeOut, bool useUnscaledTime);
    Ptr OnFinishTimeOutScaledTime(FinishCallback callback, float timeOut) {
        return OnFinishTimeOut(std::move(callback), timeOut, false);
    }
    Ptr OnFinishTimeOutUnscaledTime(FinishCallback callback, float timeOut) {
        return OnFinishTimeOut(std::move(callback), timeOut, true);
    }

    // Makes `child` follow this token's outcome (at once when this token has finished). Refused with an
    // error for the token itself ("Cannot add self is child") and for a child of another token ("This
    // child already has parent"); adding a child twice changes nothing.
    void AddChild(const Ptr& child);
    Ptr CreateChild();
    void SetParent(const Ptr& parent) {
        if (parent) parent->AddChild(Self());
    }

    // A task completed with this token when it finishes (at once if it has). While the token is unfinished
    // every call returns the same task.
    runtime::Task<Ptr> WaitTask();

    // Finishes `other` with this token's value(s). Call on a resulted token.
    virtual void SetResultFromThisToOther(const Ptr& other) = 0;

protected:
    void InvokeListActionInMainThread() override;
    void CancelForListChild() override;
    void SetFaultForListChild(const std::optional<std::int64_t>& errorCode,
                              const std::optional<std::string>& errorMessage,
                              const std::exception_ptr& rawException) override;
    void CompleteTasks() override;

    // Calls `callback` with the token; its exception is logged.
    void TryInvokeAction(const FinishCallback& callback);
    // TryInvokeAction on the main thread: at once there, posted from elsewhere.
    void InvokeActionInMainThread(FinishCallback callback);
    // AddChild without the self and parent checks, recording no parent.
    void AddChildUnchecked(const Ptr& child);
    // The children to hand the outcome of a finish (taken: no child is added after a finish).
    std::vector<Ptr> TakeChildren();
    // The children, taken or copied; the caller holds objectLock_.
    std::vector<Ptr> ChildrenLocked(bool take);
    Ptr Self() { return std::static_pointer_cast<TWaitToken>(shared_from_this()); }

private:
    static engine::Routine TimeOutRoutine(Ptr token, FinishCallback callback, float timeOut,
                                          bool useUnscaledTime);
    static double Clock(bool unscaled) {
        return unscaled ? engine::Time::UnscaledNowAsDouble() : engine::Time::NowAsDouble();
    }

    // All guarded by objectLock_. Neither list is appended to once the token has finished.
    std::vector<FinishCallback> listOnFinish_;
    std::vector<Ptr> listChild_;
    std::weak_ptr<TWaitToken> parent_;  // weak: the parent holds its children
    bool hasParent_ = false;
    std::optional<runtime::TaskCompletionSource<Ptr>> waitTask_;
};

// The dispatcher runs the callbacks and time-outs. Included here, after the classes: NimboRx.h includes the
// concrete tokens for its own users, and those need the classes above.
#include "framework/rx/NimboRx.h"

// ---- templates ----

template <class TWaitToken>
auto WaitTokenBase<TWaitToken>::OnFinish(FinishCallback callback) -> Ptr {
    Ptr self = Self();
    {
        runtime::Lock hold(objectLock_);
        if (!IsFinished()) {
            listOnFinish_.push_back(std::move(callback));
            return self;
        }
    }
    InvokeActionInMainThread(std::move(callback));
    return self;
}

template <class TWaitToken>
auto WaitTokenBase<TWaitToken>::OnFinishTimeOut(FinishCallback callback, float timeOut, bool useUnscaledTime)
    -> Ptr {
    Ptr self = Self();
    if (IsFinished()) {
        InvokeActionInMainThread(std::move(callback));
        return self;
    }
    engine::Routine routine = TimeOutRoutine(self, std::move(callback), timeOut, useUnscaledTime);
    if (Nimbo::RxSystem::NimboRx::IsMainThread()) {
        (void)Nimbo::RxSystem::NimboRx::RunRoutine(std::move(routine));
    } else {
        (void)Nimbo::RxSystem::NimboRx::RunRoutineAsync(std::move(routine));
    }
    return self;
}

template <class TWaitToken>
engine::Routine WaitTokenBase<TWaitToken>::TimeOutRoutine(Ptr token, FinishCallback callback, float timeOut,
                                                          bool useUnscaledTime) {
    const double start = Clock(useUnscaledTime);
    co_await engine::NextFrame{};
    while (!token->IsFinished() && Clock(useUnscaledTime) - start <= static_cast<double>(timeOut)) {
        co_await engine::NextFrame{};
    }
    static_cast<WaitTokenBase&>(*token).TryInvokeAction(callback);
}

template <class TWaitToken>
void WaitTokenBase<TWaitToken>::AddChild(const Ptr& child) {
    if (!ENGINE_CHECK(child != nullptr, "AddChild needs a token")) return;
    if (static_cast<const void*>(child.get()) == static_cast<const void*>(this)) {
        engine::Log::Error("Cannot add self is child");
        return;
    }
    const Ptr self = Self();
    auto& childBase = static_cast<WaitTokenBase&>(*child);
    enum class Link { Accepted, AlreadyOurs, OtherParent };
    Link link = Link::Accepted;
    {
        runtime::Lock hold(childBase.objectLock_);
        if (!childBase.hasParent_) {
            childBase.hasParent_ = true;
            childBase.parent_ = self;
        } else if (!childBase.parent_.owner_before(self) && !self.owner_before(childBase.parent_)) {
            link = Link::AlreadyOurs;
        } else {
            link = Link::OtherParent;
        }
    }
    if (link == Link::OtherParent) engine::Log::Error("This child already has parent");
    if (link == Link::Accepted) AddChildUnchecked(child);
}

template <class TWaitToken>
void WaitTokenBase<TWaitToken>::AddChildUnchecked(const Ptr& child) {
    if (!child) return;
    {
        runtime::Lock hold(objectLock_);
        if (!IsFinished()) {
            for (const Ptr& existing : listChild_)
                if (existing == child) return;
            listChild_.push_back(child);
            return;
        }
    }
    if (IsCanceled()) {
        child->WaitTokenBase<void>::Cancel();
    } else if (IsFaulted()) {
        SetFaultToOther(*child);
    } else {
        SetResultFromThisToOther(child);
    }
}

template <class TWaitToken>
auto WaitTokenBase<TWaitToken>::CreateChild() -> Ptr {
    auto child = std::make_shared<TWaitToken>();
    AddChild(child);
    return child;
}

template <class TWaitToken>
auto WaitTokenBase<TWaitToken>::WaitTask() -> runtime::Task<Ptr> {
    runtime::Lock hold(objectLock_);
    if (IsFinished()) {
        runtime::TaskCompletionSource<Ptr> done;
        done.TrySetResult(Self());
        return done.GetTask();
    }
    if (!waitTask_) waitTask_.emplace();
    return waitTask_->GetTask();
}

template <class TWaitToken>
void WaitTokenBase<TWaitToken>::InvokeListActionInMainThread() {
    std::vector<FinishCallback> callbacks;
    {
        runtime::Lock hold(objectLock_);
        callbacks.swap(listOnFinish_);
    }
    if (callbacks.empty()) return;
    auto run = [self = Self(), callbacks = std::move(callbacks)] {
        for (const FinishCallback& callback : callbacks)
            static_cast<WaitTokenBase&>(*self).TryInvokeAction(callback);
    };
    if (Nimbo::RxSystem::NimboRx::IsMainThread()) {
        run();
    } else {
        Nimbo::RxSystem::NimboRx::RunAction(std::move(run));
    }
}

template <class TWaitToken>
void WaitTokenBase<TWaitToken>::CancelForListChild() {
    for (const Ptr& child : TakeChildren()) child->WaitTokenBase<void>::Cancel();
}

template <class TWaitToken>
void WaitTokenBase<TWaitToken>::SetFaultForListChild(const std::optional<std::int64_t>& errorCode,
                                                     const std::optional<std::string>& errorMessage,
                                                     const std::exception_ptr& rawException) {
    for (const Ptr& child : TakeChildren())
        child->WaitTokenBase<void>::SetFault(errorCode, errorMessage, rawException);
}

template <class TWaitToken>
void WaitTokenBase<TWaitToken>::CompleteTasks() {
    WaitTokenBase<void>::CompleteTasks();
    std::optional<runtime::TaskCompletionSource<Ptr>> source;
    {
        runtime::Lock hold(objectLock_);
        source.swap(waitTask_);
    }
    if (source) source->TrySetResult(Self());
}

template <class TWaitToken>
void WaitTokenBase<TWaitToken>::TryInvokeAction(const FinishCallback& callback) {
    if (!callback) return;
    try {
        callback(Self());
    } catch (...) {
        engine::Log::Exception(std::current_exception());
    }
}

template <class TWaitToken>
void WaitTokenBase<TWaitToken>::InvokeActionInMainThread(FinishCallback callback) {
    if (Nimbo::RxSystem::NimboRx::IsMainThread()) {
        TryInvokeAction(callback);
        return;
    }
    Nimbo::RxSystem::NimboRx::RunAction([self = Self(), callback = std::move(callback)] {
        static_cast<WaitTokenBase&>(*self).TryInvokeAction(callback);
    });
}

template <class TWaitToken>
auto WaitTokenBase<TWaitToken>::TakeChildren() -> std::vector<Ptr> {
    runtime::Lock hold(objectLock_);
    return ChildrenLocked(true);
}

template <class TWaitToken>
auto WaitTokenBase<TWaitToken>::ChildrenLocked(bool take) -> std::vector<Ptr> {
    if (!take) return listChild_;
    std::vector<Ptr> children;
    children.swap(listChild_);
    return children;
}
