// Destroying in the World: requests, delayed destroys, the end-of-frame destroy point and teardown.
#include "engine/detail/World.h"

#include <algorithm>

#include "engine/Assert.h"
#include "engine/DataAsset.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/detail/WorldShared.h"

namespace engine::detail {

using namespace world;

bool World::LookupVisible(const Component& component) {
    return !ComponentDestroyBegun(component);
}

bool World::IsDestroying(const Object& object) const {
    if (object.destroyRequested_) return true;
    if (const auto* so = dynamic_cast<const SceneObject*>(&object)) return so->destroying_;
    if (const auto* c = dynamic_cast<const Component*>(&object))
        return c->destroying_ || c->owner_->destroying_ || c->owner_->destroyRequested_;
    return false;
}

void World::RequestDestroy(Object& object, double delaySeconds) {
    if (!object.IsAlive()) return;
    if (delaySeconds > 0.0) {
        delayedDestroys_.push_back({object.Id(), Core().clock.time + delaySeconds});
        return;
    }
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    destroyQueue_.push_back(object.Id());
}

void World::DestroyNow(Object& object) {
    if (!object.IsAlive()) return;
    if (auto* so = dynamic_cast<SceneObject*>(&object)) {
        DestroyObject(*so);
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        DestroyComponent(*c);
    } else if (auto* asset = dynamic_cast<DataAsset*>(&object)) {
        DestroyAsset(*asset);
    } else {
        Log::Error("Destroy: \"" + object.Name() + "\" is not owned by the engine");
    }
}

void World::DestroyObject(SceneObject& root) {
    if (root.destroying_ || !root.IsAlive()) return;
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    // Components already being destroyed on their own run their own hooks.
    std::vector<Component*> components;
    for (SceneObject* o : subtree) {
        o->destroying_ = true;
        for (const auto& c : o->components_) {
            if (c->destroying_) continue;
            c->destroying_ = true;
            components.push_back(c.get());
        }
    }
    RoutineScheduler& routines = Core().routines;
    for (Component* c : components) {
        if (!c->notifiedEnabled_) continue;
        c->notifiedEnabled_ = false;
        c->startQueued_ = false;
        Unregister(*c);
        Guard(*c, [&] { c->OnDisable(); });
    }
    for (Component* c : components) routines.StopAllOf(*c);
    for (Component* c : components)
        if (c->awoken_) Guard(*c, [&] { c->OnDestroy(); });
    for (Component* c : components) routines.StopAllOf(*c);
    // Objects re-parented under the dying subtree by a hook die with it.
    for (SceneObject* o : subtree) {
        std::vector<Transform*> children = o->transform_.children_;
        for (Transform* child : children)
            if (!child->owner_->destroying_) DestroyObject(*child->owner_);
    }
    Detach(root);
    for (SceneObject* o : subtree) Bury(*o);
}

void World::Bury(SceneObject& object) {
    for (const auto& c : object.components_) c->ReleaseHandle();
    object.ReleaseHandle();
    const size_t index = object.storeIndex_;
    if (index >= objects_.size() || objects_[index].get() != &object) return;
    graveyard_.push_back(std::move(objects_[index]));
    if (index != objects_.size() - 1) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->storeIndex_ = index;
    }
    objects_.pop_back();
}

void World::DestroyComponent(Component& c) {
    if (c.destroying_) return;
    c.destroying_ = true;
    RoutineScheduler& routines = Core().routines;
    if (c.notifiedEnabled_) {
        c.notifiedEnabled_ = false;
        c.startQueued_ = false;
        Unregister(c);
        Guard(c, [&] { c.OnDisable(); });
    }
    routines.StopAllOf(c);
    if (c.awoken_) Guard(c, [&] { c.OnDestroy(); });
    routines.StopAllOf(c);
    c.ReleaseHandle();
    SceneObject& owner = *c.owner_;
    if (owner.destroying_) return;  // the owner's own destroy buries it together with the object
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it == list.end()) return;
    graveyard_.push_back(std::move(*it));
    list.erase(it);
    ++Changes().componentLists;
}

void World::DestroyAsset(DataAsset& asset) {
    asset.ReleaseHandle();
    auto it = std::find_if(assets_.begin(), assets_.end(), [&](const auto& p) { return p.get() == &asset; });
    if (it == assets_.end()) return;
    graveyard_.push_back(std::move(*it));
    assets_.erase(it);
}

void World::RunDestroyPoint() {
    if (!delayedDestroys_.empty()) {
        const double now = Core().clock.time;
        std::vector<ObjectId> due;
        std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
            if (d.due > now + kDueTolerance) return false;
            due.push_back(d.id);
            return true;
        });
        for (ObjectId id : due)
            if (Object* o = Handles().Resolve(id)) RequestDestroy(*o, 0.0);
    }
    // Destroy hooks may request more end-of-frame destroys; they are served at this same point.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectId> batch;
        batch.swap(destroyQueue_);
        for (ObjectId id : batch)
            if (Object* o = Handles().Resolve(id)) DestroyNow(*o);
    }
    FreeGraveyard();
}

void World::FreeGraveyard() {
    // Destructors may destroy more; keep freeing until nothing is left.
    while (!graveyard_.empty()) {
        std::vector<std::unique_ptr<Object>> dead;
        dead.swap(graveyard_);
        dead.clear();
    }
}

void World::DestroyEverything() {
    // Destroy hooks may create objects in scenes already swept; a few rounds catch those.
    for (int pass = 0; pass < 8 && !objects_.empty(); ++pass) {
        for (uint32_t id : LoadedSceneIds()) DestroyRootsOf(id);
        for (int round = 0; round < 64 && !templateRoots_.empty(); ++round) {
            std::vector<ObjectId> roots;
            for (SceneObject* r : templateRoots_) roots.push_back(r->Id());
            for (ObjectId id : roots)
                if (SceneObject* r = Resolve<SceneObject>(id)) DestroyObject(*r);
        }
    }
    while (!assets_.empty()) DestroyAsset(*assets_.back());
    destroyQueue_.clear();
    delayedDestroys_.clear();
    for (const StartEntry& entry : startQueue_)
        if (Component* c = Resolve<Component>(entry.id)) c->lists_ &= ~kStartListed;
    startQueue_.clear();
    FreeGraveyard();
}

}  // namespace engine::detail
