#pragma once
// Script<T>: the answers a stand-in gives to one kind of call. Each call takes one reply: the first one
// queued with Then() (once), else the standing reply set with Always() (the settings file's, or the
// stand-in's default). Tests script a sequence; a player's run uses the standing reply only.
//
//   app.Script().dependencyCheck.Then(Reply<Dependencies>::Ok(Dependencies::Available).AfterFrames(30));
//
// Main thread only (the stand-ins are called and scripted there).
#include <deque>
#include <utility>

#include "sdk/core/Reply.h"

namespace sdk {

template <class T = std::monostate>
class Script {
public:
    Script() = default;
    explicit Script(Reply<T> standing) : standing_(std::move(standing)) {}

    // The reply to every call that finds nothing queued.
    void Always(Reply<T> reply) { standing_ = std::move(reply); }
    // The reply to the next call that finds nothing queued before it.
    void Then(Reply<T> reply) { queued_.push_back(std::move(reply)); }
    // Drops the queued replies; the standing one stays.
    void ClearQueued() { queued_.clear(); }

    // The reply to one call (removes it from the queue).
    Reply<T> Take() {
        if (queued_.empty()) return standing_;
        Reply<T> next = std::move(queued_.front());
        queued_.pop_front();
        return next;
    }
    const Reply<T>& Standing() const { return standing_; }
    size_t QueuedCount() const { return queued_.size(); }

private:
    Reply<T> standing_{};
    std::deque<Reply<T>> queued_;
};

}  // namespace sdk
