#pragma once
// Callback<R(Args...)>: a callable with an identity, so that registries can recognise "the same callback"
// when it is made again (an event bus unregistering with a freshly made callback, a task queue skipping a
// callback that is already queued).
//
// Identity rules (CallbackIdentity):
// - Made from a target object and a member function, Callback(&object, &Class::Method): the identity is the
//   pair (object address as the method's class, member pointer as written). Two callbacks made from the
//   same pair are equal, also when made at different places or from a derived-class pointer to the same
//   object. A different object or a different method is a different identity. For a virtual method the
//   member pointer as written counts, not the override it reaches.
// - Made from a free or static function, Callback(&Function): the identity is the function. All callbacks
//   of one function are equal, whatever object (none) they came from.
// - Made from a lambda or any other function object: the identity is that callback instance. Copies of it
//   are equal to each other; two callbacks made separately are never equal, even from the same lambda
//   expression or the same captures. Keep the Callback (not the lambda) if you need to remove it later.
// - WithIdentity(identity, f) runs f under another callback's identity: an adapter that calls the callback
//   it wraps (for example one ignoring a payload) is then found and removed as the wrapped callback.
// - The empty callback (default-constructed or from nullptr) equals only other empty callbacks.
// Equal callbacks hash alike (std::hash<Callback<...>>, std::hash<CallbackIdentity>). Identity compares
// addresses only and never dereferences the target, so comparing after the target died is safe.
//
// Ownership: a method callback holds a raw pointer to its target and does not keep it alive: whoever
// registers one must unregister it before the target is destroyed. A function-object callback owns its
// function object, shared among its copies (state captured by a mutable lambda is shared too). A small
// function object that a call cannot change (trivially copyable, at most two pointers in size, callable
// as const: a lambda capturing `this`, references or plain values) is kept inside each copy instead of on
// the heap, so making and calling it costs no allocation and no extra pointer hop; only a call that
// changes such an object anyway (a mutable data member, or a non-const overload beside the const one)
// could tell the copies apart.
//
// Thread-safety: a Callback is immutable after construction; copying, comparing and hashing are safe from
// any thread. Invoking is as thread-safe as the target or function object it calls.
//
// Invoking an empty callback is misuse: it asserts; without asserts it returns for void results and throws
// std::bad_function_call otherwise.
#include <array>
#include <atomic>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace runtime {

template <class Signature>
class Callback;

// The identity of a callback: a small value, compared and hashed without touching the target.
class CallbackIdentity {
public:
    enum class Kind : std::uint8_t { Empty, Method, Function, Closure };

    constexpr CallbackIdentity() noexcept = default;

    Kind GetKind() const noexcept { return kind_; }
    // The target object of a method callback (as the method's class), else nullptr.
    const void* Target() const noexcept { return target_; }

    friend bool operator==(const CallbackIdentity& a, const CallbackIdentity& b) noexcept {
        if (a.kind_ != b.kind_) return false;
        switch (a.kind_) {
            case Kind::Empty:
                return true;
            case Kind::Method:
                return a.target_ == b.target_ && *a.type_ == *b.type_ && a.code_ == b.code_;
            case Kind::Function:
                return a.code_ == b.code_;
            case Kind::Closure:
                return a.serial_ == b.serial_;
        }
        return false;
    }

    std::size_t Hash() const noexcept {
        std::uint64_t h = 0xcbf29ce484222325ull ^ static_cast<std::uint64_t>(kind_);
        const auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001b3ull; };
        mix(reinterpret_cast<std::uintptr_t>(target_));
        for (const auto byte : code_) mix(byte);
        mix(serial_);
        // The member-pointer type is left out: equal identities then still hash alike when the two
        // type_info objects are distinct copies of one type.
        return static_cast<std::size_t>(h);
    }

