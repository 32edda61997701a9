#pragma once
// Subject<T>: the observable every typed stream of the game is built on (Subject<> emits without a
// payload). Own subjects with std::shared_ptr (std::make_shared<Subject<T>>()): posted deliveries and
// subscription handles refer back to them.
//
// Delivery. Emit delivers to every observer in the order of registration (once observers were removed, a
// new one takes the most recently freed place). One observer's exception is written to the engine log and
// the others still run.
//
// Re-entrancy. Emit, Subscribe, UnSubscribe and Dispose requested while a delivery is running (by an
// observer, or an Emit from another thread on an any-thread subject) are queued and run after it, in
// request order; a queued Emit performs a complete delivery whose own requests queue behind those already
// waiting. Deliveries are never nested, so every observer sees the values in request order. An observer
// subscribed during a delivery gets the next one, not the current one; an observer removed during a
// delivery still gets the current one.
//
// Threads. onlyEmitOnMainThread is chosen at construction and stays as it was.
// - A main-thread subject (the default; every subject of the game) belongs to NimboRx's main thread.
//   Emit may be requested on any thread: on another thread it is posted to the dispatcher and delivered in
//   its next posted pass, with the value as it was at the request (nothing if the subject was disposed or
//   destroyed by then), also while a delivery is running. Subscribe, UnSubscribe, Dispose and the
//   subscription handles' Dispose belong to the main thread; requested on another thread they are posted
//   the same way (a Subscribe's handle is returned at once). Before the dispatcher exists no thread counts
//   as the main thread: every emission waits for the dispatcher's first frame, while subscribing and
//   disposing act at once, so one thread at a time may use the subject then. The main thread's
//   deliveries take no lock and no reference count.
// - An any-thread subject (Subject(false)) delivers on the thread that emits. It has its own re-entrant
//   lock: a delivery holds it, as do Subscribe, UnSubscribe and Dispose, so those wait on other threads
//   until a delivery and its queue are over; an Emit from another thread during a delivery is queued.
//
// Lifetime. The subject may be destroyed by one of its own observers (the last owner dropped): the
// delivery then ends with that observer, and the requests queued behind it are dropped with the subject.
// A main-thread subject's deliveries hold no owner, so another thread must not drop its last owner while
// the main thread may be delivering.
//
// Refusals (logged as errors): Emit or Subscribe on a disposed subject, "Cannot Emit because disposed";
// subscribing an observer that is already registered, "Cannot add an observer twice" (null handle, the
// first registration stays).
#include <atomic>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Assert.h"
#include "engine/Log.h"
#include "framework/rx/DisposableAction.h"
#include "framework/rx/ISubject.h"
#include "framework/rx/NimboRx.h"
#include "runtime/OrderedSet.h"
#include "runtime/RecursiveLock.h"

namespace Nimbo::RxSystem {

namespace detail {

inline constexpr std::string_view kSubjectDisposedError = "Cannot Emit because disposed";
inline constexpr std::string_view kObserverTwiceError = "Cannot add an observer twice";

// The protocol shared by Subject<T> and Subject<>.
template <class T>
class SubjectCore : public std::enable_shared_from_this<SubjectCore<T>> {
public:
    // When true, an emission requested off the main thread is posted to the main thread. Chosen at
    // construction (see the header comment); read by any thread.
    std::atomic<bool> onlyEmitOnMainThread;

protected:
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    using ObserverPtr = std::shared_ptr<Observer<T>>;

    explicit SubjectCore(bool emitOnMainThreadOnly) : onlyEmitOnMainThread(emitOnMainThreadOnly) {}
    ~SubjectCore();

