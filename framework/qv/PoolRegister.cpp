/*
 * Passes template lists to PoolExtensions entry by entry; the two startup hooks test for different
 * modes, so at most one of them registers.
 */
#include "framework/qv/PoolRegister.h"

#include "framework/qv/PoolExtensions.h"

namespace Qv {

void PoolRegister::RegisterPools(const std::vector<Object>& entries) {
    for (const Object& entry : entries)
        if (entry.original.IsAlive()) PoolExtensions::RegisterPool(entry.original, entry.size);
}

void PoolRegister::UnRegisterPools(bool destroyOnFinished) {
    // Walks the list as it is now: templates registered through the static overload but absent
    // from pools stay registered.
    for (const Object& entry : pools)
        if (entry.original.IsAlive()) PoolExtensions::UnRegisterPool(entry.original);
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
