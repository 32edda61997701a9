/*
 * Turns log calls into entries and delivers them to subscribers, or to stderr when there are none.
 * Write builds the entry and resolves the context's name, then Dispatch queues it on the calling
 * thread and drains that queue. The subscriber list is shared by all threads under a mutex, while
 * the queue and the dispatching flag belong to one thread each. Callbacks therefore run on the
 * thread that logged, and may run on several threads at once.
 */
#include "engine/Log.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Signal.h"
#include "engine/detail/MainThread.h"

namespace engine {
namespace {

struct Sink {
    LogSubscription id;
    std::function<void(const LogEntry&)> callback;
};

struct LogState {
    std::mutex mutex;
    // Shared ownership keeps a sink alive for a dispatch that copied the list before it was
    // unsubscribed.
    std::vector<std::shared_ptr<Sink>> sinks;
    LogSubscription nextId = 1;
};

LogState& State() {
    static LogState* state = new LogState();  // never freed: logging must work during static destruction
    return *state;
}

// Per-thread queue so that a subscriber that logs does not recurse into the sinks.
thread_local bool tDispatching = false;
thread_local std::deque<LogEntry> tPending;
// Limits the entries waiting on one thread; further nested ones go straight to stderr.
constexpr size_t kMaxNested = 256;

std::string Demangle(const char* name) {
    int status = 0;
    // The demangler allocates its result with malloc, hence the free deleter. A name it cannot
    // decode is returned as it came.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                               std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}

void WriteToStderr(const LogEntry& entry) {
    const std::string line = Log::Format(entry);
    std::fprintf(stderr, "%s\n", line.c_str());
}

// Only the outermost call on a thread runs the loop. If a sink logs B while handling A, B is
// queued and goes out after every sink has received A, so all sinks see the same order.
void Dispatch(LogEntry entry) {
    if (tDispatching) {
        if (tPending.size() < kMaxNested) {
            tPending.push_back(std::move(entry));
        } else {
            WriteToStderr(entry);  // a subscriber that keeps logging from itself: stop feeding it
        }
        return;
    }
    tDispatching = true;
    tPending.push_back(std::move(entry));
    while (!tPending.empty()) {
        LogEntry current = std::move(tPending.front());
        tPending.pop_front();
        std::vector<std::shared_ptr<Sink>> sinks;
        {
            std::lock_guard lock(State().mutex);
            // Copied under the lock and called without it, so a callback can subscribe or
            // unsubscribe without deadlock. A sink removed meanwhile may still receive the current
            // entry.
            sinks = State().sinks;
        }
        // Stderr is only the fallback: once any sink is subscribed, output there needs
        // AttachStderrSink as well.
        if (sinks.empty()) {
            WriteToStderr(current);
            continue;
        }
        for (const auto& sink : sinks) {
            try {
                sink->callback(current);
            } catch (...) {
                // A broken sink must not break logging; report it on stderr only.
                std::fprintf(stderr, "[error] log subscriber threw while handling a log entry\n");
            }
        }
    }
    tDispatching = false;
}

}  // namespace

namespace detail {
SubscriptionId NextSubscriptionId() {
    // Atomic, so concurrent callers get distinct ids.
    static std::atomic<SubscriptionId> next{1};
    return next.fetch_add(1);
}
}  // namespace detail

std::string_view ToString(LogKind kind) {
    switch (kind) {
        case LogKind::Error:
            return "error";
        case LogKind::Assert:
            return "assert";
        case LogKind::Warning:
            return "warning";
        case LogKind::Log:
            return "log";
        case LogKind::Exception:
            return "exception";
    }
    // Reached only by a value outside the enumerators.
    return "log";
}

void Log::Write(LogKind kind, std::string_view text, Ref<Object> context, std::string_view stackTrace) {
    LogEntry entry;
    entry.kind = kind;
    entry.text = std::string(text);
    entry.stackTrace = std::string(stackTrace);
    // Recorded on every thread, even where the name cannot be looked up.
    entry.context = context.Id();
    // The handle table is main-thread state; other threads only pass the id along.
    if (!context.IsNull() && detail::IsMainThread()) {
        if (const Object* object = context.Get()) {
            // A component is named after the object it is on.
            const auto* component = dynamic_cast<const Component*>(object);
            entry.contextName = component != nullptr ? component->Owner().Name() : object->Name();
        }
    }
    Dispatch(std::move(entry));
}

void Log::Info(std::string_view text, Ref<Object> context) {
    Write(LogKind::Log, text, context);
}
void Log::Warning(std::string_view text, Ref<Object> context) {
    Write(LogKind::Warning, text, context);
}
void Log::Error(std::string_view text, Ref<Object> context) {
    Write(LogKind::Error, text, context);
}
void Log::AssertFailure(std::string_view text, Ref<Object> context) {
    Write(LogKind::Assert, text, context);
}

void Log::Exception(const std::exception& exception, Ref<Object> context) {
    // typeid on a reference to a polymorphic class gives the thrown object's dynamic type, so a
    // std::runtime_error is not reported as std::exception.
    Write(LogKind::Exception, Demangle(typeid(exception).name()) + ": " + exception.what(), context);
}

void Log::Exception(const std::exception_ptr& exception, Ref<Object> context) {
    if (!exception) return;
    try {
        // An exception_ptr cannot be inspected directly; rethrowing lets the handlers sort
        // standard exceptions from other thrown types.
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        Exception(e, context);
    } catch (...) {
        Write(LogKind::Exception, DescribeException(exception), context);
    }
}

std::string Log::DescribeException(const std::exception_ptr& exception) {
    if (!exception) return "no exception";
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return Demangle(typeid(e).name()) + ": " + e.what();
    } catch (...) {
        // Works only inside a handler. It names types that carry no what(), so a thrown int is
        // described as "int".
        const std::type_info* type = abi::__cxa_current_exception_type();
        return type != nullptr ? Demangle(type->name()) : std::string("unknown exception");
    }
}

LogSubscription Log::Subscribe(std::function<void(const LogEntry&)> sink) {
    std::lock_guard lock(State().mutex);
    const LogSubscription id = State().nextId++;
    State().sinks.push_back(std::make_shared<Sink>(Sink{id, std::move(sink)}));
    return id;
}

void Log::Unsubscribe(LogSubscription subscription) {
    std::lock_guard lock(State().mutex);
    auto& sinks = State().sinks;
    // An id that is unknown or already removed matches nothing and is ignored.
    std::erase_if(sinks, [subscription](const auto& s) { return s->id == subscription; });
}

LogSubscription Log::AttachStderrSink() {
    return Subscribe([](const LogEntry& entry) { WriteToStderr(entry); });
}

// A warning "Low memory" with context "Player" becomes "[warning] Low memory (Player)"; a stack
// trace follows on its own line.
std::string Log::Format(const LogEntry& entry) {
    // Appended piece by piece: `"literal" + std::string&&` trips a false -Wrestrict in GCC 12 at -O3.
    std::string line = "[";
    line += ToString(entry.kind);
    line += "] ";
    line += entry.text;
    if (!entry.contextName.empty()) {
        line += " (";
        line += entry.contextName;
        line += ")";
    }
    if (!entry.stackTrace.empty()) {
        line += "\n";
        line += entry.stackTrace;
    }
    return line;
}

}  // namespace engine