    [[gnu::always_inline]] inline void RequestEmit(const Value& value);
    DisposablePtr RequestSubscribe(ObserverPtr observer);
    void RequestUnSubscribe(const ObserverPtr& observer);
    void RequestDispose();

private:
    // A delivery in progress on the main thread, on its stack for the whole of DeliverNow. The subject's
    // destructor marks every one of them, so that they stop before touching the subject again, and hands
    // the observers to the innermost, which frees them once the observer that is running has returned.
    // DeliverNow opens and closes it by hand: a guard's destructor would read the subject back from the
    // stack on every emission.
    struct Delivery {
        Delivery* outer;
        bool subjectGone = false;
        runtime::OrderedSet<ObserverPtr>* orphans = nullptr;  // owned; set only when subjectGone
    };
    // An observer as a main-thread delivery calls it: its direct action when it has one, else its Emit.
    struct Target {
        Observer<T>* observer;
        const ActionFor<T>* action;
    };

    bool MainThreadOnly() const { return onlyEmitOnMainThread.load(std::memory_order_relaxed); }
    // Whether a request on a main-thread subject must be posted to the main thread.
    static bool OffMainThread() { return NimboRx::HasMainThread() && !NimboRx::IsMainThread(); }
    // Main-thread subjects, on the main thread: queues the request during a delivery, else runs it.
    template <class F>
    bool QueueWhileDelivering(F&& request);
    void DeliverOnMainThread(const Value& value);
    // The delivery itself; no delivery is running.
    [[gnu::always_inline]] inline void DeliverNow(const Value& value);
    [[gnu::noinline]] void RequestEmitOtherwise(const Value& value);
    // Runs the requests queued during the delivery that has just ended.
    [[gnu::noinline]] void RunQueue(const Delivery& delivery);
    // listObserver_ changed: the next main-thread delivery lists its targets again.
    void ObserversChanged() { targetsStale_ = true; }
    [[gnu::noinline]] void ListTargets();
    // Posts `request(self)` to the main thread, holding the subject weakly.
    template <class F>
    void PostToMainThread(F&& request);

    // Any-thread subjects: runs the delivery and then, unless an outer one is already draining, the
    // queued requests. The caller holds lock_.
    void InternalEmit(const Value& value);
    static void Deliver(Observer<T>& observer, const Value& value);

