#include "services/firebase/GameConfigLibrary.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/Concat.h"
#include "engine/LoadHooks.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Waits.h"
#include "framework/common/RunScope.h"
#include "framework/rx/NimboRx.h"
#include "services/firebase/RemoteConfigManager.h"

namespace {

using Nimbo::RemoteConfigSystem::ConfigObject;
using Nimbo::RemoteConfigSystem::FetchConfigStatus;
using Nimbo::RemoteConfigSystem::RemoteConfigManager;

// The constant exists for its initialiser, which registers the hook as a side effect before any
// code here is called.
const bool kRegistered =
    engine::RegisterLoadHook("GameConfigLibrary", &GameConfigLibrary::AutoInitGameConfigManager);

// Works for keys whose default was declared as int32_t; for a default of another type GetValue
// throws.
int Int(const char* key) {
    return RemoteConfigManager::GetValue<int32_t>(key);
}

int32_t DeclaredInt(std::string_view key) {
    for (const auto& [name, value] : GameConfigLibrary::defaultConfigForRemoteConfig())
        if (name == key) return std::get<int32_t>(value);
    return 0;
}

// A capping time in seconds: a remote value below 0 or past a day is a slip of the remote settings; it is
// reported once per run, naming the key, and the declared default applies.
int CappingSeconds(const char* key) {
    const int value = Int(key);
    if (value >= 0 && value <= GameConfigLibrary::kMaxCappingSeconds) return value;
    static Nimbo::PerRun<std::set<std::string, std::less<>>> reported;
    const int32_t fallback = DeclaredInt(key);
    if (reported.Get().emplace(key).second) {
        engine::Log::Warning(engine::Concat({"GameConfig: \"", key, "\" is ", std::to_string(value),
                                             ", not a capping time from 0 to ",
                                             std::to_string(GameConfigLibrary::kMaxCappingSeconds),
                                             " s; the default ", std::to_string(fallback), " applies"}));
    }
    return fallback;
}

engine::Routine Watcher() {
    engine::Log::Info("GameConfigManager.Init - Wait RemoteConfigManager start fetch");
    // The clock is read after these five frames, so the time they take does not count towards the
    // 60 s.
    for (int i = 0; i < 5; ++i) co_await engine::NextFrame{};
    double start = engine::Time::UnscaledNowAsDouble();
    // A fetch that starts and ends between two frames is not missed: the status has then left
    // NotFetch for good, and the next loop is skipped.
    while (RemoteConfigManager::FetchConfigStatus() == FetchConfigStatus::NotFetch) {
        // A failed initialisation of RemoteConfigManager starts no fetch, so it too shows up here
        // as a timeout unless other code calls FetchConfig.
        if (engine::Time::UnscaledNowAsDouble() - start >=
            static_cast<double>(GameConfigLibrary::waitStartFetchConfigTimeOut)) {
            engine::Log::Error("GameConfigManager.Init - Wait RemoteConfigManager start fetch -> timeout");
            GameConfigLibrary::ImportFromRemoteConfig();
            co_return;
        }
        co_await engine::NextFrame{};
    }
    // The clock restarts when the fetch is seen to have started. If that happens at 40 s, the 5 s
    // limit runs out at 45 s, not at 60 s.
    start = engine::Time::UnscaledNowAsDouble();
    while (RemoteConfigManager::FetchConfigStatus() == FetchConfigStatus::Fetching &&
           engine::Time::UnscaledNowAsDouble() - start < 5.0)
        co_await engine::NextFrame{};
    // Fetching at this point means the 5 s ran out. The fetch itself goes on, and the getters use
    // its values if it succeeds later.
    switch (RemoteConfigManager::FetchConfigStatus()) {
        case FetchConfigStatus::Fetching:
            engine::Log::Error("GameConfigManager.Init - Wait RemoteConfigManager fetch timeout");
            break;
        case FetchConfigStatus::FetchFailed:
            engine::Log::Error("GameConfigManager.Init - RemoteConfigManager fetch failed");
            break;
        case FetchConfigStatus::FetchSuccess:
            engine::Log::Info("GameConfigManager.Init - RemoteConfigManager fetch success");
            break;
        // Not expected here, since the loop above left NotFetch behind and the status does not
        // return to it within a run; the case completes the switch.
        case FetchConfigStatus::NotFetch:
            break;
    }
    GameConfigLibrary::ImportFromRemoteConfig();
}

}  // namespace

