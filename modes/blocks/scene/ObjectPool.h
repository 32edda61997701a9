#pragma once
// ObjectPool: reusable copies of one template object (block views, effects), so a clear reuses views
// instead of cloning and destroying them. Free copies are handed out oldest first; Get and Put never
// search. A free copy destroyed from outside (its scene ended) is skipped by Get. Main thread only.
#include <deque>

#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace BreakMode::Other {

class ObjectPool {
public:
    ObjectPool() = default;

    // Remembers `objectBase` and makes `count` inactive copies of it without a parent, all free.
    // `worldPositionStays` keeps the template's world placement on the copies instead of its local one.
    void CreateObject(engine::Ref<engine::SceneObject> objectBase, int count, bool worldPositionStays);
    // The oldest free copy, made active (its parent is what it had: the caller places it); with none free,
    // a new copy of the template without a parent, active as the template is. Null without a template.
    engine::Ref<engine::SceneObject> Get();
    // Detaches `obj` from its parent, makes it inactive and frees it.
    void Put(const engine::Ref<engine::SceneObject>& obj);
    // A template has been set (and still lives).
    bool HaveObjectBase() const;
    int FreeCount() const { return static_cast<int>(free_.size()); }

private:
    engine::Ref<engine::SceneObject> NewCopy(bool worldPositionStays) const;

    engine::Ref<engine::SceneObject> objectBase_;
    std::deque<engine::Ref<engine::SceneObject>> free_;
};

}  // namespace BreakMode::Other
