#pragma once
// Qv::PoolRegister: a scene component that pre-fills Qv::PoolManager pools from its list: when created
// (mode WhenCreated), when started (WhenStarted) or on request (None, RegisterPools()). Entries whose
// template is gone are skipped. Main thread only.
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace Qv {

class PoolRegister : public engine::Component {
public:
    enum class StartupPoolMode { None = 0, WhenCreated = 1, WhenStarted = 2 };

    struct Object {
        engine::Ref<engine::SceneObject> original;
        int size = 0;
    };

    PoolRegister() = default;
    PoolRegister(StartupPoolMode mode, std::vector<Object> entries)
        : startupPoolMode(mode), pools(std::move(entries)) {}

    StartupPoolMode startupPoolMode = StartupPoolMode::None;
    std::vector<Object> pools;

    void RegisterPools() { RegisterPools(pools); }
    static void RegisterPools(const std::vector<Object>& entries);
    // Unregisters every entry's live template, then destroys this component's object
    // (destroyOnFinished, at the end of the frame) or disables this component.
    void UnRegisterPools(bool destroyOnFinished);

protected:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace Qv
