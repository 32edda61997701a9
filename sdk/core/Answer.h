#pragma once
// Turning a Reply into the answer of one call. A stand-in takes the reply from its Script and hands it to
// Answer (callbacks) or AnswerTask (a task that the caller polls or continues):
//
//   runtime::Task<Status> Check() {
//       Calls::Report("cloud.app", "CheckDependencies");
//       return AnswerTask(script_.Take());   // Throw replies throw SdkException from here
//   }
//
// Value -> onValue / a completed task; Error -> onError / a task faulted with SdkException; Cancel ->
// onCancel (onError with the reply's error when none is given) / a canceled task; Never -> nothing (the
// task stays unfinished); Throw -> SdkException thrown from Answer itself, before anything is scheduled.
// The answer runs when and where the reply's timing says (Scheduler.h). Main thread only.
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

#include "runtime/Task.h"
#include "runtime/TaskCompletionSource.h"
#include "sdk/core/Reply.h"
#include "sdk/core/Scheduler.h"

namespace sdk {

template <class T>
void Answer(const Reply<T>& reply, std::function<void(const T&)> onValue,
            std::function<void(const SdkError&)> onError, std::function<void()> onCancel = {}) {
    switch (reply.kind) {
        case ReplyKind::Throw:
            throw SdkException(reply.error);
        case ReplyKind::Never:
            return;
        case ReplyKind::Value:
            Scheduler::Get().Schedule(reply.timing, [onValue = std::move(onValue), value = reply.value] {
                if (onValue) onValue(value);
            });
            return;
        case ReplyKind::Error:
            Scheduler::Get().Schedule(reply.timing, [onError = std::move(onError), error = reply.error] {
                if (onError) onError(error);
            });
            return;
        case ReplyKind::Cancel:
            Scheduler::Get().Schedule(reply.timing, [onCancel = std::move(onCancel),
                                                     onError = std::move(onError), error = reply.error] {
                if (onCancel) {
                    onCancel();
                } else if (onError) {
                    onError(error);
                }
            });
            return;
    }
}

// T = std::monostate gives a runtime::Task<> (no value).
template <class T>
auto AnswerTask(const Reply<T>& reply) {
    using Value = std::conditional_t<std::is_same_v<T, std::monostate>, void, T>;
    runtime::TaskCompletionSource<Value> source;
    runtime::Task<Value> task = source.GetTask();
    Answer<T>(
        reply,
        [source](const T& value) mutable {
            if constexpr (std::is_void_v<Value>) {
                (void)value;
                source.TrySetResult();
            } else {
                source.TrySetResult(value);
            }
        },
        [source](const SdkError& error) mutable {
            source.TrySetException(std::make_exception_ptr(SdkException(error)));
        },
        [source]() mutable { source.TrySetCanceled(); });
    return task;
}

}  // namespace sdk