// The list is built at the first call and shared afterwards. The C++ type of each value matters:
// int32_t{60} fixes the key as an int, and a getter asking for another type, int64_t for instance,
// would throw. When changing a type here, change the getter with it.
const std::vector<std::pair<std::string, ConfigObject>>& GameConfigLibrary::defaultConfigForRemoteConfig() {
    // "cheat_password" has no built-in default: the password comes from the remote config (the settings
    // file's "remoteConfig" section on this platform), and an empty one opens nothing.
    static const std::vector<std::pair<std::string, ConfigObject>> kDefaults = {
        {"game_config_id", std::string("local")},
        {"inter_capping_seconds_from_inter", int32_t{60}},
        {"inter_capping_seconds_from_rewarded", int32_t{30}},
        {"inter_capping_seconds_from_aoa", int32_t{0}},
        {"inter_capping_seconds_from_fisrtinter", int32_t{60}},
        {"inter_capping_seconds_from_newballpopup", int32_t{60}},
        {"newball_capping_seconds", int32_t{0}},
        {"cheat_password", std::string()},
        {"bubble_capping", int32_t{60}},
        {"enable_mode_drop", int32_t{1}},
        {"enable_mode_break", int32_t{1}},
        {"aoa_capping_seconds_from_aoa", int32_t{5}},
        {"aoa_capping_seconds_from_inter", int32_t{5}},
        {"aoa_capping_seconds_from_rewarded", int32_t{5}},
        {"aoa_condition_number_open_app", int32_t{1}},
    };
    return kDefaults;
}

void GameConfigLibrary::AutoInitGameConfigManager() {
    (void)kRegistered;
    engine::Log::Info("GameConfigManager.Init - Add default config to remote config");
    // The defaults must be in place before the first getter runs, because reading an undeclared
    // key throws. A key that was declared earlier keeps its earlier default.
    RemoteConfigManager::AddDefaultConfigCollection(defaultConfigForRemoteConfig());
    (void)Nimbo::RxSystem::NimboRx::RunRoutine(Watcher());
}

std::string GameConfigLibrary::gameConfigId() {
    return RemoteConfigManager::GetValue<std::string>("game_config_id");
}
int GameConfigLibrary::Inter_CappingSeconds_From_Inter() {
    return CappingSeconds("inter_capping_seconds_from_inter");
}
int GameConfigLibrary::Inter_CappingSeconds_From_Rewarded() {
    return CappingSeconds("inter_capping_seconds_from_rewarded");
}
int GameConfigLibrary::Inter_CappingSeconds_From_AOA() {
    return CappingSeconds("inter_capping_seconds_from_aoa");
}
int GameConfigLibrary::Inter_cappingSeconds_From_FisrtInter() {
    return CappingSeconds("inter_capping_seconds_from_fisrtinter");
}
int GameConfigLibrary::Inter_CappingSeconds_From_NewBallPopup() {
    return CappingSeconds("inter_capping_seconds_from_newballpopup");
}
int GameConfigLibrary::NewBall_CappingSeconds() {
    return CappingSeconds("newball_capping_seconds");
}
std::string GameConfigLibrary::Cheat_Password() {
    return RemoteConfigManager::GetValue<std::string>("cheat_password");
}
int GameConfigLibrary::Bubble_CappingTime() {
    return CappingSeconds("bubble_capping");
}
bool GameConfigLibrary::EnableModeDrop() {
    return Int("enable_mode_drop") == 1;
}
bool GameConfigLibrary::EnableModeBreak() {
    return Int("enable_mode_break") == 1;
}
int GameConfigLibrary::AOA_CappingSeconds_From_AOA() {
    return CappingSeconds("aoa_capping_seconds_from_aoa");
}
int GameConfigLibrary::AOA_CappingSeconds_From_Inter() {
    return CappingSeconds("aoa_capping_seconds_from_inter");
}
int GameConfigLibrary::AOA_CappingSeconds_From_Rewarded() {
    return CappingSeconds("aoa_capping_seconds_from_rewarded");
}
int GameConfigLibrary::AOA_Condition_NumberOpenApp() {
    return Int("aoa_condition_number_open_app");
}
int GameConfigLibrary::Time_Normal() {
    return Int("time_normal");
}
int GameConfigLibrary::Time_Hard() {
    return Int("time_hard");
}
int GameConfigLibrary::Time_Challenge() {
    return Int("time_challenge");
}
int GameConfigLibrary::Time_Rescue() {
    return Int("time_rescue");
}
