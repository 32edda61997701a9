#pragma once
// AnalyticsManager: the one door through which the game sends analytics events and user properties. It
// starts its sinks at launch, validates every event, and hands it to every sink in list order.
//
// Life cycle: the first manager becomes the instance and is kept across scene loads; a later copy
// destroys its object at once. When its object starts it initialises the sinks in list order (a null
// entry stops the start-up: InitFailed), waits for each sink's token in that order, then InitSuccess;
// wtInit resolves once with the final status.
//
// Sending: refused with an error log, and dropped (never queued), when there is no instance, before the
// start-up has succeeded ("AnalyticsManager not init success"), for an empty name, or for a parameter
// that breaks the parameter rule (AnalyticsUtility). Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "framework/rx/WaitToken.h"
#include "services/analytics/AnalyticsService.h"

namespace Nimbo::AnalyticsSystem {

class AnalyticsManager final : public engine::Component {
public:
    // Scene setting: the sinks, in sending order.
    std::vector<engine::Ref<AnalyticsService>> listAnalyticsService;

    // The live manager, or null. For immediate use.
    static AnalyticsManager* Instance();

    AnalyticsSystem::InitStatus InitStatus() const { return initStatus_; }
    const std::shared_ptr<WaitToken<AnalyticsSystem::InitStatus>> wtInit =
        std::make_shared<WaitToken<AnalyticsSystem::InitStatus>>();

    static void LogEvent(std::string_view eventName);
    // A null parameter (std::nullopt) is refused ("AnalyticsManager - Parameter cannot null").
    static void LogEvent(std::string_view eventName, const std::optional<ParameterObject>& parameter);
    static void LogEvent(std::string_view eventName, std::string parameterName,
                         ParameterValue parameterValue);
    // Sent as one event through the sinks' list slot; every element must pass the parameter rule.
    static void LogEvent(std::string_view eventName, const std::vector<ParameterObject>& parameters);
    static void SetUserProperty(std::string_view propertyName, std::string_view propertyValue);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Init();
    engine::Routine InitRoutine();
    // The instance when events may be sent, else null (refusal logged).
    static AnalyticsManager* Ready();
    template <class Send>
    void EachService(const Send& send);

    AnalyticsSystem::InitStatus initStatus_ = AnalyticsSystem::InitStatus::NotInit;
};

// UserProperty<T>: one user property with the value last sent, so only a change is sent again (held in
// memory only: after a restart every property is sent at its first change away from its starting value).
// T is an integer or a text.
template <class T>
class UserProperty {
public:
    UserProperty(std::string propertyName, T currentValue)
        : name(std::move(propertyName)), lastValue_(std::move(currentValue)) {}

    // When `currentValue` differs from the value last sent: sends it (as text) and keeps it.
    void SetIfChanged(const T& currentValue) {
        if (currentValue == lastValue_) return;
        AnalyticsManager::SetUserProperty(name, Text(currentValue));
        lastValue_ = currentValue;
    }
    const T& LastValue() const { return lastValue_; }

    const std::string name;

private:
    static std::string Text(const T& value) {
        if constexpr (std::is_integral_v<T>) {
            return std::to_string(value);
        } else {
            return std::string(value);
        }
    }

    T lastValue_;
};

}  // namespace Nimbo::AnalyticsSystem
