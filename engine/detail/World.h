#pragma once
// Internal: owns every scene object, component and data asset of an engine instance, the scenes, the
// per-frame pass lists and the destroy queues, and implements the life-cycle rules documented in
// Component.h and SceneObject.h.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ObjectId.h"
#include "engine/detail/ComponentTraits.h"
#include "engine/detail/UpdateList.h"

namespace engine {
class Object;
class SceneObject;
class Component;
class Transform;
class DataAsset;
struct CloneOptions;
}  // namespace engine

namespace engine::detail {

enum class PassKind : uint8_t { FixedStep = 0, Update = 1, LateUpdate = 2, Gui = 3 };
inline constexpr size_t kPassCount = 4;

struct SceneRecord {
    uint32_t id = 0;
    std::string name;
    int buildIndex = -1;
    bool building = false;
    bool persistent = false;
    std::vector<SceneObject*> roots;
    // Roots of this scene asked to move elsewhere (kept across loads) while it was being built; they
    // move when the build ends, so their hooks still wait for the whole scene to exist.
    std::vector<std::pair<ObjectId, uint32_t>> movesAfterBuild;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- scenes ----
    uint32_t PersistentSceneId() const { return persistentSceneId_; }
    uint32_t ActiveSceneId() const { return activeSceneId_; }
    void SetActiveScene(uint32_t id) { activeSceneId_ = id; }
    SceneRecord* FindScene(uint32_t id);
    const SceneRecord* FindScene(uint32_t id) const;
    // Loaded scenes in load order, the persistent scene last.
    std::vector<uint32_t> LoadedSceneIds() const;
    uint32_t CreateScene(std::string name, int buildIndex, bool building);
    // Ends a build: the scene's objects become active in the hierarchy and get their hooks.
    void FinishBuilding(uint32_t id);
    // Destroys every root of the scene (hooks run) and forgets the scene.
    void UnloadScene(uint32_t id);
    // Where new objects go: the scene being built, else the active scene.
    uint32_t CreationSceneId() const;

    // ---- objects ----
    SceneObject* CreateObject(std::string name, SceneObject* parent, bool asTemplate);
    void SetActive(SceneObject& object, bool active);
    void SetParent(Transform& child, Transform* parent, bool keepWorldPlacement);
    int SiblingIndex(const Transform& transform) const;
    void SetSiblingIndex(Transform& transform, int index);
    void MoveToScene(SceneObject& object, uint32_t sceneId);
    ObjectId Attach(SceneObject& object, std::unique_ptr<Component> component, const ComponentTraits& traits);
    void SetEnabled(Component& component, bool enabled);
    SceneObject* Clone(const SceneObject& original, const CloneOptions& options);
    ObjectId AdoptAsset(std::unique_ptr<DataAsset> asset);
    bool IsDestroying(const Object& object) const;
    // What SceneObject::GetComponent skips: a component whose destroy is in progress.
    static bool LookupVisible(const Component& component);

    // ---- destroy ----
    void RequestDestroy(Object& object, double delaySeconds);
    void DestroyNow(Object& object);
    void RunDestroyPoint();
    // Every object of every scene and every template and asset (hooks run), then the memory.
    void DestroyEverything();

    // ---- frame passes ----
    void RunStartPoint();
    void RunPass(PassKind kind);
    void BroadcastAppPause(bool paused);
    void BroadcastAppFocus(bool focused);
    void BroadcastAppQuit();
    size_t PassSize(PassKind kind) const { return passes_[static_cast<size_t>(kind)].Size(); }

    // ---- queries ----
    // Calls visit(SceneObject&) for every object of the loaded scenes in scene order (LoadedSceneIds),
    // roots in sibling order, pre-order. Returns early when visit returns true.
    template <class F>
    bool VisitLoadedObjects(F&& visit) const;
    size_t ObjectCount() const { return objects_.size(); }

private:
    struct StartEntry {
        ObjectId id;
        int32_t order;
        uint64_t sequence;
    };
    struct DelayedDestroy {
        ObjectId id;
        double due;
    };