private:
    template <class Signature>
    friend class Callback;

    using Code = std::array<unsigned char, 16>;

    Kind kind_ = Kind::Empty;
    const void* target_ = nullptr;          // Method
    const std::type_info* type_ = nullptr;  // Method: the member-pointer type
    Code code_{};                           // Method: member-pointer bytes; Function: function-pointer bytes
    std::uint64_t serial_ = 0;              // Closure: unique per callback instance (shared by copies)
};

namespace detail {

template <class M>
struct MemberClass;
template <class F, class C>
struct MemberClass<F C::*> {
    using Type = C;
};

template <class F>
concept FunctionPointer =
    std::is_pointer_v<std::decay_t<F>> && std::is_function_v<std::remove_pointer_t<std::decay_t<F>>>;

// F, called as an lvalue with Args..., gives something convertible to R.
template <class F, class R, class... Args>
concept InvocableAs = std::is_invocable_r_v<R, std::add_lvalue_reference_t<std::decay_t<F>>, Args...>;

template <class M, class T, class R, class... Args>
concept MethodFor = std::is_member_function_pointer_v<M> && std::is_invocable_r_v<R, M, T*, Args...>;

template <class F, class R, class... Args>
concept FunctionPointerFor = FunctionPointer<F> && InvocableAs<F, R, Args...>;

template <class F, class Self, class R, class... Args>
concept ClosureFor = !FunctionPointer<F> && !std::is_same_v<std::decay_t<F>, Self> &&
                     !std::is_same_v<std::decay_t<F>, std::nullptr_t> && InvocableAs<F, R, Args...>;

inline std::uint64_t NextClosureSerial() noexcept {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace detail

template <class R, class... Args>
class Callback<R(Args...)> {
public:
    Callback() noexcept = default;
    Callback(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor)

    // A member function called on `target`; identity (target, method).
    template <class T, detail::MethodFor<T, R, Args...> M>
    Callback(T* target, M method) noexcept {
        using C = typename detail::MemberClass<M>::Type;
        static_assert(sizeof(M) <= sizeof(CallbackIdentity::Code), "unexpected member-pointer size");
        assert(target != nullptr && "Callback: a method callback needs a target object");
        identity_.kind_ = CallbackIdentity::Kind::Method;
        identity_.target_ = static_cast<const C*>(target);
        identity_.type_ = &typeid(M);
        std::memcpy(identity_.code_.data(), &method, sizeof(M));
        invoke_ = &InvokeMethod<C, M>;
    }

    // A free or static function; identity the function.
    template <detail::FunctionPointerFor<R, Args...> F>
    Callback(F function) noexcept {  // NOLINT(google-explicit-constructor)
        using P = std::decay_t<F>;
        static_assert(sizeof(P) <= sizeof(CallbackIdentity::Code), "unexpected function-pointer size");
        const P pointer = function;
        if (pointer == nullptr) return;
        identity_.kind_ = CallbackIdentity::Kind::Function;
        std::memcpy(identity_.code_.data(), &pointer, sizeof(P));
        invoke_ = &InvokeFunction<P>;
    }

    // A lambda or other function object, moved or copied in; identity this instance (and its copies).
    template <detail::ClosureFor<Callback, R, Args...> F>
    Callback(F&& function)  // NOLINT(google-explicit-constructor, bugprone-forwarding-reference-overload)
        : Callback(MakeClosure(std::forward<F>(function))) {
        identity_.kind_ = CallbackIdentity::Kind::Closure;
        identity_.serial_ = detail::NextClosureSerial();
    }

    // Calls `function` but carries `identity` (see the identity rules above).
    template <detail::InvocableAs<R, Args...> F>
    static Callback WithIdentity(const CallbackIdentity& identity, F&& function) {
        Callback callback(MakeClosure(std::forward<F>(function)));
        callback.identity_ = identity;
        if (identity.GetKind() == CallbackIdentity::Kind::Empty) callback = Callback();
        return callback;
    }

    bool IsEmpty() const noexcept { return invoke_ == nullptr; }
    explicit operator bool() const noexcept { return invoke_ != nullptr; }

    R operator()(Args... args) const {
        if (invoke_ == nullptr) {
            assert(false && "Callback: invoking an empty callback");
            if constexpr (std::is_void_v<R>) {
                return;
            } else {
                throw std::bad_function_call();
            }
        }
        return invoke_(*this, std::forward<Args>(args)...);
    }

    const CallbackIdentity& Identity() const noexcept { return identity_; }
    bool HasTarget() const noexcept { return identity_.target_ != nullptr; }
    // The target object of a method callback (as the method's class), else nullptr.
    const void* Target() const noexcept { return identity_.target_; }

    friend bool operator==(const Callback& a, const Callback& b) noexcept {
        return a.identity_ == b.identity_;
    }
    friend bool operator==(const Callback& a, std::nullptr_t) noexcept { return a.IsEmpty(); }

private:
    using Invoker = R (*)(const Callback&, Args&&...);

    struct ClosureTag {};
    Callback(ClosureTag, std::shared_ptr<void> closure, Invoker invoke) noexcept
        : invoke_(invoke), closure_(std::move(closure)) {}

    // Room for a function object kept in place (see Ownership above).
    static constexpr std::size_t kLocalSize = 2 * sizeof(void*);
    template <class D>
    static constexpr bool kKeptInPlace =
        sizeof(D) <= kLocalSize && alignof(D) <= alignof(void*) && std::is_trivially_copyable_v<D> &&
        std::is_trivially_destructible_v<D> && std::is_invocable_r_v<R, const D&, Args...>;

    template <class F>
    static Callback MakeClosure(F&& function) {
        using D = std::decay_t<F>;
        if constexpr (kKeptInPlace<D>) {
            Callback callback;
            ::new (static_cast<void*>(callback.local_)) D(std::forward<F>(function));
            callback.invoke_ = &InvokeLocal<D>;
            return callback;
        } else {
            return Callback(ClosureTag{}, std::make_shared<D>(std::forward<F>(function)), &InvokeClosure<D>);
        }
    }

    template <class C, class M>
    static R InvokeMethod(const Callback& self, Args&&... args) {
        M method;
        std::memcpy(&method, self.identity_.code_.data(), sizeof(M));
        // Constness was checked at construction: a const target only gets here with a const method.
        auto* target = static_cast<C*>(const_cast<void*>(self.identity_.target_));
        return static_cast<R>(std::invoke(method, target, std::forward<Args>(args)...));
    }

    template <class P>
    static R InvokeFunction(const Callback& self, Args&&... args) {
        P function;
        std::memcpy(&function, self.identity_.code_.data(), sizeof(P));
        return static_cast<R>(std::invoke(function, std::forward<Args>(args)...));
    }

    template <class D>
    static R InvokeClosure(const Callback& self, Args&&... args) {
        return static_cast<R>(
            std::invoke(*static_cast<D*>(self.closure_.get()), std::forward<Args>(args)...));
    }

    // Called as an lvalue, as a shared one is, so the same overload runs; `local_` is mutable for that.
    template <class D>
    static R InvokeLocal(const Callback& self, Args&&... args) {
        D& function = *std::launder(reinterpret_cast<D*>(self.local_));
        return static_cast<R>(std::invoke(function, std::forward<Args>(args)...));
    }

    Invoker invoke_ = nullptr;
    // The function object kept in place; copied byte for byte with the callback.
    alignas(void*) mutable unsigned char local_[kLocalSize] = {};
    CallbackIdentity identity_;
    std::shared_ptr<void> closure_;  // the function object, for the other closures and WithIdentity
};

}  // namespace runtime

template <>
struct std::hash<runtime::CallbackIdentity> {
    std::size_t operator()(const runtime::CallbackIdentity& identity) const noexcept {
        return identity.Hash();
    }
};

template <class Signature>
struct std::hash<runtime::Callback<Signature>> {
    std::size_t operator()(const runtime::Callback<Signature>& callback) const noexcept {
        return callback.Identity().Hash();
    }
};
