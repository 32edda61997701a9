#pragma once
// MulticastCallback<void(Args...)>: an ordered chain of callbacks invoked together, with the semantics of a
// multicast delegate variable.
//
// - `chain += cb` appends; duplicates are allowed and run once per occurrence. Adding an empty callback
//   changes nothing.
// - `chain -= cb` removes the last occurrence of a callback equal to `cb` (identity rules of Callback.h);
//   removing one that is absent changes nothing.
// - Invoke calls the callbacks in order over a snapshot taken when the call starts: a callback may add or
//   remove callbacks of this chain (or assign the chain) during the invocation; the change applies from the
//   next invocation on.
// - An exception thrown by one callback never stops the others and is never lost: Invoke returns the
//   exceptions in call order, InvokeEach hands each to the caller's handler as it happens.
// - Arguments are passed to every callback as lvalues, so each sees the same values.
//
// Thread-safety: like a plain variable. Concurrent invocations of an unchanging chain are safe; changing a
// chain while another thread uses it needs a lock. Copies are cheap and share the list until changed.
#include <concepts>
#include <cstddef>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/Callback.h"

namespace runtime {

template <class Signature>
class MulticastCallback;

template <class... Args>
class MulticastCallback<void(Args...)> {
    static_assert((!std::is_rvalue_reference_v<Args> && ...),
                  "MulticastCallback passes each argument to several callbacks; rvalue references cannot be");

public:
    using Element = Callback<void(Args...)>;

    MulticastCallback() = default;
    MulticastCallback(Element callback) {
        *this += std::move(callback);
    }  // NOLINT(google-explicit-constructor)

    MulticastCallback& operator+=(Element callback) {
        if (callback.IsEmpty()) return *this;
        auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
        next->push_back(std::move(callback));
        list_ = std::move(next);
        return *this;
    }

    MulticastCallback& operator-=(const Element& callback) {
        if (!list_) return *this;
        for (auto i = list_->size(); i-- > 0;) {
            if ((*list_)[i] != callback) continue;
            if (list_->size() == 1) {
                list_.reset();
            } else {
                auto next = std::make_shared<List>(*list_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                list_ = std::move(next);
            }
            break;
        }
        return *this;
    }

    std::size_t Count() const noexcept { return list_ ? list_->size() : 0; }
    bool IsEmpty() const noexcept { return !list_; }
    explicit operator bool() const noexcept { return static_cast<bool>(list_); }
    void Clear() noexcept { list_.reset(); }

    bool Contains(const Element& callback) const {
        if (!list_) return false;
        for (const auto& c : *list_) {
            if (c == callback) return true;
        }
        return false;
    }

    // The callbacks in call order, as of now.
    std::vector<Element> Snapshot() const { return list_ ? *list_ : List(); }

    // Calls every callback; returns the exceptions they threw, in call order (empty when none threw).
    [[nodiscard]] std::vector<std::exception_ptr> Invoke(Args... args) const {
        std::vector<std::exception_ptr> errors;
        InvokeEach([&errors](std::exception_ptr error) { errors.push_back(std::move(error)); }, args...);
        return errors;
    }

    // Calls every callback; `onError(std::exception_ptr)` receives each exception as it is thrown, and the
    // next callback runs after it returns. An exception thrown by `onError` itself propagates.
    template <std::invocable<std::exception_ptr> OnError>
    void InvokeEach(OnError&& onError, Args... args) const {
        const std::shared_ptr<const List> snapshot = list_;
        if (!snapshot) return;
        for (const auto& callback : *snapshot) {
            try {
                callback(args...);
            } catch (...) {
                onError(std::current_exception());
            }
        }
    }

private:
    using List = std::vector<Element>;
    std::shared_ptr<const List> list_;  // never an empty list: no callbacks is nullptr
};

}  // namespace runtime
