#include "framework/qv/PoolRegister.h"

#include "framework/qv/PoolExtensions.h"

namespace Qv {

void PoolRegister::RegisterPools(const std::vector<Object>& entries) {
    for (const Object& entry : entries)
        if (entry.prefab.IsAlive()) PoolExtensions::RegisterPool(entry.prefab, entry.size);
}

void PoolRegister::UnRegisterPools(bool destroyOnFinished) {
    for (const Object& entry : pools)
        if (entry.prefab.IsAlive()) PoolExtensions::UnRegisterPool(entry.prefab);
    if (destroyOnFinished) {
        engine::Destroy(&Owner());
    } else {
        SetEnabled(false);
    }
}

void PoolRegister::OnCreate() {
    if (startupPoolMode == StartupPoolMode::WhenCreated) RegisterPools();
}

void PoolRegister::OnStart() {
    if (startupPoolMode == StartupPoolMode::WhenStarted) RegisterPools();
}

}  // namespace Qv