    bool SceneLive(uint32_t id) const;
    uint32_t EnsureCreationScene();
    void ApplyActive(SceneObject& object, bool parentActive);
    static void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out);
    static void CollectSubtreeIds(const SceneObject& root, std::vector<ObjectId>& out);
    // Id lists for the hook walks (SyncTree, SyncObject), kept for reuse: hooks may re-enter a walk, so
    // each walk takes a list of its own and gives it back, and the walks allocate only while they nest
    // deeper than before.
    std::vector<ObjectId> TakeIdList();
    void GiveBack(std::vector<ObjectId> ids);
    void DestroyRootsOf(uint32_t sceneId);
    std::vector<SceneObject*>* RootListOf(const SceneObject& object);
    // Whether the object's parent, or its scene when it is a root, is active.
    bool ParentActive(const SceneObject& root) const;
    void RefreshActive(SceneObject& root);
    // Brings the subtree's active state in the hierarchy and its components' hooks in line with its
    // objects' own states, in hierarchy order.
    void SyncTree(SceneObject& root);
    // ApplyActive, telling whether syncing the subtree in its new state runs engine code only: no
    // component would reach a hook it overrides or have routines to stop. Hooks may change the
    // hierarchy; without them SyncQuietly walks it in place, with no ids to look up again.
    bool ApplyActiveQuietly(SceneObject& object, bool parentActive);
    void SyncQuietly(SceneObject& object);
    void SyncObject(SceneObject& object);
    void SyncComponent(Component& component);
    void Register(Component& component);
    void Unregister(Component& component);
    void QueueStart(Component& component);
    void SetSceneOfSubtree(SceneObject& root, uint32_t sceneId);
    void DestroyObject(SceneObject& root);
    void DestroyComponent(Component& component);
    void DestroyAsset(DataAsset& asset);
    void Detach(SceneObject& object);
    void Bury(SceneObject& object);
    SceneObject* NewObject(std::string name);
    SceneObject* CloneSubtree(const SceneObject& source, SceneObject* parentCopy, bool isRoot,
                              std::vector<ObjectId>& copiedComponents,
                              std::unordered_map<ObjectId, ObjectId>& map);
    template <class F>
    void Broadcast(uint32_t hookBit, F&& call);
    void FreeGraveyard();

    std::vector<std::unique_ptr<SceneRecord>> scenes_;
    uint32_t persistentSceneId_ = 0;
    uint32_t activeSceneId_ = 0;
    uint32_t buildingSceneId_ = 0;
    std::vector<SceneObject*> templateRoots_;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<std::unique_ptr<DataAsset>> assets_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    std::vector<std::vector<ObjectId>> spareIdLists_;
    // SyncTree and SyncComponent calls in progress. At zero every component agrees with its object's
    // active state (its hooks have run for it), which lets a move that changes no active state skip the
    // hook walk.
    uint32_t syncing_ = 0;
    uint64_t nextSequence_ = 1;

    std::array<UpdateList, kPassCount> passes_;
    std::vector<StartEntry> startQueue_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
};

}  // namespace engine::detail

#include "engine/SceneObject.h"

template <class F>
bool engine::detail::World::VisitLoadedObjects(F&& visit) const {
    // Pre-order over a subtree; an explicit stack keeps deep hierarchies off the call stack.
    std::vector<const SceneObject*> stack;
    for (uint32_t id : LoadedSceneIds()) {
        const SceneRecord* scene = FindScene(id);
        if (scene == nullptr) continue;
        for (const SceneObject* root : scene->roots) {
            stack.assign(1, root);
            while (!stack.empty()) {
                const SceneObject* o = stack.back();
                stack.pop_back();
                if (visit(*const_cast<SceneObject*>(o))) return true;
                const auto& children = o->GetTransform().children_;
                for (auto it = children.rbegin(); it != children.rend(); ++it)
                    stack.push_back(&(*it)->Owner());
            }
        }
    }
    return false;
}
