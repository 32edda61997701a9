#pragma once
// VariableRx<T>: an observable value. Every assignment stores the value and then emits it through its own
// main-thread subject, also when the value does not change; a new subscriber is not told the current value.
// An assignment on another thread stores at once and the subscribers see that assignment's value on the
// main thread in a later frame. The stored value is guarded by a small lock, so any thread may read and
// assign it (concurrent assignments leave the last store; each one's value is emitted).
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>

#include "framework/rx/Subject.h"
#include "framework/rx/SubscribeExtension.h"

namespace Nimbo::RxSystem {

template <class T>
class VariableRx {
public:
    VariableRx() : VariableRx(T{}) {}
    // Emits nothing.
    explicit VariableRx(T value) : value_(std::move(value)) {}
    VariableRx(const VariableRx&) = delete;
    VariableRx& operator=(const VariableRx&) = delete;

    T Value() const {
        std::lock_guard hold(mutex_);
        return value_;
    }
    void SetValue(T value) {
        {
            std::lock_guard hold(mutex_);
            value_ = value;
        }
        subject_->Emit(value);
    }

    [[nodiscard]] DisposablePtr Subscribe(ActionFor<T> callBack) {
        return SubscribeExtension::Subscribe(subject_, std::move(callBack));
    }
    [[nodiscard]] DisposablePtr SubscribeOnce(ActionFor<T> callBack) {
        return SubscribeExtension::SubscribeOnce(subject_, std::move(callBack));
    }
    [[nodiscard]] DisposablePtr SubscribeUntilDestroy(ActionFor<T> callBack,
                                                      engine::Ref<engine::Object> object) {
        return SubscribeExtension::SubscribeUntilDestroy(subject_, std::move(callBack), object);
    }
    [[nodiscard]] DisposablePtr SubscribeOnceUntilDestroy(ActionFor<T> callBack,
                                                          engine::Ref<engine::Object> object) {
        return SubscribeExtension::SubscribeOnceUntilDestroy(subject_, std::move(callBack), object);
    }

private:
    mutable std::mutex mutex_;
    T value_;
    std::shared_ptr<Subject<T>> subject_ = std::make_shared<Subject<T>>();
};

// The closed forms: a default of 0 (false) and an implicit conversion that reads Value().
class IntRx final : public VariableRx<std::int32_t> {
public:
    IntRx() = default;
    operator std::int32_t() const { return Value(); }  // NOLINT(google-explicit-constructor)
};

class LongRx final : public VariableRx<std::int64_t> {
public:
    LongRx() = default;
    operator std::int64_t() const { return Value(); }  // NOLINT(google-explicit-constructor)
};

class FloatRx final : public VariableRx<float> {
public:
    FloatRx() = default;
    operator float() const { return Value(); }  // NOLINT(google-explicit-constructor)
};

class DoubleRx final : public VariableRx<double> {
public:
    DoubleRx() = default;
    operator double() const { return Value(); }  // NOLINT(google-explicit-constructor)
};

class BoolRx final : public VariableRx<bool> {
public:
    BoolRx() = default;
    operator bool() const { return Value(); }  // NOLINT(google-explicit-constructor)
};

class ByteRx final : public VariableRx<std::uint8_t> {
public:
    ByteRx() = default;
    operator std::uint8_t() const { return Value(); }  // NOLINT(google-explicit-constructor)
};

}  // namespace Nimbo::RxSystem
