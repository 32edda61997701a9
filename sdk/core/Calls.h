#pragma once
// Calls: what the game asked of a stand-in SDK, told to an observer that tests attach. The stand-ins keep
// no record of their own, so a run with no observer (the shipped game) holds nothing that grows.
//
//   sdk::Calls::Report("cloud.analytics", "LogEvent", {{"name", "level_start"}, {"current_gold",
//   int64_t{40}}});
//
// Report calls the attached observers synchronously on the calling thread, in attach order, with no lock
// held; an observer's exception is logged and the others still run. An observer attached or detached
// during a report takes effect from the next one. Attach and Detach may be called from any thread; an
// observer must outlive its attachment and any report running on another thread when it is detached.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sdk {

// An argument's value as the SDK took it: the kind tells which overload was called.
using CallValue = std::variant<std::monostate, bool, int64_t, double, std::string>;

struct CallArg {
    std::string name;
    CallValue value;

    // One constructor per kind, so that no argument changes kind on the way (a double never becomes an
    // integer, a bool never a number).
    CallArg(std::string n, CallValue v) : name(std::move(n)), value(std::move(v)) {}
    CallArg(std::string n, std::monostate) : name(std::move(n)) {}
    CallArg(std::string n, bool v) : name(std::move(n)), value(v) {}
    CallArg(std::string n, int v) : name(std::move(n)), value(int64_t{v}) {}
    CallArg(std::string n, int64_t v) : name(std::move(n)), value(v) {}
    CallArg(std::string n, double v) : name(std::move(n)), value(v) {}
    CallArg(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    CallArg(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    CallArg(std::string n, std::string_view v) : name(std::move(n)), value(std::string(v)) {}
};

struct Call {
    std::string vendor;  // the stand-in: "cloud.app", "cloud.config", "cloud.analytics", "attribution", ...
    std::string name;    // the operation
    std::vector<CallArg> args;

    // `name(arg: value, ...)`: texts quoted, whole numbers bare, floating values with a fraction digit
    // (1.0), booleans as true/false, empty values as null. Vendor not included.
    std::string Text() const;
    // The value of the first argument of that name, or an empty value.
    const CallValue& Arg(std::string_view argName) const;
};

class CallObserver {
public:
    virtual ~CallObserver() = default;
    virtual void OnCall(const Call& call) = 0;
};

class Calls final {
public:
    Calls() = delete;

    static void Attach(CallObserver& observer);
    static void Detach(CallObserver& observer);
    // True while an observer is attached (lets a stand-in skip building a costly report).
    static bool Observed();

    static void Report(std::string_view vendor, std::string_view name, std::vector<CallArg> args = {});
};

}  // namespace sdk
