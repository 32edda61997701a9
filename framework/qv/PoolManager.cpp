/*
 * Reuses clones of template objects instead of creating and destroying them each time. Each
 * template id maps to a pool with a list of free clones, and spawnedObjects_ records which
 * template and pool a live clone came from. Spawn takes a free clone or lets Place make one, and
 * Place positions, activates and tracks it. Recycle reverses this: it ends the tracking, parks the
 * object under the manager and switches it off. Hooks run by these steps may destroy objects, so
 * references are looked up again after such calls.
 */
#include "framework/qv/PoolManager.h"

#include <utility>
#include <vector>

#include "framework/qv/IPoolable.h"

namespace Qv {

// Finds or creates the pool of a template. Pools are allocated separately, so their addresses stay
// the same while the table grows; the spawned records and lastPool_ rely on that. A pool created
// here has no template reference yet, and the caller must set it.
PoolManager::Pool& PoolManager::PoolFor(const ObjectRef& original) {
    std::unique_ptr<Pool>& pool = pooledObjects_[original.Id()];
    if (pool == nullptr) pool = std::make_unique<Pool>();
    return *pool;
}

void PoolManager::RegisterPool(const ObjectRef& original, int initialPoolSize) {
    if (!original.IsAlive()) return;
    Pool& pool = PoolFor(original);
    pool.original = original;
    // The size is a target for the free list, not a number to add: with 2 clones free, a size of 5
    // makes 3 more. A size of 0 creates the pool alone.
    while (static_cast<int>(pool.free.Size()) < initialPoolSize) {
        // Looked up again on each pass, so the loop ends if the template was destroyed during the
        // previous clone.
        engine::SceneObject* source = original.Get();
        if (source == nullptr) return;
        ObjectRef clone =
            engine::SceneObject::Clone(*source, engine::CloneOptions::Under(ObjectRef(&Owner())));
        if (!clone.IsAlive()) return;  // the template is being destroyed
        // Free clones must be inactive; Place counts on it when it moves them to a new parent.
        clone->SetActive(false);
        pool.free.PushBack({clone, {}});
    }
}

void PoolManager::UnRegisterPool(const ObjectRef& original) {
    if (!IsRegistered(original)) return;
    // Live clones have to go back to the free list first, because DestroyPooled only destroys what
    // it finds there.
    RecycleAll(original);
    DestroyPooled(original);
}

PoolManager::ObjectRef PoolManager::Spawn(const ObjectRef& original, const ObjectRef& parent,
                                          engine::Vector3 position, engine::Vector3 scale,
                                          engine::Quaternion rotation, bool createPoolIfNeed) {
    engine::SceneObject* source = original.Get();
    if (source == nullptr) {
        Logs::LogError("[PoolManager] Cannot spawn a null object. Return value=null");
        return {};
    }
    bool track = true;
    bool createPool = false;
    Entry inHand;
    engine::SceneObject* object = nullptr;
    // Remembers the last pool found, which saves the table lookup when one template is spawned
    // repeatedly. The pointer stays good because DestroyPooled empties a pool but leaves it in the
    // table.
    Pool* pool = original.Id() == lastOriginal_ ? lastPool_ : nullptr;
    if (pool == nullptr) {
        if (std::unique_ptr<Pool>* found = pooledObjects_.Find(original.Id()); found != nullptr && *found) {
            pool = found->get();
            lastOriginal_ = original.Id();
            lastPool_ = pool;
        }
    }
    if (pool != nullptr) {
        // Clones destroyed while free are dropped on the way: with two dead entries ahead of a
        // live one, the third is used. If none is alive, object stays null and Place makes a new
        // clone.
        while (!pool->free.Empty()) {
            Entry candidate = pool->free.TakeFront();
            object = candidate.object.Get();
            if (object != nullptr) {
                inHand = std::move(candidate);
                break;
            }
        }
    } else {
        // Without a pool, the clone is tracked only if the caller asks for it or the template
        // carries an IPoolable. Otherwise it is a plain clone, and Recycle will destroy it.
        track = createPoolIfNeed || source->GetComponent<IPoolable>() != nullptr;
        createPool = track;
    }
    return Place(inHand.object, object, inHand.poolable, pool, original, parent, position, scale, rotation,
                 track, createPool);
}

PoolManager::ObjectRef PoolManager::GetObject(ObjectRef obj, const ObjectRef& original,
                                              const ObjectRef& parent, engine::Vector3 position,
                                              engine::Vector3 scale, engine::Quaternion rotation,
                                              bool addToSpawns, bool createPool) {
    engine::ComponentMemo<IPoolable> poolable;
    engine::SceneObject* object = obj.Get();
    // Passes no pool, so Recycle later finds it through the template.
    return Place(std::move(obj), object, poolable, nullptr, original, parent, position, scale, rotation,
                 addToSpawns, createPool);
}

PoolManager::ObjectRef PoolManager::Place(ObjectRef obj, engine::SceneObject* object,
                                          engine::ComponentMemo<IPoolable>& poolable, Pool* pool,
                                          const ObjectRef& original, const ObjectRef& parent,
                                          engine::Vector3 position, engine::Vector3 scale,
                                          engine::Quaternion rotation, bool addToSpawns, bool createPool) {
    // The new pool is not written to the local pointer, so the first clone is tracked with a null
    // pool and Recycle resolves it by template.
    if (createPool) RegisterPool(original, 0);
    if (object == nullptr) {
        engine::SceneObject* source = original.Get();
        if (source == nullptr) return {};
        obj = engine::SceneObject::Clone(*source, engine::CloneOptions::At(position, rotation, parent));
        object = obj.Get();
        if (object == nullptr) return {};
    }
    engine::Transform& transform = object->GetTransform();
    engine::SceneObject* parentObject = parent.Get();
    // The placement is set in full below. An object switched off (every free clone) stays inactive under
    // any parent until then, so no hook sees it in between and its world placement need not be kept.
    transform.SetParent(parentObject != nullptr ? &parentObject->GetTransform() : nullptr,
                        object->ActiveSelf());
    transform.SetPosition(position);
    // The scale is local: a scale of one under a parent scaled by two still shows at twice the
    // size.
    transform.SetLocalScale(scale);
    transform.SetRotation(rotation);
    obj->SetActive(true);
    // Enable hooks may have destroyed it.
    object = obj.Get();
    if (object == nullptr) return {};
    IPoolable* hook = poolable.Get(*object);
    // An object tracked already keeps its entry and its memo; otherwise the memo filled here is kept.
    if (!addToSpawns || !spawnedObjects_.TryAdd(obj.Id(), Spawned{original, poolable, pool})) {
        // Also runs for an object that is not to be tracked; unless it has an entry already, the
        // hook found above stands.
        if (Spawned* spawned = spawnedObjects_.Find(obj.Id())) hook = spawned->poolable.Get(*object);
    }
    if (hook != nullptr) hook->OnSpawnCallback();
    return obj;
}

void PoolManager::Recycle(const ObjectRef& obj) {
    engine::SceneObject* object = obj.Get();
    if (object == nullptr) {
        // Destroyed by other code (e.g. with its scene): only forget it.
        if (!obj.IsNull()) (void)spawnedObjects_.Remove(obj.Id());
        return;
    }
    Spawned spawned;
    // The entry is removed before anything else happens, so recycling the same object again finds
    // none and takes the destroy branch. Spawn later skips the dead clone in the free list.
    if (!spawnedObjects_.Remove(obj.Id(), spawned)) {
        Logs::Log("[PoolManager] Destroy '" + object->Name() + "' cause of it never register with pooled.");
        engine::Destroy(obj);
        return;
    }
    Pool& pool = spawned.pool != nullptr ? *spawned.pool : PoolFor(spawned.original);
    // A pool just created by PoolFor has no template yet, and DestroyAll needs the reference to
    // find the pool.
    if (pool.original.IsNull()) pool.original = spawned.original;
    // Filled before the entry is copied into the free list, so both copies hold the answer.
    (void)spawned.poolable.Get(*object);
    pool.free.PushBack({obj, spawned.poolable});
    object->GetTransform().SetParent(&GetTransform(), true);
    // The move may have run hooks (under an inactive manager), and they may have destroyed the object.
    engine::SceneObject* moved = obj.Get();
    if (IPoolable* poolable = moved != nullptr ? spawned.poolable.Get(*moved) : nullptr)
        poolable->OnRecycleCallback();
    // Switched off last, so the callback above still sees the object with its own active state
    // unchanged.
    if (engine::SceneObject* still = obj.Get()) still->SetActive(false);
}

void PoolManager::RecycleAll(const ObjectRef& original) {
    // Collected first because Recycle removes entries from the table this loop walks.
    std::vector<ObjectRef> ofTemplate;
    for (const auto& [id, source] : spawnedObjects_)
        if (source.original == original) ofTemplate.push_back(ObjectRef::FromIdUnchecked(id));
    for (const ObjectRef& obj : ofTemplate) Recycle(obj);
}

void PoolManager::RecycleAll() {
    std::vector<ObjectRef> tracked;
    tracked.reserve(spawnedObjects_.Count());
    for (const auto& entry : spawnedObjects_) tracked.push_back(ObjectRef::FromIdUnchecked(entry.first));
    for (const ObjectRef& obj : tracked) Recycle(obj);
}

bool PoolManager::IsRegistered(const ObjectRef& obj) {
    engine::SceneObject* object = obj.Get();
    if (object == nullptr) {
        Logs::LogError("[PoolManager] Cannot check 'IsPoolable' with null game object.");
        return false;
    }
    // True for a template with a pool, a tracked clone, or an object that merely carries an
    // IPoolable, so a true result does not prove that a pool exists.
    return HasPooled(obj) || HasSpawned(obj) || object->GetComponent<IPoolable>() != nullptr;
}

void PoolManager::DestroyPooled(const ObjectRef& original) {
    const std::unique_ptr<Pool>* pool = pooledObjects_.Find(original.Id());
    if (pool == nullptr || *pool == nullptr) return;
    // The list is emptied before the first clone is destroyed, so code run by the destruction does
    // not find these clones in the pool.
    const std::vector<Entry> free = (*pool)->free.TakeAll();
    for (const Entry& clone : free) engine::Destroy(clone.object);
}

void PoolManager::DestroyAll() {
    try {
        // Brings the live clones into the free lists, so the loop below destroys them along with
        // the idle ones.
        RecycleAll();
        std::vector<ObjectRef> templates;
        for (const auto& entry : pooledObjects_) templates.push_back(entry.second->original);
        // DestroyPooled looks up by id alone, so the clones of a template that is already gone are
        // destroyed too.
        for (const ObjectRef& original : templates) DestroyPooled(original);
    } catch (...) {  // NOLINT(bugprone-empty-catch): the operation is defined to swallow every failure
    }
}

size_t PoolManager::PooledCount(const ObjectRef& original) const {
    const std::unique_ptr<Pool>* pool = pooledObjects_.Find(original.Id());
    // Counts entries, including clones destroyed elsewhere that Spawn has not yet skipped.
    return pool == nullptr || *pool == nullptr ? 0 : (*pool)->free.Size();
}

}  // namespace Qv
