#pragma once
// Nimbo::PoolSystem::PoolManager: the registry of keyed pools (static, for the whole run) and the small
// persistent component "Pool Manager", created by a load-time hook, that carries out delayed put-ins
// each frame and cleans the registry after every scene load.
//
//   auto coin = PoolManager::GetOut<Coin>("coin", coinModel);     // creates pool "coin" on first use
//   PoolManager::PutIn<Coin>("COIN", coin, 0.5f, true);            // same pool; in after 0.5 s unscaled
//
// Misuse throws PoolException with these texts: "Pool id cannot null" (null id), "Pool model cannot null"
// (CreatePool without model), "Storage already exists!" (CreatePool with a registered id), "PoolStorage
// type not correct" (the id holds a pool of another item type), "Cannot find this pool to PutIn: <id>".
//
// Delayed put-ins: one pending entry per item and clock (a second request while one is pending is refused
// with an error log; the first stays). Each frame, first for the scaled and then for the unscaled clock,
// every entry with delay <= clock - timeStart runs (in the order recorded) and is removed; an entry added
// while they run waits for the next frame. An immediate PutIn or a GetOut of the item cancels its entry.
//
// After every scene load: a pool whose model is gone is dropped from the registry (its items are
// forgotten, not destroyed; "PoolManager remove pool has model null: <n>"), every other pool drops its
// destroyed items. An exception from one pool is logged and the sweep goes on.
// Main thread only; no lock.
#include <memory>

#include "engine/Component.h"
#include "engine/ObjectId.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Signal.h"
#include "framework/pool/ActionDelayData.h"
#include "framework/pool/IPoolMaintainable.h"
#include "framework/pool/Pool.h"
#include "framework/pool/PoolException.h"
#include "framework/pool/PoolId.h"

namespace Nimbo::PoolSystem {

class PoolManager final : public engine::Component {
public:
    template <class TComp>
    using PoolPtr = std::shared_ptr<Pool<TComp>>;

    // The pool registered under id, or null when none.
    template <class TComp = engine::SceneObject>
    static PoolPtr<TComp> GetPool(const PoolId& id) {
        std::shared_ptr<IPoolMaintainable> stored = Find(id);
        if (!stored) return nullptr;
        auto typed = std::dynamic_pointer_cast<Pool<TComp>>(stored);
        if (!typed) throw PoolException("PoolStorage type not correct");
        return typed;
    }
    template <class TComp>
    static PoolPtr<TComp> CreatePool(const PoolId& id, const engine::Ref<TComp>& model) {
        if (id.IsNull()) throw PoolException("Pool id cannot null");
        if (model.IsNull()) throw PoolException("Pool model cannot null");
        if (Find(id)) throw PoolException("Storage already exists!");
        PoolPtr<TComp> pool = Pool<TComp>::CreateInstance(id, model);
        Register(id, pool);
        return pool;
    }
    template <class TComp>
    static PoolPtr<TComp> CreatePool(const engine::Ref<TComp>& idAndModel) {
        return CreatePool<TComp>(PoolId(idAndModel), idAndModel);
    }
    // The registered pool (whatever model is passed), else a new one.
    template <class TComp>
    static PoolPtr<TComp> GetOrCreatePool(const PoolId& id, const engine::Ref<TComp>& model) {
        if (PoolPtr<TComp> existing = GetPool<TComp>(id)) return existing;
        return CreatePool<TComp>(id, model);
    }
    template <class TComp>
    static PoolPtr<TComp> GetOrCreatePool(const engine::Ref<TComp>& idAndModel) {
        return GetOrCreatePool<TComp>(PoolId(idAndModel), idAndModel);
    }

    template <class TComp>
    static engine::Ref<TComp> GetOut(const PoolId& poolId, const engine::Ref<TComp>& poolModel) {
        return GetOrCreatePool<TComp>(poolId, poolModel)->GetOut();
    }
    template <class TComp>
    static engine::Ref<TComp> GetOut(const engine::Ref<TComp>& poolIdAndModel) {
        return GetOut<TComp>(PoolId(poolIdAndModel), poolIdAndModel);
    }
    template <class TComp>
    static engine::Ref<TComp> GetOut(const PoolId& poolId, const engine::Ref<TComp>& poolModel,
                                     PoolPtr<TComp>& pool) {
        pool = GetOrCreatePool<TComp>(poolId, poolModel);
        return pool->GetOut();
    }
    template <class TComp>
    static engine::Ref<TComp> GetOut(const engine::Ref<TComp>& poolIdAndModel, PoolPtr<TComp>& pool) {
        return GetOut<TComp>(PoolId(poolIdAndModel), poolIdAndModel, pool);
    }

    template <class TComp = engine::SceneObject>
    static PoolPtr<TComp> PutIn(const PoolId& poolId, const engine::Ref<TComp>& obj) {
        PoolPtr<TComp> pool = RegisteredForPutIn<TComp>(poolId);
        pool->PutIn(obj);
        return pool;
    }
    template <class TComp = engine::SceneObject>
    static PoolPtr<TComp> PutIn(const PoolId& poolId, const engine::Ref<TComp>& obj, float delay,
                                bool ignoreTimeScale) {
        PoolPtr<TComp> pool = RegisteredForPutIn<TComp>(poolId);
        pool->PutIn(obj, delay, ignoreTimeScale);
        return pool;
    }

    // Records a pending put-in under `key` (an item's id) on the unscaled clock when ignoreTimeScale,
    // else on the scaled clock.
    static void AddActionDelay(engine::ObjectId key, ActionDelayData data, bool ignoreTimeScale);
    // Drops the key's pending put-in from both clocks.
    static void RemoveActionDelay(engine::ObjectId key);
    static size_t PendingCount(bool ignoreTimeScale);
    // Disposes every pool, then empties the registry and the pending put-ins.
    static void DisposeAllPool();
    static size_t PoolCount();

    // The load-time hook: logs "Pool Manager -> Auto Init" and creates the persistent "Pool Manager".
    static void AutoInit();
    // The manager component, or nullptr.
    static PoolManager* Instance();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    static std::shared_ptr<IPoolMaintainable> Find(const PoolId& id);
    static void Register(const PoolId& id, std::shared_ptr<IPoolMaintainable> pool);
    template <class TComp>
    static PoolPtr<TComp> RegisteredForPutIn(const PoolId& poolId) {
        if (poolId.IsNull()) throw PoolException("Pool id cannot null");
        PoolPtr<TComp> pool = GetPool<TComp>(poolId);
        if (!pool) throw PoolException("Cannot find this pool to PutIn: " + poolId.Text());
        return pool;
    }
    void OnSceneLoaded();

    engine::SubscriptionId onSceneLoadedAction_ = 0;
};

}  // namespace Nimbo::PoolSystem
