/*
 * Passes analytics events and user properties on as call reports, with the overload chosen by the
 * value's type deciding the operation name. Only the collection switch is stored.
 */
#include "sdk/cloud/Analytics.h"

#include "engine/Engine.h"
#include "sdk/core/Calls.h"

namespace sdk::cloud {
namespace {
constexpr std::string_view kVendor = "cloud.analytics";
}  // namespace

Analytics& Analytics::Get() {
    return engine::Engine::Instance().GetSystem<Analytics>();
}

void Analytics::SetCollectionEnabled(bool enabled) {
    collectionEnabled_ = enabled;
    Calls::Report(kVendor, "SetCollectionEnabled", {{"enabled", enabled}});
}

void Analytics::LogEvent(std::string_view name) {
    Calls::Report(kVendor, "LogEvent", {{"name", name}});
}

void Analytics::LogEvent(std::string_view name, std::string_view parameter, int32_t value) {
    // The caller's parameter name becomes the argument name: "level_up" with "level" and 3 reports
    // name=level_up, level=3.
    Calls::Report(kVendor, "LogEventInt", {{"name", name}, {std::string(parameter), value}});
}

void Analytics::LogEvent(std::string_view name, std::string_view parameter, int64_t value) {
    Calls::Report(kVendor, "LogEventLong", {{"name", name}, {std::string(parameter), value}});
}

void Analytics::LogEvent(std::string_view name, std::string_view parameter, double value) {
    Calls::Report(kVendor, "LogEventDouble", {{"name", name}, {std::string(parameter), value}});
}

void Analytics::LogEvent(std::string_view name, std::string_view parameter, std::string_view value) {
    Calls::Report(kVendor, "LogEventText", {{"name", name}, {std::string(parameter), value}});
}

void Analytics::LogEvent(std::string_view name, const std::vector<EventParameter>& parameters) {
    // Saves copying the whole parameter list when nobody observes.
    if (!Calls::Observed()) return;
    std::vector<CallArg> args{{"name", name}};
    // The visitor passes on the type the variant holds, so an int64_t, a double and a string each
    // build their argument unconverted. An empty list still reports, with the event name alone.
    for (const EventParameter& p : parameters)
        std::visit([&](const auto& v) { args.emplace_back(p.name, v); }, p.value);
    Calls::Report(kVendor, "LogEventList", std::move(args));
}

void Analytics::SetUserProperty(std::string_view name, std::string_view value) {
    Calls::Report(kVendor, "SetUserProperty", {{"name", name}, {"value", value}});
}

}  // namespace sdk::cloud
