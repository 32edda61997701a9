/*
 * Passes events and user properties first to the debug view and then to the call observer. The
 * single-parameter overloads differ in the value's type and in the operation name they report; the
 * list overload builds its arguments once and uses them for both. No event is kept here: the one
 * stored member is the collection switch.
 */
#include "sdk/cloud/Analytics.h"

#include "engine/Engine.h"
#include "sdk/core/Calls.h"
#include "sdk/core/DebugView.h"

namespace sdk::cloud {
namespace {
constexpr std::string_view kVendor = "cloud.analytics";
constexpr std::string_view kService = "Analytics";

void ShowEvent(std::string_view name, std::vector<CallArg> parameters = {}) {
    DebugView::Show(kService, "event", name, std::move(parameters));
}
}  // namespace

Analytics& Analytics::Get() {
    return engine::Engine::Instance().GetSystem<Analytics>();
}

void Analytics::SetCollectionEnabled(bool enabled) {
    collectionEnabled_ = enabled;
    Calls::Report(kVendor, "SetCollectionEnabled", {{"enabled", enabled}});
}

void Analytics::LogEvent(std::string_view name) {
    ShowEvent(name);
    Calls::Report(kVendor, "LogEvent", {{"name", name}});
}

void Analytics::LogEvent(std::string_view name, std::string_view parameter, int32_t value) {
    ShowEvent(name, {{std::string(parameter), value}});
    // CallArg widens an int32_t to int64_t, so 40 arrives as the same value from this overload and
    // from the int64_t one; only the operation name tells them apart.
    Calls::Report(kVendor, "LogEventInt", {{"name", name}, {std::string(parameter), value}});
}

void Analytics::LogEvent(std::string_view name, std::string_view parameter, int64_t value) {
    ShowEvent(name, {{std::string(parameter), value}});
    Calls::Report(kVendor, "LogEventLong", {{"name", name}, {std::string(parameter), value}});
}

void Analytics::LogEvent(std::string_view name, std::string_view parameter, double value) {
    ShowEvent(name, {{std::string(parameter), value}});
    Calls::Report(kVendor, "LogEventDouble", {{"name", name}, {std::string(parameter), value}});
}

void Analytics::LogEvent(std::string_view name, std::string_view parameter, std::string_view value) {
    ShowEvent(name, {{std::string(parameter), value}});
    Calls::Report(kVendor, "LogEventText", {{"name", name}, {std::string(parameter), value}});
}

void Analytics::LogEvent(std::string_view name, const std::vector<EventParameter>& parameters) {
    std::vector<CallArg> shown;
    // The generic visitor passes each alternative in its own type, which picks the matching
    // CallArg constructor: an int64_t 3 stays whole and a double 3.0 stays floating.
    for (const EventParameter& p : parameters)
        std::visit([&](const auto& v) { shown.emplace_back(p.name, v); }, p.value);
    // Passed as a copy, because the same arguments are moved into the report below.
    ShowEvent(name, shown);
    if (!Calls::Observed()) return;
    std::vector<CallArg> args{{"name", name}};
    for (CallArg& arg : shown) args.push_back(std::move(arg));
    Calls::Report(kVendor, "LogEventList", std::move(args));
}

void Analytics::SetUserProperty(std::string_view name, std::string_view value) {
    DebugView::Show(kService, "user property", name, {{"value", value}});
    Calls::Report(kVendor, "SetUserProperty", {{"name", name}, {"value", value}});
}

}  // namespace sdk::cloud
