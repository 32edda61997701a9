/*
 * Feeds the game's remote configuration from the cloud platform. Initialize waits for the
 * platform's start-up, FetchConfig downloads and activates values in a routine, and TryGetValue
 * reads one value as a requested type. The first two return at once with a token that later
 * carries true or false, so callers must wait on it. Failures are logged and become false;
 * platform exceptions in the fetch routine and in TryGetValue are caught there.
 */
#include "services/firebase/FirebaseRemoteConfigService.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>
#include <vector>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Waits.h"
#include "framework/rx/WaitForTaskEnd.h"
#include "sdk/cloud/RemoteConfig.h"
#include "services/firebase/FirebaseManager.h"

namespace Nimbo::RemoteConfigSystem::RemoteConfigServices {
namespace {

using sdk::cloud::FetchStatus;

// The zero carries the requested type, so a Long gives an int64_t and not an int. A type outside
// the enum gives an empty object.
ConfigObject ZeroOf(ConfigValueType type) {
    switch (type) {
        case ConfigValueType::Bool:
            return false;
        case ConfigValueType::Int:
            return int32_t{0};
        case ConfigValueType::Long:
            return int64_t{0};
        case ConfigValueType::Float:
            return 0.0f;
        case ConfigValueType::Double:
            return 0.0;
        case ConfigValueType::String:
            return std::string();
    }
    return {};
}

// A double as a float the way the platform narrows it: beyond the float range an infinity of its sign
// (a plain cast would be undefined there).
float NarrowToFloat(double value) {
    // 1e39 is above the float maximum of about 3.4e38 and becomes infinity. NaN fails both
    // comparisons and stays NaN through the cast.
    if (value > static_cast<double>(std::numeric_limits<float>::max()))
        return std::numeric_limits<float>::infinity();
    if (value < -static_cast<double>(std::numeric_limits<float>::max()))
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

}  // namespace

std::shared_ptr<WaitToken<bool>> FirebaseRemoteConfigService::Initialize() {
    auto token = std::make_shared<WaitToken<bool>>();
    FirebaseSystem::FirebaseManager* firebase = FirebaseSystem::FirebaseManager::Instance();
    if (firebase == nullptr) {
        token->SetResult(false);
        return token;
    }
    // The callback holds the token and not the service, so it does not depend on the service still
    // existing. HasResulted is asked before Result, so a start-up token that ended without a
    // result counts as failure.
    firebase->wtInit->OnFinish([token](const std::shared_ptr<WaitToken<FirebaseSystem::InitStatus>>& init) {
        token->SetResult(init->HasResulted() && init->Result() == FirebaseSystem::InitStatus::InitSuccess);
    });
    return token;
}

std::shared_ptr<WaitToken<bool>> FirebaseRemoteConfigService::FetchConfig() {
    auto token = std::make_shared<WaitToken<bool>>();
    (void)StartRoutine(FetchRoutine(token), "FirebaseRemoteConfigService.Fetch");
    return token;
}

// The token is taken by value because the coroutine outlives the call in FetchConfig; a reference
// to that local would dangle after the first suspension.
engine::Routine FirebaseRemoteConfigService::FetchRoutine(std::shared_ptr<WaitToken<bool>> token) {
    sdk::cloud::RemoteConfig& config = sdk::cloud::RemoteConfig::Get();
    // Becomes true on one path alone: fetched, status Success, and activation finished without
    // cancel or fault.
    bool fetched = false;
    std::exception_ptr failure;
    try {
        runtime::Task<> fetch = config.Fetch(expiredMinutes);
        co_await WaitForTaskEnd(fetch, false);
        if (fetch.IsCanceled()) {
            engine::Log::Error("FirebaseRemoteConfigService fetchTask is canceled");
        } else if (!fetch.IsFaulted()) {
            if (config.LastFetchStatus() == FetchStatus::Pending) {
                engine::Log::Info(
                    "FirebaseRemoteConfigService fetch pending by unknown another -> wait end pending");
                // Polls in real time, for as long as the status stays Pending. If it clears after
                // 1 s, the checks near 0.3, 0.6 and 0.9 s still see it and the one near 1.2 s goes
                // on.
                while (config.LastFetchStatus() == FetchStatus::Pending)
                    co_await engine::WaitRealSeconds{0.3f};
                engine::Log::Info("FirebaseRemoteConfigService end pending -> check fetch result");
            }
            // A task that ended without a fault is not enough; the platform's own status decides.
            if (config.LastFetchStatus() != FetchStatus::Success) {
                engine::Log::Error(engine::Concat(
                    {"FirebaseRemoteConfig fetch failed: ", sdk::cloud::Name(config.LastFailure())}));
            } else {
                engine::Log::Info("<color=green>FirebaseRemoteConfigService fetch success!</color>");
                // Fetched values are not served to readers until they are activated, so a fetch
                // without this step would leave the old ones in use.
                runtime::Task<> activate = config.Activate();
                co_await WaitForTaskEnd(activate, false);
                if (activate.IsCanceled()) {
                    engine::Log::Error("ActivateTask Canceled");
                } else if (activate.IsFaulted()) {
                    engine::Log::Exception(activate.Exception());
                } else {
                    engine::Log::Info("<color=green>FirebaseRemoteConfigService active success!</color>");
                    fetched = true;
                }
            }
        }
    } catch (...) {
        // A platform call that throws ends the fetch as failed instead of leaving it running for ever.
        failure = std::current_exception();
    }
    if (failure) engine::Log::Exception(failure);
    // Success, failure and a caught exception all meet here, so whoever waits on the token gets an
    // answer.
    token->SetResult(fetched);
}

// When this returns false, configValue holds the zero of the requested type and not what the
// caller had in it.
bool FirebaseRemoteConfigService::TryGetValue(std::string_view configKey, ConfigValueType type,
                                              ConfigObject& configValue) {
    configValue = ZeroOf(type);
    try {
        const sdk::cloud::RemoteConfig& config = sdk::cloud::RemoteConfig::Get();
        // Tells a missing key from one whose value is really 0, false or empty text.
        if (!config.HasKey(configKey)) return false;
        const sdk::cloud::ConfigValue value = config.Value(configKey);
        // Each case returns. For Int, a stored 4294967297 (2^32 + 1) reads as 1, while Long keeps
        // it whole.
        switch (type) {
            case ConfigValueType::Bool:
                configValue = value.AsBool();
                return true;
            case ConfigValueType::Int:
                // Narrowed as the platform's 64-bit integer reader gives it: the low 32 bits.
                configValue = static_cast<int32_t>(value.AsLong());
                return true;
            case ConfigValueType::Long:
                configValue = value.AsLong();
                return true;
            case ConfigValueType::Float:
                configValue = NarrowToFloat(value.AsDouble());
                return true;
            case ConfigValueType::Double:
                configValue = value.AsDouble();
                return true;
            case ConfigValueType::String:
                configValue = value.AsText();
                return true;
        }
        // Reached only by a type outside the six cases.
        engine::Log::Error(engine::Concat(
            {"FirebaseRemoteConfigService not code for value type: ", ConfigValueTypeDefine::Name(type)}));
        return false;
    } catch (...) {
        engine::Log::Exception(std::current_exception());
        // Zeroed again so that a failed read keeps the same promise as a missing key.
        configValue = ZeroOf(type);
        return false;
    }
}

}  // namespace Nimbo::RemoteConfigSystem::RemoteConfigServices
