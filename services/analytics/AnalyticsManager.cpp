/*
 * Starts the listed sinks once, then passes each accepted event or user property to them. Start-up
 * runs as a routine that moves initStatus_ from NotInit through Initing to a final state and then
 * resolves wtInit. Each static send first goes through Ready, which lets it on only in
 * InitSuccess, then checks its names and values, and last reaches the sinks through EachService,
 * which keeps one sink's exception away from the others.
 */
#include "services/analytics/AnalyticsManager.h"

#include <exception>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "framework/common/FirstInstance.h"

namespace Nimbo::AnalyticsSystem {

std::string_view AnalyticsUtility::TypeName(const ParameterValue& value) {
    // Indexed by the variant's active alternative, so the order must match ParameterValue: an
    // int64_t has index 2 and gives "long". A type added to the variant needs its name at the same
    // position.
    constexpr std::string_view kNames[] = {"null", "int", "long", "float", "double", "string"};
    return kNames[value.index()];
}

bool AnalyticsUtility::IsValidParameter(const ParameterObject* parameter) {
    if (parameter == nullptr) {
        engine::Log::Error("AnalyticsManager - Parameter cannot null");
        return false;
    }
    if (parameter->name.empty()) {
        engine::Log::Error("AnalyticsManager - Parameter name cannot empty");
        return false;
    }
    if (std::holds_alternative<std::monostate>(parameter->value)) {
        engine::Log::Error(
            engine::Concat({"AnalyticsManager - Parameter value cannot null: ", parameter->name}));
        return false;
    }
    // Only text can fail here; a number passes whatever its value, 0 included.
    if (const auto* text = std::get_if<std::string>(&parameter->value); text != nullptr && text->empty()) {
        engine::Log::Error(
            engine::Concat({"AnalyticsManager - Parameter string value cannot empty: ", parameter->name}));
        return false;
    }
    return true;
}

AnalyticsManager* AnalyticsManager::Instance() {
    return FirstInstance<AnalyticsManager>::Get();
}

void AnalyticsManager::OnCreate() {
    (void)FirstInstance<AnalyticsManager>::Claim(*this, {.keepAcrossLoads = true});
}

void AnalyticsManager::OnStart() {
    Init();
}

void AnalyticsManager::OnDestroy() {
    FirstInstance<AnalyticsManager>::Release(*this);
}

// Only the first call starts the routine. Later calls just log the state, and a failed start-up is
// not tried again.
void AnalyticsManager::Init() {
    switch (initStatus_) {
        case AnalyticsSystem::InitStatus::NotInit:
            (void)StartRoutine(InitRoutine(), "AnalyticsManager.Init");
            return;
        case AnalyticsSystem::InitStatus::Initing:
            engine::Log::Info("AnalyticsManager initing before");
            return;
        case AnalyticsSystem::InitStatus::InitSuccess:
            engine::Log::Info("AnalyticsManager init success before");
            return;
        case AnalyticsSystem::InitStatus::InitFailed:
            engine::Log::Info("AnalyticsManager init failed before");
            return;
    }
}

engine::Routine AnalyticsManager::InitRoutine() {
    initStatus_ = AnalyticsSystem::InitStatus::Initing;
    engine::Log::Info("AnalyticsManager init...");
    std::vector<std::shared_ptr<WaitToken<>>> tokens;
    // Calls Initialize on every sink before waiting for one, so their start-ups can overlap. With
    // a null third entry the first two sinks have already been started when the routine gives up,
    // yet no event will reach them.
    for (const engine::Ref<AnalyticsService>& entry : listAnalyticsService) {
        AnalyticsService* service = entry.Get();
        if (service == nullptr) {
            engine::Log::Error("AnalyticsManager init failed: list service contains null service");
            // The status is set before the token resolves, so code woken by wtInit already reads
            // the final state; on success it can send at once.
            initStatus_ = AnalyticsSystem::InitStatus::InitFailed;
            wtInit->SetResult(initStatus_);
            co_return;
        }
        tokens.push_back(service->Initialize());
    }
    // Waiting in list order still ends only when the slowest sink is done. A null token counts as
    // ready. Each other token has to resolve, because events are refused while the status is
    // Initing.
    for (const std::shared_ptr<WaitToken<>>& token : tokens) {
        if (token != nullptr) co_await token;
    }
    initStatus_ = AnalyticsSystem::InitStatus::InitSuccess;
    wtInit->SetResult(initStatus_);
    engine::Log::Info("AnalyticsManager init success");
}

// The gate of every send. It returns the manager rather than a bool so that the caller works on
// the same instance that was checked.
AnalyticsManager* AnalyticsManager::Ready() {
    AnalyticsManager* manager = Instance();
    if (manager == nullptr) {
        engine::Log::Error("AnalyticsManager Instance not exist");
        return nullptr;
    }
    if (manager->initStatus_ != AnalyticsSystem::InitStatus::InitSuccess) {
        engine::Log::Error("AnalyticsManager not init success");
        return nullptr;
    }
    return manager;
}

template <class Send>
void AnalyticsManager::EachService(const Send& send) {
    // A copy: a sink that edits the list while it is called does not disturb this event.
    const std::vector<engine::Ref<AnalyticsService>> services = listAnalyticsService;
    for (const engine::Ref<AnalyticsService>& entry : services) {
        AnalyticsService* service = entry.Get();
        // A null entry fails the start-up, but here it is only skipped, so the remaining sinks
        // still get the event.
        if (service == nullptr) continue;
        // The try is inside the loop: if the first of three sinks throws, the other two are still
        // called.
        try {
            send(*service);
        } catch (...) {
            engine::Log::Exception(std::current_exception());
        }
    }
}

void AnalyticsManager::LogEvent(std::string_view eventName) {
    AnalyticsManager* manager = Ready();
    if (manager == nullptr) return;
    if (eventName.empty()) {
        engine::Log::Error("AnalyticsManager - Event name cannot empty");
        return;
    }
    manager->EachService([&](AnalyticsService& service) { service.LogEvent(eventName); });
}

void AnalyticsManager::LogEvent(std::string_view eventName, const std::optional<ParameterObject>& parameter) {
    AnalyticsManager* manager = Ready();
    if (manager == nullptr) return;
    if (eventName.empty()) {
        engine::Log::Error("AnalyticsManager - Event name cannot empty");
        return;
    }
    // Must come before the dereference of the optional below, which is valid only when a parameter
    // is present.
    if (!AnalyticsUtility::IsValidParameter(parameter ? &*parameter : nullptr)) return;
    manager->EachService([&](AnalyticsService& service) { service.LogEvent(eventName, *parameter); });
}

// Wraps the pair in a list of one, so the sinks get it through their list slot, whereas a
// ParameterObject passed alone uses the single slot.
void AnalyticsManager::LogEvent(std::string_view eventName, std::string parameterName,
                                ParameterValue parameterValue) {
    LogEvent(eventName, std::vector<ParameterObject>{
                            ParameterObject(std::move(parameterName), std::move(parameterValue))});
}

void AnalyticsManager::LogEvent(std::string_view eventName, const std::vector<ParameterObject>& parameters) {
    AnalyticsManager* manager = Ready();
    if (manager == nullptr) return;
    if (eventName.empty()) {
        engine::Log::Error("AnalyticsManager - Event name cannot empty");
        return;
    }
    // All parameters are checked before the first sink is called: one bad element out of three
    // drops the whole event for every sink. An empty list passes and is sent as it is.
    for (const ParameterObject& parameter : parameters)
        if (!AnalyticsUtility::IsValidParameter(&parameter)) return;
    manager->EachService([&](AnalyticsService& service) { service.LogEvent(eventName, parameters); });
}

void AnalyticsManager::SetUserProperty(std::string_view propertyName, std::string_view propertyValue) {
    AnalyticsManager* manager = Ready();
    if (manager == nullptr) return;
    if (propertyName.empty()) {
        engine::Log::Error("AnalyticsManager - UserProperty name cannot empty");
        return;
    }
    // Values arrive as text, so a number 0 comes as "0" and passes; only a text of length zero is
    // refused.
    if (propertyValue.empty()) {
        engine::Log::Error(
            engine::Concat({"AnalyticsManager - UserProperty value cannot empty: ", propertyName}));
        return;
    }
    manager->EachService(
        [&](AnalyticsService& service) { service.SetUserProperty(propertyName, propertyValue); });
}

}  // namespace Nimbo::AnalyticsSystem