    runtime::OrderedSet<ObserverPtr> listObserver_;  // main-thread subjects: main thread; else lock_
    // Main-thread subjects: listObserver_ in its order, listed again at the first delivery after a change.
    // No delivery changes listObserver_ (its requests wait in the queue), so a delivery walks this array
    // as it stands, and the set keeps every listed observer alive.
    std::vector<Target> targets_;
    bool targetsStale_ = false;
    std::atomic<bool> isDisposed_{false};
    // Set while the observers are called. Any-thread subjects: by the thread that holds lock_, read by any.
    std::atomic<bool> isEmitting_{false};
    std::deque<std::function<void()>> actionWhileEmittingQueue_;  // main thread, or queueMutex_
    Delivery* delivery_ = nullptr;                                // the innermost delivery on the main thread
    // Any-thread subjects only.
    runtime::RecursiveLock lock_;
    // Guards the queue and the draining flag of an any-thread subject. It is taken alone, never while
    // waiting for another lock, so that a thread that queues an Emit never waits for the delivery in
    // progress.
    std::mutex queueMutex_;
    bool handingQueue_ = false;  // main thread, or queueMutex_
};

template <class T>
SubjectCore<T>::~SubjectCore() {
    if (delivery_ == nullptr) return;
    for (Delivery* d = delivery_; d != nullptr; d = d->outer) d->subjectGone = true;
    delivery_->orphans = new runtime::OrderedSet<ObserverPtr>(std::move(listObserver_));
}

template <class T>
template <class F>
bool SubjectCore<T>::QueueWhileDelivering(F&& request) {
    if (!isEmitting_.load(std::memory_order_relaxed)) return false;
    actionWhileEmittingQueue_.emplace_back(std::forward<F>(request));
    return true;
}

template <class T>
template <class F>
void SubjectCore<T>::PostToMainThread(F&& request) {
    std::weak_ptr<SubjectCore> weak = this->weak_from_this();
    if (!ENGINE_CHECK(!weak.expired(),
                      "a Subject must be owned by a std::shared_ptr to be used off the main thread "
                      "(create it with std::make_shared)"))
        return;
    NimboRx::RunAction([weak = std::move(weak), request = std::forward<F>(request)] {
        if (auto self = weak.lock()) request(*self);
    });
}

template <class T>
void SubjectCore<T>::RequestEmit(const Value& value) {
    // The common case, a main-thread subject emitting on the main thread outside a delivery, goes
    // straight to the delivery; every other case takes the full path.
    if (MainThreadOnly() && !isDisposed_.load(std::memory_order_acquire) &&
        !isEmitting_.load(std::memory_order_relaxed) && NimboRx::IsMainThread()) {
        DeliverNow(value);
        return;
    }
    RequestEmitOtherwise(value);
}

template <class T>
void SubjectCore<T>::RequestEmitOtherwise(const Value& value) {
    if (isDisposed_.load(std::memory_order_acquire)) {
        engine::Log::Error(kSubjectDisposedError);
        return;
    }
    if (MainThreadOnly()) {
        if (!NimboRx::IsMainThread()) {
            PostToMainThread([value](SubjectCore& self) { self.DeliverOnMainThread(value); });
            return;
        }
        if (QueueWhileDelivering([this, value] { RequestEmit(value); })) return;
        DeliverNow(value);
        return;
    }
    if (isEmitting_.load(std::memory_order_acquire)) {
        std::lock_guard hold(queueMutex_);
        // Checked again under the queue lock: the delivery may have ended meanwhile, and the drain only
        // stops once it finds the queue empty under this same lock.
        if (isEmitting_.load(std::memory_order_relaxed)) {
            actionWhileEmittingQueue_.emplace_back([this, value] { RequestEmit(value); });
            return;
        }
    }
    runtime::Lock hold(lock_);
    InternalEmit(value);
}

template <class T>
void SubjectCore<T>::DeliverOnMainThread(const Value& value) {
    if (QueueWhileDelivering([this, value] { DeliverOnMainThread(value); })) return;
    DeliverNow(value);
}

template <class T>
void SubjectCore<T>::ListTargets() {
    targets_.clear();
    for (const ObserverPtr& observer : listObserver_)
        targets_.push_back({observer.get(), observer->DirectAction()});
    targetsStale_ = false;
}

template <class T>
void SubjectCore<T>::DeliverNow(const Value& value) {
    if (targetsStale_) ListTargets();
    Delivery delivery{delivery_};
    delivery_ = &delivery;
    isEmitting_.store(true, std::memory_order_relaxed);
    try {
        const Target* const end = targets_.data() + targets_.size();
        for (const Target* target = targets_.data(); target != end; ++target) {
            try {
                if (target->action == nullptr) {
                    Deliver(*target->observer, value);
                } else if constexpr (std::is_void_v<T>) {
                    (*target->action)();
                } else {
                    (*target->action)(value);
                }
            } catch (...) {
                engine::Log::Exception(std::current_exception());
            }
            if (delivery.subjectGone) {
                delete delivery.orphans;
                return;
            }
        }
        isEmitting_.store(false, std::memory_order_relaxed);
        // A delivery started by a queued request: the outer drain goes on.
        if (!actionWhileEmittingQueue_.empty() && !handingQueue_) {
            RunQueue(delivery);
            if (delivery.subjectGone) {
                delete delivery.orphans;
                return;
            }
        }
    } catch (...) {
        // Only logging an exception can throw here.
        if (delivery.subjectGone) {
            delete delivery.orphans;
        } else {
            delivery_ = delivery.outer;
        }
        throw;
    }
    delivery_ = delivery.outer;
}

template <class T>
void SubjectCore<T>::RunQueue(const Delivery& delivery) {
    handingQueue_ = true;
    while (!actionWhileEmittingQueue_.empty()) {
        std::function<void()> action = std::move(actionWhileEmittingQueue_.front());
        actionWhileEmittingQueue_.pop_front();
        try {
            action();
        } catch (...) {
            engine::Log::Exception(std::current_exception());
        }
        if (delivery.subjectGone) return;
    }
    handingQueue_ = false;
}

template <class T>
void SubjectCore<T>::InternalEmit(const Value& value) {
    // An observer may drop the last owner of this subject.
    const auto keepAlive = this->weak_from_this().lock();
    isEmitting_.store(true, std::memory_order_release);
    for (const ObserverPtr& observer : listObserver_) {
        try {
            Deliver(*observer, value);
        } catch (...) {
            engine::Log::Exception(std::current_exception());
        }
    }
    {
        std::lock_guard hold(queueMutex_);
        isEmitting_.store(false, std::memory_order_release);
        // A delivery started by a queued request: the outer drain goes on.
        if (handingQueue_ || actionWhileEmittingQueue_.empty()) return;
        handingQueue_ = true;
    }
    for (;;) {
        std::function<void()> action;
        {
            std::lock_guard hold(queueMutex_);
            if (actionWhileEmittingQueue_.empty()) {
                handingQueue_ = false;
                return;
            }
            action = std::move(actionWhileEmittingQueue_.front());
            actionWhileEmittingQueue_.pop_front();
        }
        try {
            action();
        } catch (...) {
            engine::Log::Exception(std::current_exception());
        }
    }
}

template <class T>
void SubjectCore<T>::Deliver(Observer<T>& observer, const Value& value) {
    if constexpr (std::is_void_v<T>) {
        (void)value;
        observer.Emit();
    } else {
        observer.Emit(value);
    }
}

template <class T>
DisposablePtr SubjectCore<T>::RequestSubscribe(ObserverPtr observer) {
    if (!ENGINE_CHECK(observer != nullptr, "Subscribe needs an observer")) return nullptr;
    std::weak_ptr<SubjectCore> weakSelf = this->weak_from_this();
    if (!ENGINE_CHECK(!weakSelf.expired(),
                      "a Subject must be owned by a std::shared_ptr (create it with std::make_shared)"))
        return nullptr;
    if (MainThreadOnly()) {
        if (isDisposed_.load(std::memory_order_acquire)) {
            engine::Log::Error(kSubjectDisposedError);
            return nullptr;
        }
        if (OffMainThread()) {
            PostToMainThread([observer](SubjectCore& self) { (void)self.RequestSubscribe(observer); });
        } else if (QueueWhileDelivering([this, observer] { (void)RequestSubscribe(observer); })) {
        } else if (listObserver_.Add(observer)) {
            ObserversChanged();
        } else {
            engine::Log::Error(kObserverTwiceError);
            return nullptr;
        }
    } else {
        runtime::Lock hold(lock_);
        if (isDisposed_.load(std::memory_order_relaxed)) {
            engine::Log::Error(kSubjectDisposedError);
            return nullptr;
        }
        if (isEmitting_.load(std::memory_order_relaxed)) {
            std::lock_guard queue(queueMutex_);
            actionWhileEmittingQueue_.emplace_back([this, observer] { (void)RequestSubscribe(observer); });
        } else if (listObserver_.Add(observer)) {
            ObserversChanged();
        } else {
            engine::Log::Error(kObserverTwiceError);
            return nullptr;
        }
    }
    // The handle refers to the subject and the observer weakly, so a closure may keep its own handle
    // without keeping the subject alive; once either is gone there is nothing left to remove.
    std::weak_ptr<Observer<T>> weakObserver = observer;
    return std::make_shared<DisposableAction>([weakSelf = std::move(weakSelf), weakObserver] {
        const auto self = weakSelf.lock();
        const auto target = weakObserver.lock();
        if (self && target) self->RequestUnSubscribe(target);
    });
}

template <class T>
void SubjectCore<T>::RequestUnSubscribe(const ObserverPtr& observer) {
    if (MainThreadOnly()) {
        if (OffMainThread()) {
            PostToMainThread([observer](SubjectCore& self) { self.RequestUnSubscribe(observer); });
            return;
        }
        if (QueueWhileDelivering([this, observer] { RequestUnSubscribe(observer); })) return;
        if (listObserver_.Remove(observer)) ObserversChanged();
        return;
    }
    runtime::Lock hold(lock_);
    if (isEmitting_.load(std::memory_order_relaxed)) {
        std::lock_guard queue(queueMutex_);
        actionWhileEmittingQueue_.emplace_back([this, observer] { RequestUnSubscribe(observer); });
        return;
    }
    if (listObserver_.Remove(observer)) ObserversChanged();
}

template <class T>
void SubjectCore<T>::RequestDispose() {
    if (MainThreadOnly()) {
        if (OffMainThread()) {
            PostToMainThread([](SubjectCore& self) { self.RequestDispose(); });
            return;
        }
        if (QueueWhileDelivering([this] { RequestDispose(); })) return;
        listObserver_.Clear();
        ObserversChanged();
        isDisposed_.store(true, std::memory_order_release);
        return;
    }
    runtime::Lock hold(lock_);
    if (isEmitting_.load(std::memory_order_relaxed)) {
        std::lock_guard queue(queueMutex_);
        actionWhileEmittingQueue_.emplace_back([this] { RequestDispose(); });
        return;
    }
    listObserver_.Clear();
    ObserversChanged();
    isDisposed_.store(true, std::memory_order_release);
}

}  // namespace detail

template <class T>
class Subject final : public ISubject<T>, public detail::SubjectCore<T> {
public:
    // Delivery on the main thread (see above).
    Subject() : Subject(true) {}
    explicit Subject(bool mainThreadOnly) : detail::SubjectCore<T>(mainThreadOnly) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void Emit(const T& value) override { this->RequestEmit(value); }
    [[nodiscard]] DisposablePtr Subscribe(std::shared_ptr<Observer<T>> observer) override {
        return this->RequestSubscribe(std::move(observer));
    }
    void UnSubscribe(const std::shared_ptr<Observer<T>>& observer) { this->RequestUnSubscribe(observer); }
    // Ends the subject for good: observers are dropped, later emissions and subscriptions are refused.
    // Disposing twice is harmless.
    void Dispose() override { this->RequestDispose(); }
};

template <>
class Subject<void> final : public ISubject<void>, public detail::SubjectCore<void> {
public:
    Subject() : Subject(true) {}
    explicit Subject(bool mainThreadOnly) : detail::SubjectCore<void>(mainThreadOnly) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void Emit() override { RequestEmit({}); }
    [[nodiscard]] DisposablePtr Subscribe(std::shared_ptr<Observer<void>> observer) override {
        return RequestSubscribe(std::move(observer));
    }
    void UnSubscribe(const std::shared_ptr<Observer<void>>& observer) { RequestUnSubscribe(observer); }
    void Dispose() override { RequestDispose(); }
};

}  // namespace Nimbo::RxSystem

// A payload type whose subjects are made or emitted in many files: its header says
// NIMBO_RX_EXTERN_SUBJECT(T); after it, at global scope, and one source file says
// NIMBO_RX_INSTANTIATE_SUBJECT(T);. The subject's machinery (delivery, queueing, posting, its vtable) is then
// compiled once instead of again in every file that includes the header. T is fully qualified.
#define NIMBO_RX_EXTERN_SUBJECT(T)                                    \
    extern template class ::Nimbo::RxSystem::detail::SubjectCore<T>; \
    extern template class ::Nimbo::RxSystem::Subject<T>
#define NIMBO_RX_INSTANTIATE_SUBJECT(T)                        \
    template class ::Nimbo::RxSystem::detail::SubjectCore<T>; \
    template class ::Nimbo::RxSystem::Subject<T>
