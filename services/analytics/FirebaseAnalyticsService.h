#pragma once
// FirebaseAnalyticsService: the analytics sink over the cloud platform's analytics. Ready once the
// Firebase start-up has ended, whatever its outcome (collection is then switched on). Each parameter goes
// through the platform overload of its type: int, long, double (a float is widened first) or text.
// Main thread only.
#include "services/analytics/AnalyticsService.h"

namespace Nimbo::AnalyticsSystem::FirebaseAnalyticsService {

class FirebaseAnalyticsService final : public AnalyticsService {
public:
    std::shared_ptr<WaitToken<>> Initialize() override;
    void LogEvent(std::string_view eventName) override;
    void LogEvent(std::string_view eventName, const ParameterObject& parameter) override;
    void LogEvent(std::string_view eventName, const std::vector<ParameterObject>& parameters) override;
    void SetUserProperty(std::string_view propertyName, std::string_view propertyValue) override;
};

}  // namespace Nimbo::AnalyticsSystem::FirebaseAnalyticsService
