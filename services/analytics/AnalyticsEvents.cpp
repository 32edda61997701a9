#include "services/analytics/AnalyticsEvents.h"

#include <exception>

#include "engine/Log.h"
#include "framework/common/Seam.h"

void AnalyticsEvents::Send(const AnalyticsEvent& event) {
    std::string line = "Analytics: " + event.name;
    for (const AnalyticsParameter& parameter : event.parameters)
        line += " " + parameter.name + "=" + std::to_string(parameter.value);
    engine::Log::Info(line);
    try {
        Nimbo::Seam<AnalyticsSink>::Get().Send(event);
    } catch (...) {
        engine::Log::Exception(std::current_exception());
    }
}
