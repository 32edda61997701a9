#pragma once
// FirebaseRemoteConfigService: the remote-config service over the cloud platform's remote config. Ready
// once FirebaseManager's start-up succeeded; a fetch fetches with a cache of `expiredMinutes`, waits out
// a fetch another caller left pending (checked every 0.3 s of real time) and activates what it fetched.
// Its routines run on its own component (so they stop if its object goes). Main thread only.
#include <cstdint>
#include <memory>

#include "engine/Routine.h"
#include "services/firebase/RemoteConfigService.h"

namespace Nimbo::RemoteConfigSystem::RemoteConfigServices {

class FirebaseRemoteConfigService final : public RemoteConfigService {
public:
    // Scene setting: the cache expiration of each fetch, in minutes.
    int64_t expiredMinutes = 0;

    std::shared_ptr<WaitToken<bool>> Initialize() override;
    std::shared_ptr<WaitToken<bool>> FetchConfig() override;
    bool TryGetValue(std::string_view configKey, ConfigValueType type, ConfigObject& configValue) override;
    using RemoteConfigService::TryGetValue;

private:
    engine::Routine FetchRoutine(std::shared_ptr<WaitToken<bool>> token);
};

}  // namespace Nimbo::RemoteConfigSystem::RemoteConfigServices
