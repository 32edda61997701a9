/*
 * Passes each reported call to the attached observers and renders calls as text. The observer list
 * is shared by all threads under a mutex, and an atomic flag, changed under the same mutex,
 * mirrors whether the list has entries. Report tests that flag first, so with nobody attached it
 * takes no lock and builds no Call.
 */
#include "sdk/core/Calls.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <exception>
#include <mutex>
#include <system_error>

#include "engine/Log.h"

namespace sdk {
namespace {

std::mutex gMutex;
std::vector<CallObserver*> gObservers;  // guarded by gMutex
std::atomic<bool> gObserved{false};

// Keeps a double distinguishable from an integer: 1.0 prints as "1" and gains ".0", while "0.5"
// and "1e+20" stay as they are. The "n" in the search set spares "inf" and "nan".
std::string DoubleText(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ec == std::errc{} ? result.ptr : buffer);
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
    return text;
}

std::string ValueText(const CallValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const { return DoubleText(v); }
        std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace

std::string Call::Text() const {
    std::string text = name + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) text += ", ";
        text += args[i].name + ": " + ValueText(args[i].value);
    }
    return text + ")";
}

const CallValue& Call::Arg(std::string_view argName) const {
    // Static because the result is a reference that must outlive the call. An absent argument
    // therefore looks the same as one reported with an empty value.
    static const CallValue kNone;
    for (const CallArg& arg : args)
        if (arg.name == argName) return arg.value;
    return kNone;
}

void Calls::Attach(CallObserver& observer) {
    std::lock_guard hold(gMutex);
    if (std::find(gObservers.begin(), gObservers.end(), &observer) == gObservers.end())
        gObservers.push_back(&observer);
    gObserved.store(true, std::memory_order_release);
}

void Calls::Detach(CallObserver& observer) {
    std::lock_guard hold(gMutex);
    std::erase(gObservers, &observer);
    gObserved.store(!gObservers.empty(), std::memory_order_release);
}

bool Calls::Observed() {
    return gObserved.load(std::memory_order_acquire);
}

void Calls::Report(std::string_view vendor, std::string_view name, std::vector<CallArg> args) {
    if (!Observed()) return;
    std::vector<CallObserver*> observers;
    {
        std::lock_guard hold(gMutex);
        // Observers run from this copy after the lock is released; OnCall could otherwise deadlock
        // by calling Attach or Detach.
        observers = gObservers;
    }
    const Call call{std::string(vendor), std::string(name), std::move(args)};
    for (CallObserver* observer : observers) {
        try {
            observer->OnCall(call);
        } catch (...) {
            engine::Log::Exception(std::current_exception());
        }
    }
}

}  // namespace sdk
