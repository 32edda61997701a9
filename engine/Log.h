#pragma once
// The engine log. Any thread may log; subscribers are called synchronously on the logging thread, in
// subscription order, with no engine lock held (a subscriber that touches main-thread state must hand the
// entry to the main thread itself). A message logged from inside a subscriber is delivered after the
// current one. With no subscriber at all, entries go to stderr so nothing is lost silently.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "engine/ObjectId.h"
#include "engine/Ref.h"

namespace engine {

class Object;

enum class LogKind { Error, Assert, Warning, Log, Exception };
std::string_view ToString(LogKind kind);

struct LogEntry {
    LogKind kind = LogKind::Log;
    std::string text;
    std::string stackTrace;   // may be empty
    ObjectId context;         // the object the message is about, if any
    std::string contextName;  // its name at logging time (filled on the main thread only)
};

using LogSubscription = uint64_t;

class Log {
public:
    static void Info(std::string_view text, Ref<Object> context = {});
    static void Warning(std::string_view text, Ref<Object> context = {});
    static void Error(std::string_view text, Ref<Object> context = {});
    static void AssertFailure(std::string_view text, Ref<Object> context = {});
    // Text is "<exception type>: <what()>".
    static void Exception(const std::exception& exception, Ref<Object> context = {});
    static void Exception(const std::exception_ptr& exception, Ref<Object> context = {});
    static void Write(LogKind kind, std::string_view text, Ref<Object> context = {},
                      std::string_view stackTrace = {});

    // Returns a non-zero id for Unsubscribe.
    [[nodiscard]] static LogSubscription Subscribe(std::function<void(const LogEntry&)> sink);
    static void Unsubscribe(LogSubscription subscription);
    // The host's sink: one line per entry on stderr.
    [[nodiscard]] static LogSubscription AttachStderrSink();

    // "[kind] text (context)" plus the stack trace on following lines when present.
    static std::string Format(const LogEntry& entry);
    // Type name of the exception held by `exception` (demangled), or "unknown exception".
    static std::string DescribeException(const std::exception_ptr& exception);
};

}  // namespace engine
