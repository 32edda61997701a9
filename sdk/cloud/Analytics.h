#pragma once
// Analytics: the cloud platform's event collection. Events and user properties go to the platform
// (here: to the call observer only). Each overload reports under its own operation name, so a caller
// can tell which one a value went through: "LogEvent" (no parameter), "LogEventInt", "LogEventLong",
// "LogEventDouble", "LogEventText" (one parameter), "LogEventList" (a parameter list),
// "SetUserProperty", "SetCollectionEnabled". The stand-in itself enforces no naming rule and keeps
// nothing but the collection switch. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/EngineSystem.h"

namespace sdk::cloud {

struct EventParameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;
};

class Analytics final : public engine::EngineSystem {
public:
    // The current engine instance's (made on first use).
    static Analytics& Get();

    void SetCollectionEnabled(bool enabled);
    bool CollectionEnabled() const { return collectionEnabled_; }

    void LogEvent(std::string_view name);
    void LogEvent(std::string_view name, std::string_view parameter, int32_t value);
    void LogEvent(std::string_view name, std::string_view parameter, int64_t value);
    void LogEvent(std::string_view name, std::string_view parameter, double value);
    void LogEvent(std::string_view name, std::string_view parameter, std::string_view value);
    void LogEvent(std::string_view name, const std::vector<EventParameter>& parameters);
    void SetUserProperty(std::string_view name, std::string_view value);

private:
    bool collectionEnabled_ = false;
};

}  // namespace sdk::cloud
