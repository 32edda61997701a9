#pragma once
// EventList<Args...>: the handlers of one SDK event. Add returns an id, Remove takes exactly that handler
// away again (an id it does not know changes nothing). Raise calls a snapshot of the handlers in the
// order added, so a handler may add or remove handlers (itself included) while it runs; a handler's
// exception is logged and the others still run. Raise may come on any thread (the SDK's choice); Add,
// Remove and Raise each take the list's lock only to copy or change it, never while handlers run.
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace sdk::adnet {

using HandlerId = uint64_t;

template <class... Args>
class EventList {
public:
    using Handler = std::function<void(Args...)>;

    HandlerId Add(Handler handler) {
        std::lock_guard hold(mutex_);
        const HandlerId id = ++lastId_;
        handlers_.emplace_back(id, std::move(handler));
        return id;
    }
    void Remove(HandlerId id) {
        std::lock_guard hold(mutex_);
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }
    size_t Count() const {
        std::lock_guard hold(mutex_);
        return handlers_.size();
    }
    void Raise(Args... args) const {
        std::vector<std::pair<HandlerId, Handler>> snapshot;
        {
            std::lock_guard hold(mutex_);
            snapshot = handlers_;
        }
        for (const auto& [id, handler] : snapshot) {
            try {
                handler(args...);
            } catch (...) {
                engine::Log::Exception(std::current_exception());
            }
        }
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<HandlerId, Handler>> handlers_;
    HandlerId lastId_ = 0;
};

}  // namespace sdk::adnet
