/*
 * Carries an event from the game to the analytics facade in two steps. AnalyticsEvents::Send
 * writes the log line and calls the run's sink; the default AnalyticsSink::Send converts the
 * integer parameters to the facade's variant type and picks the LogEvent overload by how many
 * there are.
 */
#include "services/analytics/AnalyticsEvents.h"

#include <cstdint>
#include <exception>
#include <limits>
#include <vector>

#include "engine/Log.h"
#include "framework/common/Seam.h"
#include "services/analytics/AnalyticsManager.h"

void AnalyticsEvents::Send(const AnalyticsEvent& event) {
    std::string line = "Analytics: " + event.name;
    for (const AnalyticsParameter& parameter : event.parameters)
        line += " " + parameter.name + "=" + std::to_string(parameter.value);
    // Logged before the sink runs, so the line is there even when the sink throws.
    engine::Log::Info(line);
    try {
        Nimbo::Seam<AnalyticsSink>::Get().Send(event);
    } catch (...) {
        engine::Log::Exception(std::current_exception());
    }
}

void AnalyticsSink::Send(const AnalyticsEvent& event) {
    using Nimbo::AnalyticsSystem::AnalyticsManager;
    using Nimbo::AnalyticsSystem::ParameterObject;
    // Without this check the facade would log an error for every event in a game that has no
    // manager.
    if (AnalyticsManager::Instance() == nullptr) return;
    std::vector<ParameterObject> parameters;
    for (const AnalyticsParameter& p : event.parameters) {
        // 2147483647 still goes out as an int; 2147483648 goes out as a long.
        const bool fits =
            p.value >= std::numeric_limits<int32_t>::min() && p.value <= std::numeric_limits<int32_t>::max();
        parameters.emplace_back(p.name,
                                fits ? Nimbo::AnalyticsSystem::ParameterValue(static_cast<int32_t>(p.value))
                                     : Nimbo::AnalyticsSystem::ParameterValue(p.value));
    }
    if (parameters.empty()) {
        AnalyticsManager::LogEvent(event.name);
    } else if (parameters.size() == 1) {
        AnalyticsManager::LogEvent(event.name, parameters.front());
    } else {
        AnalyticsManager::LogEvent(event.name, parameters);
    }
}
