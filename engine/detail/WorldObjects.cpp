// Objects of the World: made, given components and assets, and kept in line with their active
// state, which runs the components' enable, disable and awake hooks and lists them for the passes.
#include "engine/detail/World.h"

#include <algorithm>

#include "engine/Assert.h"
#include "engine/DataAsset.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/detail/WorldShared.h"

namespace engine::detail {

using namespace world;

SceneObject* World::NewObject(std::string name) {
    auto object = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
    SceneObject* raw = object.get();
    raw->storeIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    return raw;
}

SceneObject* World::CreateObject(std::string name, SceneObject* parent, bool asTemplate) {
    if (parent != nullptr &&
        !ENGINE_CHECK(!parent->destroying_, "cannot create a child of an object being destroyed"))
        return nullptr;
    SceneObject* object = NewObject(std::move(name));
    if (parent != nullptr) {
        object->sceneId_ = parent->sceneId_;
        object->transform_.parent_ = &parent->transform_;
        object->transform_.Touch();
        TransformStamps::Linked(&parent->transform_);
        parent->transform_.children_.push_back(&object->transform_);
    } else if (asTemplate) {
        object->sceneId_ = 0;
        templateRoots_.push_back(object);
    } else {
        object->sceneId_ = EnsureCreationScene();
        FindScene(object->sceneId_)->roots.push_back(object);
    }
    RefreshActive(*object);
    return object;
}

void World::ApplyActive(SceneObject& object, bool parentActive) {
    object.activeInHierarchy_ = object.activeSelf_ && parentActive;
    for (Transform* child : object.transform_.children_)
        ApplyActive(*child->owner_, object.activeInHierarchy_);
}

bool World::ParentActive(const SceneObject& root) const {
    const Transform* parent = root.transform_.parent_;
    return parent != nullptr ? parent->owner_->activeInHierarchy_ : SceneLive(root.sceneId_);
}

void World::RefreshActive(SceneObject& root) {
    ApplyActive(root, ParentActive(root));
}

void World::CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform_.children_) CollectSubtree(*child->owner_, out);
}

void World::CollectSubtreeIds(const SceneObject& root, std::vector<ObjectId>& out) {
    out.push_back(root.Id());
    for (const Transform* child : root.transform_.children_) CollectSubtreeIds(*child->owner_, out);
}

std::vector<ObjectId> World::TakeIdList() {
    if (spareIdLists_.empty()) return {};
    std::vector<ObjectId> ids = std::move(spareIdLists_.back());
    spareIdLists_.pop_back();
    return ids;
}

void World::GiveBack(std::vector<ObjectId> ids) {
    ids.clear();
    spareIdLists_.push_back(std::move(ids));
}

void World::SetSceneOfSubtree(SceneObject& root, uint32_t sceneId) {
    root.sceneId_ = sceneId;
    for (Transform* child : root.transform_.children_) SetSceneOfSubtree(*child->owner_, sceneId);
}

void World::SyncTree(SceneObject& root) {
    const Syncing syncing(syncing_);
    if (ApplyActiveQuietly(root, ParentActive(root))) {
        SyncQuietly(root);
        return;
    }
    std::vector<ObjectId> ids = TakeIdList();
    CollectSubtreeIds(root, ids);
    // Hooks may change the hierarchy or destroy objects; each object is looked up again and synced to
    // its state at its turn.
    for (ObjectId id : ids)
        if (SceneObject* o = Resolve<SceneObject>(id)) SyncObject(*o);
    GiveBack(std::move(ids));
}

bool World::ApplyActiveQuietly(SceneObject& object, bool parentActive) {
    const bool active = object.activeSelf_ && parentActive;
    object.activeInHierarchy_ = active;
    bool quiet = true;
    for (const auto& c : object.components_) {
        // SyncObject stops the routines of an inactive object's components.
        if (!active && !c->routines_.empty()) quiet = false;
        if (c->destroying_ || object.destroying_) continue;  // SyncComponent leaves these alone
        // After SyncComponent's OnCreate step an active object's components are all awoken.
        const bool wanted = active && c->enabled_;
        if ((active && !c->awoken_ && (c->hooks_ & kHookCreate) != 0) ||
            (wanted && !c->notifiedEnabled_ && (c->hooks_ & kHookEnable) != 0) ||
            (!wanted && c->notifiedEnabled_ && (c->hooks_ & kHookDisable) != 0))
            quiet = false;
    }
    for (Transform* child : object.transform_.children_)
        if (!ApplyActiveQuietly(*child->owner_, active)) quiet = false;
    return quiet;
}

