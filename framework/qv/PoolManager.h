#pragma once
// Qv::PoolManager: reuses engine objects by the template they were cloned from (a kept-alive free
// singleton; its object persists across scene loads and is the parent of every free clone). Unrelated to
// the id-keyed pools of Nimbo::PoolSystem.
//
// State: for each registered template, the list of its free clones (inactive, under the manager; taken
// from the front, returned to the back, so the clone recycled longest ago is reused first); and the
// tracked objects (handed out, with their template). Only tracked objects go back into a pool.
//
// Spawn(template, parent, position, scale, rotation, createPoolIfNeed):
//   - a missing template: "[PoolManager] Cannot spawn a null object. Return value=null" (switch-controlled
//     error) and null;
//   - registered template: the first live free clone (destroyed ones are dropped on the way), tracked;
//   - not registered: a new clone; the pool is created and the clone tracked when createPoolIfNeed or the
//     template carries a Qv::IPoolable; otherwise the clone is untracked;
//   - placing: put under parent (keeping its world position if it is switched on; a switched-off one's
//     is replaced whole next), world position set, local scale set, world rotation set, activated,
//     tracked, then IPoolable::OnSpawnCallback.
// Recycle(obj): untracked: "[PoolManager] Destroy '<name>' cause of it never register with pooled."
//   (switch-controlled) and the object is destroyed at the end of the frame; tracked: back to its
//   template's free list, untracked, put under the manager (keeping its world position), OnRecycleCallback,
//   deactivated. A destroyed object is only forgotten.
// The IPoolable of a pooled object is looked up once and again only after components were added or
// removed somewhere or the one found is being destroyed (engine::ComponentMemo). A tracked object
// remembers its template's pool, the manager the pool of the template spawned last, and a warm pool's
// spawn and recycle allocate nothing.
// Nothing is unregistered on scene loads; a free clone destroyed by other code stays listed until a
// spawn meets it. Main thread only.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/ComponentMemo.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "framework/qv/IPoolable.h"
#include "framework/qv/SingletonFree.h"
#include "runtime/OrderedDictionary.h"

namespace Qv {

class PoolManager final : public SingletonFreeAlive<PoolManager> {
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    PoolManager() = default;
    PoolManager(const PoolManager&) = delete;

    // Creates the template's (empty) list when missing, then tops it up with new inactive clones until it
    // holds initialPoolSize entries. A missing template does nothing.
    void RegisterPool(const ObjectRef& original, int initialPoolSize);
    // When IsRegistered(original): recycles its tracked objects, then destroys its free clones (the
    // template stays registered).
    void UnRegisterPool(const ObjectRef& original);
    template <class T>
    void UnRegisterPool(const engine::Ref<T>& original) {
        if (T* t = original.Get()) UnRegisterPool(ObjectRef(&t->Owner()));
    }

    ObjectRef Spawn(const ObjectRef& original, const ObjectRef& parent, engine::Vector3 position,
                    engine::Vector3 scale, engine::Quaternion rotation, bool createPoolIfNeed);
    // The spawned object's T component; a missing template or a template whose object is gone:
    // "[PoolManager] Cannot spawn a null object. Return value=null" and null.
    template <class T>
    engine::Ref<T> Spawn(const engine::Ref<T>& original, const ObjectRef& parent, engine::Vector3 position,
                         engine::Vector3 scale, engine::Quaternion rotation, bool createPoolIfNeed = true);
    // The placing step of Spawn: `obj` is the clone in hand (null: a new clone is made).
    ObjectRef GetObject(ObjectRef obj, const ObjectRef& original, const ObjectRef& parent,
                        engine::Vector3 position, engine::Vector3 scale, engine::Quaternion rotation,
                        bool addToSpawns = true, bool createPool = false);

    void Recycle(const ObjectRef& obj);
    template <class T>
    void Recycle(const engine::Ref<T>& component) {
        if (T* t = component.Get()) Recycle(ObjectRef(&t->Owner()));
    }
    // Collects the tracked objects of `original` first, then recycles each.
    void RecycleAll(const ObjectRef& original);
    template <class T>
    void RecycleAll(const engine::Ref<T>& original) {
        if (T* t = original.Get()) RecycleAll(ObjectRef(&t->Owner()));
    }
    // Recycles every tracked object (from a copy of the tracked set).
    void RecycleAll();

