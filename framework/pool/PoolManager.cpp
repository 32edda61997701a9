/*
 * Keeps the pools and the pending put-ins in one registry that the static calls reach directly,
 * while the component supplies the per-frame and scene-load steps. A delayed Pool::PutIn files its
 * action here under the item's id, on one of two clocks; OnUpdate later runs the due actions,
 * which call the pool's immediate PutIn. That call comes back through RemoveActionDelay, so
 * entries can vanish while a batch is running.
 */
#include "framework/pool/PoolManager.h"

#include <exception>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/LoadHooks.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "framework/common/FirstInstance.h"
#include "framework/common/RunScope.h"

namespace Nimbo::PoolSystem {
namespace {

// One clock's pending put-ins, in the order recorded.
struct PendingMap {
    std::unordered_map<engine::ObjectId, ActionDelayData> entries;
    // Holds the same keys as `entries`, each once. Both must change together: RunDue walks this
    // list and calls at(), which throws for a key the map lacks.
    std::vector<engine::ObjectId> order;

    bool Add(engine::ObjectId key, ActionDelayData data) {
        // try_emplace leaves an existing entry as it was, so a refused request neither restarts
        // the delay nor adds a second key to `order`.
        if (!entries.try_emplace(key, std::move(data)).second) return false;
        order.push_back(key);
        return true;
    }
    void Remove(engine::ObjectId key) {
        // The linear search of `order` is paid only when the key was pending; otherwise the cost
        // is one hash lookup.
        if (entries.erase(key) != 0) std::erase(order, key);
    }
    void Clear() {
        entries.clear();
        order.clear();
    }
};

struct Registry {
    std::unordered_map<PoolId, std::shared_ptr<IPoolMaintainable>> dictPool;
    PendingMap dictActionDelayTimeScale;
    PendingMap dictActionDelayRealtime;
};

Nimbo::PerRun<Registry> gRegistry;

// Slack when a clock is compared with a due time, so that a float delay (0.1f is 0.100000001...) falls
// due in the frame whose clock reaches it in decimal terms.
constexpr double kDueTolerance = 1e-6;

Registry& R() {
    return gRegistry.Get();
}

// Runs the entries of `pending` that are due at `now`; the due set is fixed before any runs.
void RunDue(PendingMap& pending, double now) {
    if (pending.entries.empty()) return;
    std::vector<std::pair<engine::ObjectId, std::function<void()>>> due;
    for (engine::ObjectId key : pending.order) {
        const ActionDelayData& data = pending.entries.at(key);
        // Example: a 0.1f delay (about 0.1000000015) requested at 10.0 is due at 10.1, because the
        // elapsed 0.1 plus 0.000001 exceeds it; without the slack it would wait another frame. The
        // action is copied, since its map entry is erased before it runs.
        if (static_cast<double>(data.delay) <= now - data.timeStart + kDueTolerance)
            due.emplace_back(key, data.action);
    }
    for (auto& [key, action] : due) {
        // An earlier action may have cancelled this one (a put-in or take-out of that item).
        if (pending.entries.count(key) == 0) continue;
        // Removing first lets the action record a new delay for the same item without being
        // refused, and an action that throws is not retried next frame.
        pending.Remove(key);
        try {
            if (action) action();
        } catch (...) {
            engine::Log::Exception(std::current_exception());
        }
    }
}

const bool kAutoInitRegistered =
    engine::RegisterLoadHook("Nimbo::PoolSystem::PoolManager", &PoolManager::AutoInit);

}  // namespace

namespace detail {

// The clocks are checked separately, so one item may be pending on both; the put-in that runs
// first then cancels the other.
void AddActionDelay(engine::ObjectId key, ActionDelayData data, bool ignoreTimeScale) {
    PendingMap& pending = ignoreTimeScale ? R().dictActionDelayRealtime : R().dictActionDelayTimeScale;
    if (!pending.Add(key, std::move(data))) {
        const engine::Object* object = engine::Ref<engine::Object>::FromIdUnchecked(key).Get();
        engine::Log::Error("PoolManager: a delayed put-in of '" +
                           (object != nullptr ? object->Name() : "null") +
                           "' is already pending; the first one stays");
    }
}

void RemoveActionDelay(engine::ObjectId key) {
    R().dictActionDelayTimeScale.Remove(key);
    R().dictActionDelayRealtime.Remove(key);
}

}  // namespace detail

void PoolManager::AddActionDelay(engine::ObjectId key, ActionDelayData data, bool ignoreTimeScale) {
    detail::AddActionDelay(key, std::move(data), ignoreTimeScale);
}

void PoolManager::RemoveActionDelay(engine::ObjectId key) {
    detail::RemoveActionDelay(key);
}

size_t PoolManager::PendingCount(bool ignoreTimeScale) {
    return (ignoreTimeScale ? R().dictActionDelayRealtime : R().dictActionDelayTimeScale).entries.size();
}

size_t PoolManager::PoolCount() {
    return R().dictPool.size();
}

std::shared_ptr<IPoolMaintainable> PoolManager::Find(const PoolId& id) {
    if (id.IsNull()) throw PoolException("Pool id cannot null");
    auto& pools = R().dictPool;
    auto it = pools.find(id);
    return it == pools.end() ? nullptr : it->second;
}

void PoolManager::Register(const PoolId& id, std::shared_ptr<IPoolMaintainable> pool) {
    // Assignment would replace a pool already stored under this id; CreatePool rules that out by
    // calling Find first.
    R().dictPool[id] = std::move(pool);
}

void PoolManager::DisposeAllPool() {
    Registry& r = R();
    std::vector<std::shared_ptr<IPoolMaintainable>> pools;
    pools.reserve(r.dictPool.size());
    // Shared copies keep each pool alive and the loop valid even if a Dispose call leads to a
    // change in the registry.
    for (const auto& entry : r.dictPool) pools.push_back(entry.second);
    for (const auto& pool : pools) {
        try {
            pool->Dispose();
        } catch (...) {
            engine::Log::Exception(std::current_exception());
        }
    }
    r.dictPool.clear();
    // Pending actions hold shared pointers to their pools, so dropping them also gives up those
    // references.
    r.dictActionDelayTimeScale.Clear();
    r.dictActionDelayRealtime.Clear();
}

void PoolManager::AutoInit() {
    (void)kAutoInitRegistered;
    engine::Log::Info("Pool Manager -> Auto Init");
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Pool Manager");
    if (object.IsAlive()) (void)object->AddComponent<PoolManager>();
}

PoolManager* PoolManager::Instance() {
    return FirstInstance<PoolManager>::Get();
}

void PoolManager::OnCreate() {
    // An instance that fails the claim never subscribes, which leaves onSceneLoadedAction_ at 0
    // for OnDestroy to recognise.
    if (!FirstInstance<PoolManager>::Claim(*this, {.keepAcrossLoads = true})) return;
    onSceneLoadedAction_ = engine::Scenes::SubscribeLoaded([this](engine::Scene) { OnSceneLoaded(); });
}

void PoolManager::OnDestroy() {
    FirstInstance<PoolManager>::Release(*this);
    // The subscribed lambda captures `this`, so it must not outlive the component.
    if (onSceneLoadedAction_ != 0) engine::Scenes::UnsubscribeLoaded(onSceneLoadedAction_);
    onSceneLoadedAction_ = 0;
}

void PoolManager::OnUpdate() {
    Registry& r = R();
    RunDue(r.dictActionDelayTimeScale, engine::Time::NowAsDouble());
    RunDue(r.dictActionDelayRealtime, engine::Time::UnscaledNowAsDouble());
}

void PoolManager::OnSceneLoaded() {
    Registry& r = R();
    // The loop walks a copy because it erases from dictPool, which would invalidate an iterator to
    // the erased entry.
    std::vector<std::pair<PoolId, std::shared_ptr<IPoolMaintainable>>> pools(r.dictPool.begin(),
                                                                             r.dictPool.end());
    int removed = 0;
    for (auto& [id, pool] : pools) {
        try {
            if (pool->IsModelNull()) {
                // The pool is not disposed here: callers or pending put-ins that still hold it can
                // go on using it.
                r.dictPool.erase(id);
                ++removed;
            } else {
                pool->CheckAndRemoveAllNullObject();
            }
        } catch (...) {
            engine::Log::Exception(std::current_exception());
        }
    }
    if (removed > 0) engine::Log::Info("PoolManager remove pool has model null: " + std::to_string(removed));
}

}  // namespace Nimbo::PoolSystem
