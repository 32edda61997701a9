#pragma once
// Signal<Args...>: a main-thread notification list (scene loaded, app pause, ...).
// Iteration contract of Emit: the callbacks subscribed when Emit starts are called in subscription order;
// one unsubscribed during the emission is not called afterwards; one subscribed during it is first called
// by the next emission. An exception from a callback is logged and the others still run.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Log.h"

namespace engine {

using SubscriptionId = uint64_t;

namespace detail {
// Unique across every signal and every engine instance, so a stale id never removes someone else.
SubscriptionId NextSubscriptionId();
}  // namespace detail

template <class... Args>
class Signal {
public:
    [[nodiscard]] SubscriptionId Subscribe(std::function<void(Args...)> callback) {
        auto slot = std::make_shared<Slot>();
        slot->id = detail::NextSubscriptionId();
        slot->callback = std::move(callback);
        slots_.push_back(slot);
        return slot->id;
    }
    // True when the id was subscribed.
    bool Unsubscribe(SubscriptionId id) {
        for (auto it = slots_.begin(); it != slots_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->active = false;
                slots_.erase(it);
                return true;
            }
        }
        return false;
    }
    void Emit(Args... args) {
        const std::vector<std::shared_ptr<Slot>> snapshot = slots_;
        for (const auto& slot : snapshot) {
            if (!slot->active || !slot->callback) continue;
            try {
                slot->callback(args...);
            } catch (...) {
                Log::Exception(std::current_exception());
            }
        }
    }
    size_t Count() const { return slots_.size(); }
    void Clear() {
        for (auto& slot : slots_) slot->active = false;
        slots_.clear();
    }

private:
    struct Slot {
        SubscriptionId id = 0;
        std::function<void(Args...)> callback;
        bool active = true;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace engine