    // A registered template, a tracked object or an object carrying a Qv::IPoolable. A missing object:
    // "[PoolManager] Cannot check 'IsPoolable' with null game object." (switch-controlled) and false.
    bool IsRegistered(const ObjectRef& obj);
    bool HasPooled(const ObjectRef& obj) const {
        return !obj.IsNull() && pooledObjects_.ContainsKey(obj.Id());
    }
    bool HasSpawned(const ObjectRef& obj) const {
        return !obj.IsNull() && spawnedObjects_.ContainsKey(obj.Id());
    }

    // Destroys every free clone of the template and empties its list; the template stays registered.
    void DestroyPooled(const ObjectRef& original);
    template <class T>
    void DestroyPooled(const engine::Ref<T>& original) {
        if (T* t = original.Get()) DestroyPooled(ObjectRef(&t->Owner()));
    }
    // RecycleAll, then DestroyPooled of every template; any exception on the way ends it silently.
    void DestroyAll();

    // Free clones listed for the template (destroyed ones included until a spawn drops them).
    size_t PooledCount(const ObjectRef& original) const;
    size_t SpawnedCount() const { return spawnedObjects_.Count(); }

private:
    // A pooled object with its IPoolable, looked up once and again only when its components change.
    struct Entry {
        ObjectRef object;
        engine::ComponentMemo<IPoolable> poolable;
    };
    // Free clones in reuse order: taken from the front, returned to the back. Taking moves the front
    // index, and the taken places are reclaimed when the back runs out of room, so a pool in steady use
    // neither allocates nor moves its entries on each call.
    class FreeList {
    public:
        bool Empty() const { return front_ == entries_.size(); }
        size_t Size() const { return entries_.size() - front_; }
        Entry TakeFront() {
            Entry taken = std::move(entries_[front_]);
            if (++front_ == entries_.size()) {
                entries_.clear();
                front_ = 0;
            }
            return taken;
        }
        void PushBack(Entry entry) {
            if (entries_.size() == entries_.capacity() && front_ * 2 >= entries_.size()) {
                entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(front_));
                front_ = 0;
            }
            entries_.push_back(std::move(entry));
        }
        // Empties the list and returns what it held, in order.
        std::vector<Entry> TakeAll() {
            std::vector<Entry> all(
                std::make_move_iterator(entries_.begin() + static_cast<std::ptrdiff_t>(front_)),
                std::make_move_iterator(entries_.end()));
            entries_.clear();
            front_ = 0;
            return all;
        }

    private:
        std::vector<Entry> entries_;
        size_t front_ = 0;
    };
    struct Pool {
        ObjectRef original;
        FreeList free;
    };
    struct Spawned {
        ObjectRef original;
        engine::ComponentMemo<IPoolable> poolable;
        Pool* pool = nullptr;  // the template's pool when known at the spawn
    };

    // `object` is what `obj` names (null: a new clone is made).
    ObjectRef Place(ObjectRef obj, engine::SceneObject* object, engine::ComponentMemo<IPoolable>& poolable,
                    Pool* pool, const ObjectRef& original, const ObjectRef& parent, engine::Vector3 position,
                    engine::Vector3 scale, engine::Quaternion rotation, bool addToSpawns, bool createPool);
    // The template's pool, created (empty) when missing.
    Pool& PoolFor(const ObjectRef& original);

    // Pools are never removed, so a pool stays where it is for the manager's life.
    runtime::OrderedDictionary<engine::ObjectId, std::unique_ptr<Pool>> pooledObjects_;
    runtime::OrderedDictionary<engine::ObjectId, Spawned> spawnedObjects_;  // object -> its template
    // The pool of the template spawned last; pools never move, so it serves until another is spawned.
    engine::ObjectId lastOriginal_;
    Pool* lastPool_ = nullptr;
};

template <class T>
engine::Ref<T> PoolManager::Spawn(const engine::Ref<T>& original, const ObjectRef& parent,
                                  engine::Vector3 position, engine::Vector3 scale,
                                  engine::Quaternion rotation, bool createPoolIfNeed) {
    T* t = original.Get();
    if (t == nullptr) {
        Logs::LogError("[PoolManager] Cannot spawn a null object. Return value=null");
        return {};
    }
    ObjectRef spawned = Spawn(ObjectRef(&t->Owner()), parent, position, scale, rotation, createPoolIfNeed);
    engine::SceneObject* object = spawned.Get();
    return object != nullptr ? engine::Ref<T>(object->GetComponent<T>()) : engine::Ref<T>();
}

}  // namespace Qv
