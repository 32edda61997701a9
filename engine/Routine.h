#pragma once
// Frame-stepped routines as C++20 coroutines.
//
//   engine::Routine Blinker::Blink(int times) {      // a member function (or free function)
//       for (int i = 0; i < times; ++i) {
//           Toggle();
//           co_await engine::WaitSeconds{0.5f};      // or co_yield; see engine/Waits.h for the timing rule
//       }
//   }
//   handle_ = StartRoutine(Blink(3), "Blink");       // on a Component; the first step runs in this call
//
// A Routine value owns its coroutine until it is started (Component::StartRoutine) or awaited by another
// routine (nested). Parameters are copied into the routine; do not write routines as capturing lambdas,
// whose captures die with the lambda object.
//
// Lifetime: a routine ends when its body returns, when it is stopped (by handle, name or all of its
// component), when its component's object becomes inactive in the hierarchy, or when the component or the
// object is destroyed. Disabling the component alone does not stop it. A routine stopped while it is
// running (it stops itself, or its code deactivates its own object) finishes its current step and ends at
// its next wait. An exception escaping a routine ends it and is logged with the routine's name. Main
// thread only.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "engine/Waits.h"

namespace engine {

namespace detail {
class RoutineScheduler;
}

// Identifies a started routine. Stays safe after the routine ends (it then reads as not running), also
// across engine resets.
class RoutineHandle {
public:
    constexpr RoutineHandle() = default;
    // Started and not yet ended or stopped.
    bool IsRunning() const;
    constexpr bool IsNull() const { return index_ == 0; }
    friend constexpr bool operator==(RoutineHandle a, RoutineHandle b) = default;

private:
    friend class detail::RoutineScheduler;
    constexpr RoutineHandle(uint32_t index, uint32_t generation, uint32_t epoch)
        : index_(index), generation_(generation), epoch_(epoch) {}
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
    uint32_t epoch_ = 0;
};

namespace detail {

enum class WaitKind : uint8_t {
    None,
    NextFrame,
    ScaledSeconds,
    RealSeconds,
    Custom,
    Routine,
    EndOfFrame,
    FixedStep
};

struct WaitRequest {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0.0;
    CustomWait* custom = nullptr;
    RoutineHandle target;
};

// Called by the awaiters below; implemented by the scheduler.
void SuspendRoutine(RoutineHandle self, std::coroutine_handle<> leaf, const WaitRequest& request);
void SetRoutineLeaf(RoutineHandle self, std::coroutine_handle<> leaf);

}  // namespace detail

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsEmpty() const { return !handle_; }

private:
    friend class detail::RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle Release() { return std::exchange(handle_, {}); }

    struct WaitAwaiter {
        detail::WaitRequest request;
        std::shared_ptr<CustomWait> keepAlive;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) const { detail::SuspendRoutine(h.promise().self, h, request); }
        void await_resume() const noexcept {}
    };
    static WaitAwaiter Wait(detail::WaitKind kind, double seconds = 0.0, CustomWait* custom = nullptr,
                            RoutineHandle target = {}, std::shared_ptr<CustomWait> keepAlive = {}) {
        return WaitAwaiter{detail::WaitRequest{kind, seconds, custom, target}, std::move(keepAlive)};
    }

    // Owns the nested routine's frame while the caller awaits it.
    struct NestedAwaiter {
        explicit NestedAwaiter(Handle c) : child(c) {}
        NestedAwaiter(NestedAwaiter&& other) noexcept : child(std::exchange(other.child, {})) {}
        NestedAwaiter(const NestedAwaiter&) = delete;
        NestedAwaiter& operator=(const NestedAwaiter&) = delete;
        NestedAwaiter& operator=(NestedAwaiter&&) = delete;
        ~NestedAwaiter() {
            if (child) child.destroy();
        }
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle outer);
        void await_resume() const;
        Handle child;
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) const noexcept;
        void await_resume() const noexcept {}
    };

public:
    struct promise_type {
        RoutineHandle self;                    // the started routine this coroutine runs under
        std::coroutine_handle<> continuation;  // the caller awaiting this one, when nested
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        WaitAwaiter await_transform(std::nullptr_t) const { return Wait(detail::WaitKind::NextFrame); }
        WaitAwaiter await_transform(NextFrame) const { return Wait(detail::WaitKind::NextFrame); }
        WaitAwaiter await_transform(const WaitSeconds& w) const {
            return Wait(detail::WaitKind::ScaledSeconds, static_cast<double>(w.seconds));
        }
        WaitAwaiter await_transform(const WaitRealSeconds& w) const {
            return Wait(detail::WaitKind::RealSeconds, static_cast<double>(w.seconds));
        }
        WaitAwaiter await_transform(WaitEndOfFrame) const { return Wait(detail::WaitKind::EndOfFrame); }
        WaitAwaiter await_transform(WaitEndOfFixedStep) const { return Wait(detail::WaitKind::FixedStep); }
        WaitAwaiter await_transform(CustomWait& w) const { return Wait(detail::WaitKind::Custom, 0.0, &w); }
        WaitAwaiter await_transform(CustomWait&& w) const { return Wait(detail::WaitKind::Custom, 0.0, &w); }
        WaitAwaiter await_transform(std::shared_ptr<CustomWait> w) const {
            CustomWait* raw = w.get();
            if (raw == nullptr) return Wait(detail::WaitKind::NextFrame);
            return Wait(detail::WaitKind::Custom, 0.0, raw, {}, std::move(w));
        }
        WaitAwaiter await_transform(RoutineHandle other) const {
            return Wait(detail::WaitKind::Routine, 0.0, nullptr, other);
        }
        NestedAwaiter await_transform(Routine&& child) const { return NestedAwaiter(child.Release()); }

        // `co_yield x` means the same as `co_await x`.
        template <class W>
        auto yield_value(W&& wait) {
            return await_transform(std::forward<W>(wait));
        }
    };

private:
    Handle handle_;
};

inline std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle outer) {
    promise_type& p = child.promise();
    p.self = outer.promise().self;
    p.continuation = outer;
    detail::SetRoutineLeaf(p.self, child);
    return child;  // run the child's first step now
}

inline void Routine::NestedAwaiter::await_resume() const {
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

inline std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) const noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        detail::SetRoutineLeaf(p.self, p.continuation);
        return p.continuation;  // a nested routine ended: its caller continues now
    }
    return std::noop_coroutine();
}

}  // namespace engine