void World::SyncQuietly(SceneObject& object) {
    for (const auto& c : object.components_) SyncComponent(*c);
    for (Transform* child : object.transform_.children_) SyncQuietly(*child->owner_);
}

void World::SyncObject(SceneObject& object) {
    if (object.components_.empty()) return;  // nothing to sync, no routine to stop
    std::vector<ObjectId> ids = TakeIdList();
    for (const auto& c : object.components_) ids.push_back(c->Id());
    for (ObjectId id : ids) {
        Component* c = Resolve<Component>(id);
        if (c != nullptr && c->owner_ == &object) SyncComponent(*c);
    }
    if (!object.activeInHierarchy_) {
        for (ObjectId id : ids)
            if (Component* c = Resolve<Component>(id); c != nullptr && !c->routines_.empty())
                Core().routines.StopAllOf(*c);
    }
    GiveBack(std::move(ids));
}

void World::SyncComponent(Component& c) {
    const Syncing syncing(syncing_);
    SceneObject& object = *c.owner_;
    if (c.destroying_ || object.destroying_) return;  // the destroy path runs its own hooks
    // A hook the component does not override is Component's empty one: skipping it changes nothing, so
    // nothing it might have changed needs checking after.
    if (object.activeInHierarchy_ && !c.awoken_) {
        c.awoken_ = true;
        if ((c.hooks_ & kHookCreate) != 0) {
            Guard(c, [&] { c.OnCreate(); });
            if (!c.IsAlive() || c.destroying_ || object.destroying_) return;
        }
    }
    const bool wanted = c.awoken_ && object.activeInHierarchy_ && c.enabled_;
    if (wanted && !c.notifiedEnabled_) {
        c.notifiedEnabled_ = true;
        if ((c.hooks_ & kHookEnable) != 0) {
            Guard(c, [&] { c.OnEnable(); });
            // A nested change inside OnEnable has already been synced; register only what still holds.
            if (!c.IsAlive() || !c.notifiedEnabled_ || c.destroying_) return;
        }
        if (c.started_) {
            Register(c);
        } else {
            QueueStart(c);
        }
    } else if (!wanted && c.notifiedEnabled_) {
        c.notifiedEnabled_ = false;
        c.startQueued_ = false;
        Unregister(c);
        if ((c.hooks_ & kHookDisable) != 0) Guard(c, [&] { c.OnDisable(); });
    }
}

void World::Register(Component& c) {
    for (size_t i = 0; i < kPassCount; ++i) {
        const uint32_t bit = 1u << i;
        if ((c.hooks_ & kPassHook[i]) != 0 && (c.lists_ & bit) == 0) {
            passes_[i].Add(&c, c.order_, c.sequence_);
            c.lists_ |= bit;
        }
    }
}

void World::Unregister(Component& c) {
    for (size_t i = 0; i < kPassCount; ++i) {
        const uint32_t bit = 1u << i;
        if ((c.lists_ & bit) != 0) {
            passes_[i].Remove(c.order_, c.sequence_);
            c.lists_ &= ~bit;
        }
    }
}

void World::QueueStart(Component& c) {
    if (c.startQueued_) return;
    c.startQueued_ = true;
    // An entry left by an enable undone before its start point serves again (an object cycling through
    // a pool would otherwise add one per spawn): a start point starts a component at the first of its
    // entries it meets while the component is queued, and the component's entries all sort together.
    if ((c.lists_ & kStartListed) != 0) return;
    c.lists_ |= kStartListed;
    startQueue_.push_back({c.Id(), c.order_, c.sequence_});
}

void World::SetActive(SceneObject& object, bool active) {
    if (object.destroying_ || object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    SyncTree(object);
}

ObjectId World::Attach(SceneObject& object, std::unique_ptr<Component> component,
                       const ComponentTraits& traits) {
    if (!ENGINE_CHECK(!object.destroying_, "AddComponent on an object that is being destroyed")) return {};
    Component& c = *component;
    c.owner_ = &object;
    c.sequence_ = nextSequence_++;
    c.order_ = traits.executionOrder;
    c.hooks_ = traits.hooks;
    c.copier_ = traits.copier;
    const ObjectId id = c.Id();
    object.components_.push_back(std::move(component));
    ++Changes().componentLists;
    SyncComponent(c);
    return id;
}

void World::SetEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    SyncComponent(c);
}

ObjectId World::AdoptAsset(std::unique_ptr<DataAsset> asset) {
    const ObjectId id = asset->Id();
    assets_.push_back(std::move(asset));
    return id;
}

}  // namespace engine::detail
