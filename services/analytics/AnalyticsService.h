#pragma once
// The analytics vocabulary: the start-up states, a named event parameter, and AnalyticsService, one sink
// the analytics facade sends to.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Component.h"
#include "framework/rx/WaitToken.h"

namespace Nimbo::AnalyticsSystem {

enum class InitStatus { NotInit = 0, Initing = 1, InitSuccess = 2, InitFailed = 3 };

// A parameter's value: a 32-bit or 64-bit integer, a 32-bit or 64-bit float, or a text; empty
// (std::monostate) stands for a missing value.
using ParameterValue = std::variant<std::monostate, int32_t, int64_t, float, double, std::string>;

class ParameterObject {
public:
    ParameterObject(std::string parameterName, ParameterValue parameterValue)
        : name(std::move(parameterName)), value(std::move(parameterValue)) {}

    const std::string name;
    const ParameterValue value;
};

// The supported value types and their names ("int", "long", "float", "double", "string"; "null").
class AnalyticsUtility final {
public:
    AnalyticsUtility() = delete;

    static std::string_view TypeName(const ParameterValue& value);
    // The facade's parameter rule (errors logged): a present parameter with a name and a value, a text
    // value not empty. The value's type is left to the sinks.
    static bool IsValidParameter(const ParameterObject* parameter);
};

// One analytics sink (a component). The facade calls it on the main thread, in list order; an exception
// it throws is logged and does not reach the caller or the other sinks.
class AnalyticsService : public engine::Component {
public:
    // Ends when the sink is ready or gave up (either way the facade goes on).
    virtual std::shared_ptr<WaitToken<>> Initialize() = 0;
    virtual void LogEvent(std::string_view eventName) = 0;
    virtual void LogEvent(std::string_view eventName, const ParameterObject& parameter) = 0;
    virtual void LogEvent(std::string_view eventName, const std::vector<ParameterObject>& parameters) = 0;
    virtual void SetUserProperty(std::string_view propertyName, std::string_view propertyValue) = 0;
};

}  // namespace Nimbo::AnalyticsSystem
