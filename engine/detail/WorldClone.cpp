// Cloning a subtree of the World: objects, components and the references between them.
#include "engine/detail/World.h"

#include <unordered_map>

#include "engine/Assert.h"
#include "engine/CloneMap.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/detail/WorldShared.h"

namespace engine::detail {

using namespace world;

SceneObject* World::CloneSubtree(const SceneObject& source, SceneObject* parentCopy, bool isRoot,
                                 std::vector<ObjectId>& copiedComponents,
                                 std::unordered_map<ObjectId, ObjectId>& map) {
    SceneObject* copy = NewObject(isRoot ? source.Name() + "(Clone)" : source.Name());
    copy->sceneId_ = 0;  // inert until placed
    copy->activeSelf_ = source.activeSelf_;
    copy->layer_ = source.layer_;
    copy->hideFlags_ = source.hideFlags_;
    copy->transform_.localPosition_ = source.transform_.localPosition_;
    copy->transform_.localRotation_ = source.transform_.LocalRotation();
    copy->transform_.localScale_ = source.transform_.localScale_;
    if (parentCopy != nullptr) {
        copy->transform_.parent_ = &parentCopy->transform_;
        parentCopy->transform_.children_.push_back(&copy->transform_);
        TransformStamps::Linked(&parentCopy->transform_);
    } else {
        templateRoots_.push_back(copy);
    }
    copy->transform_.Touch();
    map[source.Id()] = copy->Id();
    for (const auto& original : source.components_) {
        if (original->destroying_) continue;
        if (original->copier_ == nullptr) {
            Log::Error("Clone skipped a component that is not copyable on \"" + source.Name() + "\"", copy);
            continue;
        }
        std::unique_ptr<Component> c = original->copier_(*original);
        c->owner_ = copy;
        c->sequence_ = nextSequence_++;
        c->order_ = original->order_;
        c->hooks_ = original->hooks_;
        c->copier_ = original->copier_;
        map[original->Id()] = c->Id();
        copiedComponents.push_back(c->Id());
        copy->components_.push_back(std::move(c));
        ++Changes().componentLists;
    }
    for (const Transform* child : source.transform_.children_)
        CloneSubtree(*child->owner_, copy, false, copiedComponents, map);
    return copy;
}

SceneObject* World::Clone(const SceneObject& original, const CloneOptions& options) {
    if (original.destroying_ || !original.IsAlive()) {
        Log::Error("Clone refused: the original is being destroyed");
        return nullptr;
    }
    SceneObject* parentObject = options.parent.Get();
    if (parentObject != nullptr && parentObject->destroying_) {
        Log::Warning("Clone: the requested parent is being destroyed; the clone becomes a root",
                     parentObject);
        parentObject = nullptr;
    }
    std::vector<ObjectId> copied;
    std::unordered_map<ObjectId, ObjectId> map;
    SceneObject* root = CloneSubtree(original, nullptr, true, copied, map);
    const ObjectId rootId = root->Id();

    const CloneMap cloneMap(map);
    for (ObjectId id : copied)
        if (Component* c = Resolve<Component>(id)) Guard(*c, [&] { c->OnCloned(cloneMap); });
    if (!root->IsAlive() || root->destroying_) return nullptr;

    std::erase(templateRoots_, root);
    if (parentObject != nullptr) {
        root->transform_.parent_ = &parentObject->transform_;
        root->transform_.Touch();
        TransformStamps::Linked(&parentObject->transform_);
        parentObject->transform_.children_.push_back(&root->transform_);
        SetSceneOfSubtree(*root, parentObject->sceneId_);
    } else {
        const uint32_t sceneId = EnsureCreationScene();
        FindScene(sceneId)->roots.push_back(root);
        SetSceneOfSubtree(*root, sceneId);
    }
    if (options.keepWorldPlacement) {
        const Transform& from = original.transform_;
        root->transform_.SetPosition(from.Position());
        root->transform_.SetRotation(from.Rotation());
        const Vector3 scale = from.LossyScale();
        const Vector3 parentScale =
            parentObject != nullptr ? parentObject->transform_.LossyScale() : Vector3::One();
        root->transform_.localScale_ = {SafeDivide(scale.x, parentScale.x),
                                        SafeDivide(scale.y, parentScale.y),
                                        SafeDivide(scale.z, parentScale.z)};
        root->transform_.Touch();
    }
    if (options.position) root->transform_.SetPosition(*options.position);
    if (options.rotation) root->transform_.SetRotation(*options.rotation);
    SyncTree(*root);
    return Resolve<SceneObject>(rootId);
}

}  // namespace engine::detail
