#pragma once
// Qv::IPoolable: implemented by components on objects pooled by Qv::PoolManager, which tells the first
// such component of the object when it is spawned (after activation) and recycled (before deactivation).
//   class Ball : public engine::Component, public Qv::IPoolable { ... };
// Qv::Poolable: a component implementing both with empty bodies, which marks an object as poolable.
#include "engine/Component.h"

namespace Qv {

class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnSpawnCallback() = 0;
    virtual void OnRecycleCallback() = 0;
};

class Poolable : public engine::Component, public IPoolable {
public:
    void OnSpawnCallback() override {}
    void OnRecycleCallback() override {}
};

}  // namespace Qv
