#pragma once
// ObserverAction<T>: an observer that calls a callback at every emission (ObserverAction<> for emissions
// without a payload). Each instance is a distinct observer, whatever callback it wraps. An empty callback
// makes an observer that does nothing.
#include <utility>

#include "framework/rx/Observer.h"

namespace Nimbo::RxSystem {

template <class T>
class ObserverAction final : public Observer<T> {
public:
    explicit ObserverAction(ActionFor<T> action) : action_(std::move(action)) {
        if (action_) this->directAction_ = &action_;
    }
    ObserverAction(const ObserverAction&) = delete;
    ObserverAction& operator=(const ObserverAction&) = delete;
    void Emit(const T& value) override {
        if (action_) action_(value);
    }

private:
    ActionFor<T> action_;
};

template <>
class ObserverAction<void> final : public Observer<void> {
public:
    explicit ObserverAction(Action action) : action_(std::move(action)) {
        if (action_) directAction_ = &action_;
    }
    ObserverAction(const ObserverAction&) = delete;
    ObserverAction& operator=(const ObserverAction&) = delete;
    void Emit() override {
        if (action_) action_();
    }

private:
    Action action_;
};

}  // namespace Nimbo::RxSystem
