// The hierarchy of the World's objects: parents, sibling order and the scene each root is in.
#include "engine/detail/World.h"

#include <algorithm>

#include "engine/Assert.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/detail/ChangeClocks.h"
#include "engine/detail/WorldShared.h"

namespace engine::detail {

using namespace world;

void World::Detach(SceneObject& object) {
    Transform& t = object.transform_;
    if (t.parent_ != nullptr) {
        std::erase(t.parent_->children_, &t);
        t.parent_ = nullptr;
        t.Touch();
    } else if (std::vector<SceneObject*>* roots = RootListOf(object)) {
        std::erase(*roots, &object);
    }
}

void World::SetParent(Transform& child, Transform* parent, bool keepWorldPlacement) {
    SceneObject& object = *child.owner_;
    if (parent == child.parent_) return;
    if (!ENGINE_CHECK(parent == nullptr || !parent->IsChildOf(child),
                      "SetParent would make an object a descendant of itself"))
        return;
    if (object.destroying_ || (parent != nullptr && parent->owner_->destroying_)) {
        Log::Warning("SetParent ignored: the object or the new parent is being destroyed", &object);
        return;
    }
    const bool wasActive = object.activeInHierarchy_;
    // The world placement is read only when it is to be kept.
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    if (keepWorldPlacement) {
        position = child.Position();
        rotation = child.Rotation();
        scale = child.LossyScale();
    }
    Detach(object);
    // The scene the object becomes a root of (null: a template root or a child).
    const SceneRecord* rootScene = nullptr;
    if (parent != nullptr) {
        child.parent_ = parent;
        child.Touch();
        TransformStamps::Linked(parent);
        parent->children_.push_back(&child);
        SetSceneOfSubtree(object, parent->owner_->sceneId_);
    } else if (object.sceneId_ == 0) {
        templateRoots_.push_back(&object);
    } else {
        SceneRecord* scene = FindScene(object.sceneId_);
        if (scene == nullptr) {
            SetSceneOfSubtree(object, EnsureCreationScene());
            scene = FindScene(object.sceneId_);
        }
        scene->roots.push_back(&object);
        rootScene = scene;
    }
    if (keepWorldPlacement) {
        child.SetPosition(position);
        child.SetRotation(rotation);
        const Vector3 parentScale = parent != nullptr ? parent->LossyScale() : Vector3::One();
        child.localScale_ = {SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y),
                             SafeDivide(scale.z, parentScale.z)};
        child.Touch();
    }
    if (syncing_ == 0) {
        // Outside every sync, each component agrees with its object's active state; when the move
        // changes none, no hook is due. (Inside one, the walk in progress may still owe hooks.) The
        // states below the object follow from its own, so an unchanged one leaves them all as they are.
        const Transform* to = child.parent_;
        const bool parentActive =
            to != nullptr ? to->owner_->activeInHierarchy_ : rootScene != nullptr && !rootScene->building;
        if ((object.activeSelf_ && parentActive) == wasActive) return;
    }
    SyncTree(object);
}

int World::SiblingIndex(const Transform& t) const {
    if (t.parent_ != nullptr) {
        const auto& siblings = t.parent_->children_;
        return static_cast<int>(std::find(siblings.begin(), siblings.end(), &t) - siblings.begin());
    }
    const std::vector<SceneObject*>* roots = const_cast<World*>(this)->RootListOf(*t.owner_);
    if (roots == nullptr) return 0;
    return static_cast<int>(std::find(roots->begin(), roots->end(), t.owner_) - roots->begin());
}

void World::SetSiblingIndex(Transform& t, int index) {
    const auto move = [index](auto& list, auto* element) {
        auto it = std::find(list.begin(), list.end(), element);
        if (it == list.end()) return;
        list.erase(it);
        const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + clamped, element);
    };
    if (t.parent_ != nullptr) {
        move(t.parent_->children_, &t);
    } else if (std::vector<SceneObject*>* roots = RootListOf(*t.owner_)) {
        move(*roots, t.owner_);
    }
}

void World::MoveToScene(SceneObject& object, uint32_t sceneId) {
    if (!ENGINE_CHECK(object.transform_.parent_ == nullptr, "only a root object can move to another scene"))
        return;
    if (object.sceneId_ == sceneId || object.destroying_) return;
    if (!ENGINE_CHECK(FindScene(sceneId) != nullptr, "the target scene is not loaded")) return;
    if (object.sceneId_ == 0) {
        Log::Warning("A template object cannot move into a scene; clone it instead", &object);
        return;
    }
    if (SceneRecord* from = FindScene(object.sceneId_); from != nullptr && from->building) {
        from->movesAfterBuild.emplace_back(object.Id(), sceneId);
        return;
    }
    Detach(object);
    SetSceneOfSubtree(object, sceneId);
    FindScene(sceneId)->roots.push_back(&object);
    SyncTree(object);
}

}  // namespace engine::detail
