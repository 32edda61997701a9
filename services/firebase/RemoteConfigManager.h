#pragma once
// RemoteConfigManager: the game's remote configuration. It holds the declared defaults, starts one
// remote-config service, fetches once per run, and answers GetValue<T>(key) for the whole game.
//
// Life cycle: the first manager becomes the instance and is kept across scene loads; a later copy
// destroys its object at once. At its start the instance initialises its service (InitStatus: NotInit ->
// Initing -> InitSuccess or InitFailed, final; wtInit resolved once) and, with autoFetchConfig, fetches.
// FetchConfigStatus goes NotFetch -> Fetching -> FetchSuccess or FetchFailed (final; wtFetchConfig
// resolved once); there is no second fetch in a run.
//
// Values: until a fetch has succeeded every read gives the declared default and fixes nothing; after it,
// each key's value is fixed at its first read (the remote value, or the default when the platform has
// none) for the rest of the run.
//
// The static state belongs to the run (it starts afresh with each engine instance). Main thread only;
// tokens resolve on the main thread.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "framework/rx/WaitToken.h"
#include "services/firebase/RemoteConfigService.h"

namespace Nimbo::RemoteConfigSystem {

class RemoteConfigManager final : public engine::Component {
public:
    using Defaults = std::vector<std::pair<std::string, ConfigObject>>;

    // Scene settings.
    engine::Ref<RemoteConfigService> remoteConfigService;
    bool autoFetchConfig = true;

    // The live manager, or null. For immediate use.
    static RemoteConfigManager* Instance();
    static RemoteConfigSystem::InitStatus InitStatus();
    static RemoteConfigSystem::FetchConfigStatus FetchConfigStatus();
    static std::shared_ptr<WaitToken<RemoteConfigSystem::InitStatus>> wtInit();
    static std::shared_ptr<WaitToken<RemoteConfigSystem::FetchConfigStatus>> wtFetchConfig();

    // Starts the one fetch of the run, or returns the token of the fetch already started. Without an
    // instance or a service: a token already resolved FetchFailed, and the status stays as it was.
    static std::shared_ptr<WaitToken<RemoteConfigSystem::FetchConfigStatus>> FetchConfig();
    // A token that always resolves: at once when the fetch has ended; otherwise, after 5 end-of-frame
    // points, with the status of the first frame at which the fetch has ended or `secondsTimeout` of
    // unscaled time have passed (then possibly NotFetch or Fetching).
    static std::shared_ptr<WaitToken<RemoteConfigSystem::FetchConfigStatus>> GetWaitTokenFetchConfig(
        float secondsTimeout);

    // Declares a default; refused (logged, false) for an empty value or a key declared before (the first
    // default stays).
    static bool AddDefaultConfig(std::string_view configKey, ConfigObject defaultConfigValue);
    static void AddDefaultConfigCollection(const Defaults& defaults);

    // The value of a declared key (see the top of this file). Misuse throws runtime::ArgumentException:
    // a key with no default, or a default that is not a T.
    template <class T>
    static T GetValue(std::string_view configKey) {
        return std::get<T>(GetBoxed(configKey, ConfigValueTypeDefine::TypeOf<T>()));
    }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    static ConfigObject GetBoxed(std::string_view configKey, ConfigValueType type);
    void Init();
    engine::Routine InitRoutine();
    static engine::Routine WaitFetchRoutine(
        std::shared_ptr<WaitToken<RemoteConfigSystem::FetchConfigStatus>> token, float secondsTimeout);
};

}  // namespace Nimbo::RemoteConfigSystem
