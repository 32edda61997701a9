#pragma once
// Reply<T>: how a stand-in answers one call: with a value, an error, a cancel, by throwing from the call
// itself, or never; and when and where the answer comes (Timing).
//
//   sdk::Reply<int>::Ok(7).AfterFrames(3)                  // the value, at the start of the 3rd frame after
//   sdk::Reply<int>::Fail(2, "no fill").AfterSeconds(1.5)  // an error once 1.5 s of real time have passed
//   sdk::Reply<int>::Ok(7).OnWorkerThread()                // the answer runs on a worker thread
//   sdk::Reply<>::Throws("not started")                    // the call itself throws SdkException
//   sdk::Reply<>::Never()                                  // no answer at all
//
// What "error" and "cancel" mean for a given call (a faulted task, an error callback with a code) is the
// stand-in's to say on its header. Plain values; any thread.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace sdk {

// When and where an answer is delivered (see Scheduler.h). The default answers at the start of the next
// frame, on the main thread. frames = 0 and seconds = 0 answer before the call returns.
struct Timing {
    int frames = 1;
    // Real time since the call; both conditions must hold.
    double seconds = 0.0;
    // The answer runs on a worker thread, and the frame (or the call) waits for it to end.
    bool workerThread = false;

    bool Immediate() const { return frames <= 0 && seconds <= 0.0; }
};

struct SdkError {
    int64_t code = 0;
    std::string message;
};

// What a stand-in throws for a Throws reply, and the exception of a task faulted by a Fail reply.
class SdkException : public std::runtime_error {
public:
    explicit SdkException(SdkError error)
        : std::runtime_error(error.message.empty() ? "sdk error " + std::to_string(error.code)
                                                   : error.message),
          error_(std::move(error)) {}
    const SdkError& Error() const noexcept { return error_; }

private:
    SdkError error_;
};

enum class ReplyKind { Value, Error, Cancel, Throw, Never };

template <class T = std::monostate>
struct Reply {
    ReplyKind kind = ReplyKind::Value;
    T value{};
    SdkError error{};
    Timing timing{};

    static Reply Ok(T v = T{}) {
        Reply reply;
        reply.value = std::move(v);
        return reply;
    }
    static Reply Fail(int64_t code, std::string message = {}) {
        Reply reply;
        reply.kind = ReplyKind::Error;
        reply.error = {code, std::move(message)};
        return reply;
    }
    static Reply Canceled() {
        Reply reply;
        reply.kind = ReplyKind::Cancel;
        return reply;
    }
    static Reply Throws(std::string message, int64_t code = 0) {
        Reply reply;
        reply.kind = ReplyKind::Throw;
        reply.error = {code, std::move(message)};
        return reply;
    }
    static Reply Never() {
        Reply reply;
        reply.kind = ReplyKind::Never;
        return reply;
    }

    Reply& AfterFrames(int frames) & {
        timing.frames = frames;
        return *this;
    }
    Reply&& AfterFrames(int frames) && { return std::move(AfterFrames(frames)); }
    Reply& AfterSeconds(double seconds) & {
        timing.seconds = seconds;
        return *this;
    }
    Reply&& AfterSeconds(double seconds) && { return std::move(AfterSeconds(seconds)); }
    // Frames 0 and seconds 0: the answer comes before the call returns.
    Reply& AtOnce() & {
        timing.frames = 0;
        timing.seconds = 0.0;
        return *this;
    }
    Reply&& AtOnce() && { return std::move(AtOnce()); }
    Reply& OnWorkerThread(bool worker = true) & {
        timing.workerThread = worker;
        return *this;
    }
    Reply&& OnWorkerThread(bool worker = true) && { return std::move(OnWorkerThread(worker)); }
    Reply& WithTiming(Timing t) & {
        timing = t;
        return *this;
    }
    Reply&& WithTiming(Timing t) && { return std::move(WithTiming(t)); }
};

}  // namespace sdk
