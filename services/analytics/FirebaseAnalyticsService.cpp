/*
 * Forwards analytics events and user properties to the platform's analytics object. A parameter
 * value is a variant, so the overloads test for each supported type in turn and pass the value on
 * in a form the platform takes. Short parameter lists fall back to the simpler overloads, and
 * longer ones are converted into one platform list first. The log calls do not check whether
 * start-up has ended; waiting for the token from Initialize is left to the caller.
 */
#include "services/analytics/FirebaseAnalyticsService.h"

#include "engine/Concat.h"
#include "engine/Log.h"
#include "sdk/cloud/Analytics.h"
#include "services/firebase/FirebaseManager.h"

namespace Nimbo::AnalyticsSystem::FirebaseAnalyticsService {
namespace {

sdk::cloud::Analytics& Platform() {
    return sdk::cloud::Analytics::Get();
}

// Reached when the value holds none of the five handled types; both callers then send no event, so
// this log entry is the only trace of it.
void Unsupported(const ParameterValue& value) {
    engine::Log::Error(engine::Concat(
        {"FirebaseAnalyticsServices do not support valueType: ", AnalyticsUtility::TypeName(value)}));
}

}  // namespace

std::shared_ptr<WaitToken<>> FirebaseAnalyticsService::Initialize() {
    auto token = std::make_shared<WaitToken<>>();
    // The lambda holds its own shared reference to the token, so the token lives until start-up
    // ends even if the caller drops the returned one.
    const auto ready = [token] {
        // The token is completed before collection is switched on, so anything that runs inside
        // SetResult comes ahead of that switch.
        token->SetResult();
        Platform().SetCollectionEnabled(true);
        engine::Log::Info("Enable FirebaseAnalytics");
    };
    FirebaseSystem::FirebaseManager* firebase = FirebaseSystem::FirebaseManager::Instance();
    // Without a manager there is nothing to wait for: the token is already complete when the
    // caller receives it.
    if (firebase == nullptr) {
        ready();
        return token;
    }
    firebase->wtInit->OnFinish([ready](const auto&) { ready(); });
    return token;
}

void FirebaseAnalyticsService::LogEvent(std::string_view eventName) {
    Platform().LogEvent(eventName);
}

void FirebaseAnalyticsService::LogEvent(std::string_view eventName, const ParameterObject& parameter) {
    const ParameterValue& value = parameter.value;
    if (const auto* v = std::get_if<int32_t>(&value)) {
        Platform().LogEvent(eventName, parameter.name, *v);
    } else if (const auto* l = std::get_if<int64_t>(&value)) {
        Platform().LogEvent(eventName, parameter.name, *l);
    } else if (const auto* f = std::get_if<float>(&value)) {
        Platform().LogEvent(eventName, parameter.name, static_cast<double>(*f));
    } else if (const auto* d = std::get_if<double>(&value)) {
        Platform().LogEvent(eventName, parameter.name, *d);
    } else if (const auto* t = std::get_if<std::string>(&value)) {
        Platform().LogEvent(eventName, parameter.name, std::string_view(*t));
    } else {
        Unsupported(value);
    }
}

void FirebaseAnalyticsService::LogEvent(std::string_view eventName,
                                        const std::vector<ParameterObject>& parameters) {
    // Lists of none or one go to the other overloads, so the vector below is built only for two or
    // more parameters.
    if (parameters.empty()) {
        LogEvent(eventName);
        return;
    }
    if (parameters.size() == 1) {
        LogEvent(eventName, parameters.front());
        return;
    }
    std::vector<sdk::cloud::EventParameter> converted;
    converted.reserve(parameters.size());
    for (const ParameterObject& parameter : parameters) {
        const ParameterValue& value = parameter.value;
        if (const auto* v = std::get_if<int32_t>(&value)) {
            // The list form has no 32-bit case here, so the value is widened to int64_t, while the
            // single-parameter overload passes int32_t as it is.
            converted.push_back({parameter.name, int64_t{*v}});
        } else if (const auto* l = std::get_if<int64_t>(&value)) {
            converted.push_back({parameter.name, *l});
        } else if (const auto* f = std::get_if<float>(&value)) {
            converted.push_back({parameter.name, static_cast<double>(*f)});
        } else if (const auto* d = std::get_if<double>(&value)) {
            converted.push_back({parameter.name, *d});
        } else if (const auto* t = std::get_if<std::string>(&value)) {
            converted.push_back({parameter.name, *t});
        } else {
            Unsupported(value);
            // One unsupported value drops the whole event, including parameters already converted:
            // with a bad second parameter out of three, one error is logged and nothing is sent.
            return;
        }
    }
    Platform().LogEvent(eventName, converted);
}

void FirebaseAnalyticsService::SetUserProperty(std::string_view propertyName,
                                               std::string_view propertyValue) {
    Platform().SetUserProperty(propertyName, propertyValue);
}

}  // namespace Nimbo::AnalyticsSystem::FirebaseAnalyticsService
