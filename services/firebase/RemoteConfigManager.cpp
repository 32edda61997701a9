/*
 * Keeps the run's remote configuration in one per-run state and lets the static methods work on
 * it, while the live manager supplies the service. Defaults are declared first; the manager's
 * start then initialises the service and may trigger the single fetch. GetBoxed combines the two:
 * it checks the key against its default, and looks at remote values only after a successful fetch.
 * Status fields are written before their tokens are resolved, so whoever is woken by a token
 * already reads the final status.
 */
#include "services/firebase/RemoteConfigManager.h"

#include <exception>
#include <map>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Waits.h"
#include "framework/common/FirstInstance.h"
#include "framework/common/RunScope.h"
#include "framework/rx/NimboRx.h"
#include "runtime/Exceptions.h"

namespace Nimbo::RemoteConfigSystem {
namespace {

using FetchToken = WaitToken<FetchConfigStatus>;

// What the manager keeps for the whole run (static in the game's terms).
struct RunState {
    InitStatus initStatus = InitStatus::NotInit;
    // Both tokens are made with the state, so callers can wait on them before a manager exists.
    std::shared_ptr<WaitToken<InitStatus>> wtInit = std::make_shared<WaitToken<InitStatus>>();
    FetchConfigStatus fetchStatus = FetchConfigStatus::NotFetch;
    std::shared_ptr<FetchToken> wtFetchConfig = std::make_shared<FetchToken>();
    // The transparent comparator lets find take a string_view without building a std::string for
    // each lookup.
    std::map<std::string, ConfigObject, std::less<>> defaultConfig;
    // Filled by GetBoxed alone, and only after a successful fetch; an entry is not replaced later
    // in the run.
    std::map<std::string, ConfigObject, std::less<>> finalConfig;
};

PerRun<RunState> gState;

RunState& State() {
    return gState.Get();
}

bool Ended(FetchConfigStatus status) {
    return status == FetchConfigStatus::FetchSuccess || status == FetchConfigStatus::FetchFailed;
}

}  // namespace

std::string_view ConfigValueTypeDefine::Name(ConfigValueType type) {
    switch (type) {
        case ConfigValueType::Bool:
            return "bool";
        case ConfigValueType::Int:
            return "int";
        case ConfigValueType::Long:
            return "long";
        case ConfigValueType::Float:
            return "float";
        case ConfigValueType::Double:
            return "double";
        case ConfigValueType::String:
            return "string";
    }
    return "unknown";
}

// Index 0 is the empty value, so the table is shifted by one: index 3 reads kTypes[2] and gives
// "long". The table must keep the order of the ConfigObject alternatives and grow with them, or
// the type check in GetBoxed compares wrong names.
std::string_view ConfigValueTypeDefine::NameOf(const ConfigObject& value) {
    constexpr ConfigValueType kTypes[] = {ConfigValueType::Bool,   ConfigValueType::Int,
                                          ConfigValueType::Long,   ConfigValueType::Float,
                                          ConfigValueType::Double, ConfigValueType::String};
    return value.index() == 0 ? "null" : Name(kTypes[value.index() - 1]);
}

RemoteConfigManager* RemoteConfigManager::Instance() {
    return FirstInstance<RemoteConfigManager>::Get();
}

InitStatus RemoteConfigManager::InitStatus() {
    return State().initStatus;
}

FetchConfigStatus RemoteConfigManager::FetchConfigStatus() {
    return State().fetchStatus;
}

std::shared_ptr<WaitToken<InitStatus>> RemoteConfigManager::wtInit() {
    return State().wtInit;
}

std::shared_ptr<WaitToken<FetchConfigStatus>> RemoteConfigManager::wtFetchConfig() {
    return State().wtFetchConfig;
}

void RemoteConfigManager::OnCreate() {
    (void)FirstInstance<RemoteConfigManager>::Claim(*this, {.keepAcrossLoads = true});
}

void RemoteConfigManager::OnStart() {
    Init();
}

void RemoteConfigManager::OnDestroy() {
    FirstInstance<RemoteConfigManager>::Release(*this);
}

void RemoteConfigManager::Init() {
    // The status belongs to the run and not to the object, so a manager created after the first
    // one is gone does not initialise again; it only logs the earlier outcome.
    switch (State().initStatus) {
        case RemoteConfigSystem::InitStatus::NotInit:
            (void)StartRoutine(InitRoutine(), "RemoteConfigManager.Init");
            return;
        case RemoteConfigSystem::InitStatus::Initing:
            engine::Log::Info("RemoteConfigManager initing before");
            return;
        case RemoteConfigSystem::InitStatus::InitSuccess:
            engine::Log::Info("RemoteConfigManager init success before");
            return;
        case RemoteConfigSystem::InitStatus::InitFailed:
            engine::Log::Info("RemoteConfigManager init failed before");
            return;
    }
}

engine::Routine RemoteConfigManager::InitRoutine() {
    RunState& state = State();
    // Set before the wait below, so an Init() during that wait logs and returns instead of
    // starting a second routine.
    state.initStatus = RemoteConfigSystem::InitStatus::Initing;
    engine::Log::Info("RemoteConfigManager init...");
    RemoteConfigService* service = remoteConfigService.Get();
    if (service == nullptr) {
        engine::Log::Error("RemoteConfigManager init failed: remoteConfigService is null");
        state.initStatus = RemoteConfigSystem::InitStatus::InitFailed;
        state.wtInit->SetResult(state.initStatus);
        co_return;
    }
    std::shared_ptr<WaitToken<bool>> init = service->Initialize();
    co_await init;
    // A token that ended without a result is treated like a false answer.
    if (init->HasResulted() && init->Result()) {
        engine::Log::Info("RemoteConfigManager init success");
        state.initStatus = RemoteConfigSystem::InitStatus::InitSuccess;
        state.wtInit->SetResult(state.initStatus);
        // Fetching needs a ready service, so it comes last. If someone woken by wtInit has already
        // called FetchConfig, this call merely gets the same token back. The result can be dropped
        // because the run's state and wtFetchConfig carry the outcome.
        if (autoFetchConfig) (void)FetchConfig();
    } else {
        engine::Log::Info("RemoteConfigManager init failed");
        state.initStatus = RemoteConfigSystem::InitStatus::InitFailed;
        state.wtInit->SetResult(state.initStatus);
    }
}

std::shared_ptr<WaitToken<FetchConfigStatus>> RemoteConfigManager::FetchConfig() {
    RemoteConfigManager* manager = Instance();
    if (manager == nullptr) {
        engine::Log::Error("FetchConfigManager Instance not exist");
        return FetchToken::CreateHasResulted(RemoteConfigSystem::FetchConfigStatus::FetchFailed);
    }
    RemoteConfigService* service = manager->remoteConfigService.Get();
    if (service == nullptr) {
        engine::Log::Error("FetchConfigManager remoteConfigService is null");
        return FetchToken::CreateHasResulted(RemoteConfigSystem::FetchConfigStatus::FetchFailed);
    }
    RunState& state = State();
    // Anything but NotFetch means the one fetch was already started, so late callers share its
    // token, resolved or not. The instance and service checks come first and answer FetchFailed
    // even when an earlier fetch has succeeded.
    if (state.fetchStatus != RemoteConfigSystem::FetchConfigStatus::NotFetch) return state.wtFetchConfig;
    std::shared_ptr<FetchToken> done = state.wtFetchConfig;
    try {
        // Must precede the call to the service: a nested FetchConfig then finds the fetch started,
        // and a callback that runs at once is not overwritten by Fetching.
        state.fetchStatus = RemoteConfigSystem::FetchConfigStatus::Fetching;
        engine::Log::Info("RemoteConfigManager fetching...");
        // The callback holds the run's token but looks the state up when it runs, so it does not
        // depend on this call's locals or on the manager object.
        service->FetchConfig()->OnFinish([done](const std::shared_ptr<WaitToken<bool>>& fetch) {
            RunState& now = State();
            if (fetch->HasResulted() && fetch->Result()) {
                engine::Log::Info("RemoteConfigManager fetch success");
                now.fetchStatus = RemoteConfigSystem::FetchConfigStatus::FetchSuccess;
            } else {
                engine::Log::Error("RemoteConfigManager fetch failed");
                now.fetchStatus = RemoteConfigSystem::FetchConfigStatus::FetchFailed;
            }
            done->SetResult(now.fetchStatus);
        });
    } catch (...) {
        // If starting the fetch throws, the failure is recorded here and the waiters are released.
        // It is as final as any other failure, since the status no longer is NotFetch.
        engine::Log::Exception(std::current_exception());
        state.fetchStatus = RemoteConfigSystem::FetchConfigStatus::FetchFailed;
        done->SetResult(state.fetchStatus);
    }
    return done;
}

std::shared_ptr<WaitToken<FetchConfigStatus>> RemoteConfigManager::GetWaitTokenFetchConfig(
    float secondsTimeout) {
    // An ended fetch needs no routine. Otherwise each caller gets a token of its own, because its
    // timeout may resolve it with a status that the shared wtFetchConfig must not carry. The
    // routine runs on the dispatcher, so it needs no live manager.
    const RemoteConfigSystem::FetchConfigStatus status = State().fetchStatus;
    if (Ended(status)) return FetchToken::CreateHasResulted(status);
    auto token = std::make_shared<FetchToken>();
    (void)RxSystem::NimboRx::RunRoutine(WaitFetchRoutine(token, secondsTimeout));
    return token;
}

engine::Routine RemoteConfigManager::WaitFetchRoutine(std::shared_ptr<FetchToken> token,
                                                      float secondsTimeout) {
    for (int i = 0; i < 5; ++i) co_await engine::WaitEndOfFrame{};
    // The timeout counts from here, so the whole wait is longer than secondsTimeout by the five
    // frame ends above.
    const double start = engine::Time::UnscaledNowAsDouble();
    while (true) {
        const RemoteConfigSystem::FetchConfigStatus status = State().fetchStatus;
        // The status is read once per pass and is the result in both cases. With a timeout of 3 s,
        // a fetch that succeeds at 2.5 s gives FetchSuccess in the next pass, and one still
        // running at 3 s gives Fetching. A timeout of zero or less resolves in the first pass.
        if (engine::Time::UnscaledNowAsDouble() - start >= static_cast<double>(secondsTimeout) ||
            Ended(status)) {
            token->SetResult(status);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

bool RemoteConfigManager::AddDefaultConfig(std::string_view configKey, ConfigObject defaultConfigValue) {
    if (std::holds_alternative<std::monostate>(defaultConfigValue)) {
        engine::Log::Error(engine::Concat({"Default config value cannot null: ", configKey}));
        return false;
    }
    auto& defaults = State().defaultConfig;
    // Refusing a second default keeps the key's type stable, since GetBoxed checks each read
    // against the type declared here.
    if (defaults.find(configKey) != defaults.end()) {
        engine::Log::Error(engine::Concat({"ConfigKey already exists in list default config: ", configKey}));
        return false;
    }
    defaults.emplace(std::string(configKey), std::move(defaultConfigValue));
    return true;
}

void RemoteConfigManager::AddDefaultConfigCollection(const Defaults& defaults) {
    // A refused entry does not stop the rest: if the second of three keys is a duplicate, the
    // first and third are still declared.
    for (const auto& [key, value] : defaults) (void)AddDefaultConfig(key, value);
}

// Take a default of 60 and a remote value of 45. A read before the fetch succeeds gives 60 and
// stores nothing; the first read after it gives 45 and stores it; later reads give the stored 45.
ConfigObject RemoteConfigManager::GetBoxed(std::string_view configKey, ConfigValueType type) {
    RunState& state = State();
    const auto declared = state.defaultConfig.find(configKey);
    if (declared == state.defaultConfig.end())
        throw runtime::ArgumentException(
            engine::Concat({"The default value has not been declared for this key: ", configKey}));
    const ConfigObject& fallback = declared->second;
    // Compared before the fetch status, so a wrong type throws on every read and not only once
    // remote values arrive. A default of int32_t{60} is named "int", and GetValue<int64_t> asks
    // for "long" and throws.
    if (ConfigValueTypeDefine::NameOf(fallback) != ConfigValueTypeDefine::Name(type))
        throw runtime::ArgumentException(engine::Concat(
            {"Incorrect value type of key: ", configKey,
             "  -  The type declared in default is: ", ConfigValueTypeDefine::NameOf(fallback)}));
    if (state.fetchStatus != RemoteConfigSystem::FetchConfigStatus::FetchSuccess) return fallback;
    if (const auto fixed = state.finalConfig.find(configKey); fixed != state.finalConfig.end())
        return fixed->second;
    ConfigObject value;
    RemoteConfigManager* manager = Instance();
    RemoteConfigService* service = manager != nullptr ? manager->remoteConfigService.Get() : nullptr;
    // The index test makes sure the result holds the same alternative as the default, which
    // std::get in GetValue relies on. On failure the service may have written a zero into value,
    // so the default overwrites it.
    if (service == nullptr || !service->TryGetValue(configKey, type, value) ||
        value.index() != fallback.index())
        value = fallback;
    // The default is stored as well when it was used, so a key without a remote value at its first
    // read keeps its default for the run.
    state.finalConfig.emplace(std::string(configKey), value);
    return value;
}

}  // namespace Nimbo::RemoteConfigSystem
