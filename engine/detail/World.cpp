/*
 * Takes objects and components through creation, activation, the per-frame passes and destruction.
 * Changes to the hierarchy, the active flags or the enabled flags end in SyncTree or
 * SyncComponent, which compare what a component's hooks were last told with what now holds and run
 * the hooks that are due. A newly enabled component waits in the start queue until RunStartPoint,
 * then joins the pass lists that RunPass walks. Hooks may change anything, so walks such as
 * SyncTree and RunStartPoint keep ids and resolve them again at each turn. Destroyed objects lose
 * their handles at once, but their memory stays in graveyard_ until the destroy point frees it, so
 * pointers still held further up the stack remain readable.
 */
#include "engine/detail/World.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>

#include "engine/Assert.h"
#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/DataAsset.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/detail/ChangeClocks.h"
#include "engine/detail/EngineCore.h"

namespace engine::detail {
namespace {

// Process-wide, so that a Scene handle from before an engine reset never names a new scene.
std::atomic<uint32_t> gNextSceneId{1};

// The order must match the values of PassKind: Register puts a component with hook kPassHook[i]
// into passes_[i], and RunPass picks the list by the kind's number.
constexpr std::array<uint32_t, kPassCount> kPassHook = {kHookFixedStep, kHookUpdate, kHookLateUpdate,
                                                        kHookGui};
// The bit of Component::lists_ past the pass lists': the start queue (or the batch a start point is
// working through) holds an entry of the component, which its next start needs no second one of.
constexpr uint32_t kStartListed = 1u << kPassCount;

// Counts a sync call in progress for the time of a scope.
class Syncing {
public:
    // A depth rather than a flag, because a hook run by one sync can start another; SetParent
    // takes its shortcut only when the depth is zero.
    explicit Syncing(uint32_t& depth) : depth_(depth) { ++depth_; }
    Syncing(const Syncing&) = delete;
    Syncing& operator=(const Syncing&) = delete;
    ~Syncing() { --depth_; }

private:
    uint32_t& depth_;
};

// The cast is unchecked: T must be the kind of object the id was taken from. Callers treat null as
// an object that is gone.
template <class T>
T* Resolve(ObjectId id) {
    return static_cast<T*>(Handles().Resolve(id));
}

// Runs a hook; an exception is logged with the component as context and goes no further. Inlined
// always: a pass calls it from more than one place of its loop, and an outlined copy would add a call per
// component.
template <class F>
[[gnu::always_inline]] inline void Guard(Component& component, F&& call) {
    try {
        call();
    } catch (...) {
        Log::Exception(std::current_exception(), &component);
    }
}

// The same ordering as UpdateList::Less, so starts and broadcasts follow the order of the passes:
// order -1 with sequence 9 comes before order 0 with sequence 2.
bool ByOrder(int32_t orderA, uint64_t seqA, int32_t orderB, uint64_t seqB) {
    return orderA != orderB ? orderA < orderB : seqA < seqB;
}

// a / b, and 0 for b = 0. Dividing by exactly 1 leaves every value but a NaN as it is, so the common
// unscaled parent skips the division.
float SafeDivide(float a, float b) {
    if (b == 1.0f && !std::isnan(a)) return a;
    return b != 0.0f ? a / b : 0.0f;
}

}  // namespace

// ---------------------------------------------------------------- scenes

World::World() {
    // Neither scene is created as building, so both are live at once. The persistent one is listed
    // last by LoadedSceneIds and refused by UnloadScene.
    persistentSceneId_ = CreateScene("KeepAcrossLoads", -1, false);
    FindScene(persistentSceneId_)->persistent = true;
    activeSceneId_ = CreateScene("Default", -1, false);
}

World::~World() {
    // Engine teardown without hooks (Reset/Shutdown ran them already when they could).
    graveyard_.clear();
    // The root lists hold raw pointers to objects owned by objects_, so they are emptied before
    // the objects are freed.
    for (auto& s : scenes_) s->roots.clear();
    templateRoots_.clear();
    objects_.clear();
    assets_.clear();
}

// Records sit behind unique_ptr, so the pointer survives growth of scenes_ but not the unloading
// of the scene. After running hooks, look the scene up again, as UnloadScene does.
SceneRecord* World::FindScene(uint32_t id) {
    for (auto& s : scenes_)
        if (s->id == id) return s.get();
    return nullptr;
}

const SceneRecord* World::FindScene(uint32_t id) const {
    for (const auto& s : scenes_)
        if (s->id == id) return s.get();
    return nullptr;
}

// The persistent scene comes last, so DestroyEverything sweeps the ordinary scenes before the
// objects kept across loads.
std::vector<uint32_t> World::LoadedSceneIds() const {
    std::vector<uint32_t> ids;
    for (const auto& s : scenes_)
        if (!s->persistent) ids.push_back(s->id);
    ids.push_back(persistentSceneId_);
    return ids;
}

// The new scene does not become the active one. With building set, it receives the objects created
// from now on, and its roots read inactive until FinishBuilding.
uint32_t World::CreateScene(std::string name, int buildIndex, bool building) {
    auto record = std::make_unique<SceneRecord>();
    record->id = gNextSceneId.fetch_add(1);
    record->name = std::move(name);
    record->buildIndex = buildIndex;
    record->building = building;
    const uint32_t id = record->id;
    scenes_.push_back(std::move(record));
    if (building) buildingSceneId_ = id;
    return id;
}

// While the scene was building, SceneLive was false for it, so its objects read inactive and got
// no create or enable hooks. Clearing the flag makes them eligible, and the SyncTree calls at the
// end run what is due.
void World::FinishBuilding(uint32_t id) {
    SceneRecord* scene = FindScene(id);
    if (scene == nullptr) return;
    scene->building = false;
    // Cleared before the hooks run, so that root objects they create go to the active scene.
    if (buildingSceneId_ == id) buildingSceneId_ = 0;
    // Hooks run in sibling order over every root the build made, moved ones included.
    std::vector<ObjectId> roots;
    for (SceneObject* r : scene->roots) roots.push_back(r->Id());
    // All queued moves are carried out before the first hook, so hooks find the roots in their
    // final scenes.
    for (const auto& [objectId, target] : scene->movesAfterBuild) {
        SceneObject* o = Resolve<SceneObject>(objectId);
        SceneRecord* to = FindScene(target);
        // A move is dropped if the object has died, the target scene is gone, or the object has
        // since left this scene or gained a parent.
        if (o == nullptr || to == nullptr || o->sceneId_ != id || o->transform_.parent_ != nullptr) continue;
        Detach(*o);
        SetSceneOfSubtree(*o, target);
        to->roots.push_back(o);
    }
    scene->movesAfterBuild.clear();
    for (ObjectId rootId : roots)
        if (SceneObject* root = Resolve<SceneObject>(rootId)) SyncTree(*root);
}

void World::DestroyRootsOf(uint32_t sceneId) {
    // Destroy hooks may create objects in the scene that is going away; sweep until it is empty.
    for (int round = 0; round < 64; ++round) {
        // Looked up again each round, because a destroy hook may have unloaded this very scene.
        SceneRecord* scene = FindScene(sceneId);
        if (scene == nullptr || scene->roots.empty()) return;
        // Ids are copied out because DestroyObject removes the root from scene->roots while this
        // walk is under way, and a hook may destroy other roots as well.
        std::vector<ObjectId> roots;
        for (SceneObject* r : scene->roots) roots.push_back(r->Id());
        for (ObjectId rootId : roots)
            if (SceneObject* root = Resolve<SceneObject>(rootId)) DestroyObject(*root);
    }
    Log::Error("Scene teardown gave up: destroy hooks keep creating objects in the scene being unloaded");
}

void World::UnloadScene(uint32_t id) {
    SceneRecord* scene = FindScene(id);
    if (scene == nullptr || scene->persistent) return;
    DestroyRootsOf(id);
    // The hooks that just ran may have unloaded the scene themselves, so the earlier pointer
    // cannot be used.
    scene = FindScene(id);
    if (scene != nullptr && !scene->roots.empty()) {
        // Objects a runaway hook left behind leave the loaded scenes (they read inactive from now on).
        for (SceneObject* r : scene->roots) {
            // Scene 0 is never live, so once the subtree carries it, RefreshActive turns the flags
            // off. The scene must be set first, since RefreshActive reads it.
            SetSceneOfSubtree(*r, 0);
            templateRoots_.push_back(r);
            RefreshActive(*r);
        }
    }
    std::erase_if(scenes_, [id](const auto& s) { return s->id == id; });
    // Zero means no active scene; EnsureCreationScene makes a new one when an object next needs
    // it.
    if (activeSceneId_ == id) activeSceneId_ = 0;
    if (buildingSceneId_ == id) buildingSceneId_ = 0;
}

// Decides whether a root can be active at all: templates (scene 0), roots of unloaded scenes and
// roots of scenes still building cannot.
bool World::SceneLive(uint32_t id) const {
    if (id == 0) return false;
    const SceneRecord* scene = FindScene(id);
    return scene != nullptr && !scene->building;
}

uint32_t World::CreationSceneId() const {
    if (buildingSceneId_ != 0) return buildingSceneId_;
    return activeSceneId_;
}

// Unlike CreationSceneId, which may return 0 after the active scene was unloaded, this makes a new
// "Default" scene in that case. Callers can therefore use FindScene on the result without a null
// check.
uint32_t World::EnsureCreationScene() {
    if (buildingSceneId_ != 0) return buildingSceneId_;
    if (FindScene(activeSceneId_) == nullptr) activeSceneId_ = CreateScene("Default", -1, false);
    return activeSceneId_;
}

// Chosen by the object's current sceneId_, so it must be called before that field changes, or the
// object is looked for in the wrong list. Null when the scene no longer exists.
std::vector<SceneObject*>* World::RootListOf(const SceneObject& object) {
    if (object.sceneId_ == 0) return &templateRoots_;
    SceneRecord* scene = FindScene(object.sceneId_);
    return scene != nullptr ? &scene->roots : nullptr;
}

// ---------------------------------------------------------------- objects

SceneObject* World::NewObject(std::string name) {
    auto object = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
    SceneObject* raw = object.get();
    // The object's own position in objects_, which lets Bury take it out without a search. Whoever
    // moves an entry of objects_ must update it.
    raw->storeIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    return raw;
}

// A parent takes precedence over asTemplate: a child takes its parent's scene, so it is a template
// exactly when the parent is one. Returns null when the parent is being destroyed.
SceneObject* World::CreateObject(std::string name, SceneObject* parent, bool asTemplate) {
    if (parent != nullptr &&
        !ENGINE_CHECK(!parent->destroying_, "cannot create a child of an object being destroyed"))
        return nullptr;
    SceneObject* object = NewObject(std::move(name));
    if (parent != nullptr) {
        object->sceneId_ = parent->sceneId_;
        object->transform_.parent_ = &parent->transform_;
        object->transform_.Touch();
        parent->transform_.children_.push_back(&object->transform_);
    } else if (asTemplate) {
        object->sceneId_ = 0;
        templateRoots_.push_back(object);
    } else {
        object->sceneId_ = EnsureCreationScene();
        FindScene(object->sceneId_)->roots.push_back(object);
    }
    // Writing the flags is enough here: the object has no components yet, so no hook can be due.
    RefreshActive(*object);
    return object;
}

// Writes flags and runs no hooks. Each level passes its own result down: with an active root, a
// child switched off and a grandchild switched on, the three read true, false, false.
void World::ApplyActive(SceneObject& object, bool parentActive) {
    object.activeInHierarchy_ = object.activeSelf_ && parentActive;
    for (Transform* child : object.transform_.children_)
        ApplyActive(*child->owner_, object.activeInHierarchy_);
}

// The flag of the direct parent already sums up all ancestors, so one step up is enough; a root
// depends on its scene instead.
bool World::ParentActive(const SceneObject& root) const {
    const Transform* parent = root.transform_.parent_;
    return parent != nullptr ? parent->owner_->activeInHierarchy_ : SceneLive(root.sceneId_);
}

void World::RefreshActive(SceneObject& root) {
    ApplyActive(root, ParentActive(root));
}

// Parents come before their children. The raw pointers suit DestroyObject, whose objects outlive
// its hooks in graveyard_.
void World::CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform_.children_) CollectSubtree(*child->owner_, out);
}

// The same parent-first order as CollectSubtree, but as ids, for walks in which a hook may destroy
// a later entry.
void World::CollectSubtreeIds(const SceneObject& root, std::vector<ObjectId>& out) {
    out.push_back(root.Id());
    for (const Transform* child : root.transform_.children_) CollectSubtreeIds(*child->owner_, out);
}

// Hands out a spare list with its capacity intact, so repeated syncs need not allocate each time.
// A nested sync takes a list of its own, so the outer walk's list is not disturbed.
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

// Changes only the stored scene id; moving the root between root lists is up to the caller.
void World::SetSceneOfSubtree(SceneObject& root, uint32_t sceneId) {
    root.sceneId_ = sceneId;
    for (Transform* child : root.transform_.children_) SetSceneOfSubtree(*child->owner_, sceneId);
}

// Call this after a change to an object's parent, scene or activeSelf_. The first step writes the
// active flags of the whole subtree, so a parent's OnEnable already sees its children's new state.
// If that step finds no hook due, the tree is walked directly; otherwise the walk goes by ids.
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

// Does the work of ApplyActive and also reports whether syncing this subtree would run no hook and
// stop no routine. It never returns early, because the remaining flags must be written even after
// the answer is known to be false.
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
        // These three tests mirror the create, enable and disable steps of SyncComponent and must
        // change along with them. If one were missed, SyncQuietly could run a hook while iterating
        // over a list which that hook changes. An enable that OnEnable does not override still
        // counts as quiet: it only queues or registers the component.
        if ((active && !c->awoken_ && (c->hooks_ & kHookCreate) != 0) ||
            (wanted && !c->notifiedEnabled_ && (c->hooks_ & kHookEnable) != 0) ||
            (!wanted && c->notifiedEnabled_ && (c->hooks_ & kHookDisable) != 0))
            quiet = false;
    }
    for (Transform* child : object.transform_.children_)
        if (!ApplyActiveQuietly(*child->owner_, active)) quiet = false;
    return quiet;
}

// Valid only right after ApplyActiveQuietly returned true: it iterates the component and child
// lists directly, which holds only while no hook can change them.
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
    // Read after the hooks, since one of them may have activated the object again. A component
    // that is merely disabled on an active object keeps its routines.
    if (!object.activeInHierarchy_) {
        for (ObjectId id : ids)
            if (Component* c = Resolve<Component>(id); c != nullptr && !c->routines_.empty())
                Core().routines.StopAllOf(*c);
    }
    GiveBack(std::move(ids));
}

// Moves one component from the state recorded in awoken_ and notifiedEnabled_ to the one its flags
// ask for: create, enable, then start queue or pass lists, or else unregister and disable. Each
// record is updated before its hook runs, so a nested sync from inside the hook sees that step as
// done and does not repeat it.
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
            // Reading c and object is still possible if OnCreate destroyed them, because their
            // memory waits in graveyard_.
            if (!c.IsAlive() || c.destroying_ || object.destroying_) return;
        }
    }
    // Computed after OnCreate, which may have changed the flags. If OnCreate disables its own
    // component, the nested sync finds nothing to undo, wanted is false here, and OnEnable does
    // not run.
    const bool wanted = c.awoken_ && object.activeInHierarchy_ && c.enabled_;
    if (wanted && !c.notifiedEnabled_) {
        c.notifiedEnabled_ = true;
        if ((c.hooks_ & kHookEnable) != 0) {
            Guard(c, [&] { c.OnEnable(); });
            // A nested change inside OnEnable has already been synced; register only what still holds.
            if (!c.IsAlive() || !c.notifiedEnabled_ || c.destroying_) return;
        }
        // A component that has started goes straight back to its pass lists; one that has not must
        // pass the start point first, so that OnStart comes before its first pass hook.
        if (c.started_) {
            Register(c);
        } else {
            QueueStart(c);
        }
    } else if (!wanted && c.notifiedEnabled_) {
        c.notifiedEnabled_ = false;
        // Cancels a pending start. The queue entry itself stays behind and is ignored or used
        // again.
        c.startQueued_ = false;
        Unregister(c);
        if ((c.hooks_ & kHookDisable) != 0) Guard(c, [&] { c.OnDisable(); });
    }
}

// Bit i of lists_ records membership in passes_[i], so calling this again, as happens after a
// nested sync, adds nothing twice.
void World::Register(Component& c) {
    for (size_t i = 0; i < kPassCount; ++i) {
        const uint32_t bit = 1u << i;
        if ((c.hooks_ & kPassHook[i]) != 0 && (c.lists_ & bit) == 0) {
            passes_[i].Add(&c, c.order_, c.sequence_);
            c.lists_ |= bit;
        }
    }
}

// Goes by the recorded bits rather than by hooks_. The list finds its entry by order_ and
// sequence_, so neither may change while the component is registered.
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
    // Enable, disable, enable before one start point: the first enable adds an entry, the disable
    // clears only startQueued_, and the second enable sets it again and finds kStartListed still
    // set. One entry leads to one OnStart.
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
    // Under an inactive parent the object goes on reading inactive; the flag takes effect when the
    // parent becomes active.
    object.activeSelf_ = active;
    SyncTree(object);
}

// Takes ownership of the component and, on an active object, runs OnCreate and OnEnable before
// returning. The result is an id because those hooks may already have destroyed the component.
// When the object is being destroyed, the component is discarded and the id is empty.
ObjectId World::Attach(SceneObject& object, std::unique_ptr<Component> component,
                       const ComponentTraits& traits) {
    if (!ENGINE_CHECK(!object.destroying_, "AddComponent on an object that is being destroyed")) return {};
    Component& c = *component;
    c.owner_ = &object;
    // A rising number that makes the pass list key unique and lets components of equal order run
    // in the order they were attached. It is set, with order_ and hooks_, before SyncComponent,
    // which reads all three.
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
    // On an inactive object this only records the wish; the sync that follows activation acts on
    // it.
    c.enabled_ = enabled;
    SyncComponent(c);
}

// Leaves the object in no list at all, so the caller must add it to a new one. sceneId_ stays as
// it was and must still name the old scene at this point, because RootListOf uses it to find the
// list.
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

// Runs in a fixed order: check, read the world placement, unlink, link, restore the placement,
// then sync. Hooks therefore see the object in its new place. Passing null makes it a root of the
// scene it is already in.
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
        // Has to happen before Detach, which clears the parent these values depend on.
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
        parent->children_.push_back(&child);
        SetSceneOfSubtree(object, parent->owner_->sceneId_);
    } else if (object.sceneId_ == 0) {
        // A child of a template that loses its parent remains a template; it does not enter a
        // scene.
        templateRoots_.push_back(&object);
    } else {
        SceneRecord* scene = FindScene(object.sceneId_);
        if (scene == nullptr) {
            // The object's scene was unloaded, so it moves to the one where new objects go.
            // EnsureCreationScene makes the lookup below succeed.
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
        // A world scale of 6 under a parent scale of 2 gives a local scale of 3; on an axis where
        // the parent's scale is 0, the local scale becomes 0.
        child.localScale_ = {SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y),
                             SafeDivide(scale.z, parentScale.z)};
        child.Touch();
    }
    if (syncing_ == 0) {
        // Outside every sync, each component agrees with its object's active state; when the move
        // changes none, no hook is due. (Inside one, the walk in progress may still owe hooks.) The
        // states below the object follow from its own, so an unchanged one leaves them all as they are.
        const Transform* to = child.parent_;
        // The same answer as ParentActive, taken from the scene pointer already at hand. A
        // template root has no rootScene and so reads inactive.
        const bool parentActive =
            to != nullptr ? to->owner_->activeInHierarchy_ : rootScene != nullptr && !rootScene->building;
        // Moving an active object from one active parent to another ends here, without walking its
        // subtree.
        if ((object.activeSelf_ && parentActive) == wasActive) return;
    }
    SyncTree(object);
}

// A linear search among the siblings; a root whose scene no longer exists reads 0.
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
        // Clamped after the removal, so index is the position in the finished list: in A B C D,
        // moving A to 2 gives B C A D, and moving it to 9 is clamped to 3 and gives B C D A.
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
    // The object stays in the building scene for now, and FinishBuilding performs the move. That
    // keeps its place among the roots, which decides when its hooks run.
    if (SceneRecord* from = FindScene(object.sceneId_); from != nullptr && from->building) {
        from->movesAfterBuild.emplace_back(object.Id(), sceneId);
        return;
    }
    Detach(object);
    // Must follow Detach, which finds the old root list through the old scene id.
    SetSceneOfSubtree(object, sceneId);
    FindScene(sceneId)->roots.push_back(&object);
    SyncTree(object);
}

bool World::LookupVisible(const Component& component) {
    return !ComponentDestroyBegun(component);
}

// Includes destroys that are requested but still waiting for the destroy point, and for a
// component those of its owner. A delayed destroy does not count until it falls due, since
// RequestDestroy sets no flag for it.
bool World::IsDestroying(const Object& object) const {
    if (object.destroyRequested_) return true;
    if (const auto* so = dynamic_cast<const SceneObject*>(&object)) return so->destroying_;
    if (const auto* c = dynamic_cast<const Component*>(&object))
        return c->destroying_ || c->owner_->destroying_ || c->owner_->destroyRequested_;
    return false;
}

// ---------------------------------------------------------------- clone

SceneObject* World::CloneSubtree(const SceneObject& source, SceneObject* parentCopy, bool isRoot,
                                 std::vector<ObjectId>& copiedComponents,
                                 std::unordered_map<ObjectId, ObjectId>& map) {
    // Only the root is renamed: a clone of A with child B is "A(Clone)" with child B.
    SceneObject* copy = NewObject(isRoot ? source.Name() + "(Clone)" : source.Name());
    copy->sceneId_ = 0;  // inert until placed
    copy->activeSelf_ = source.activeSelf_;
    copy->layer_ = source.layer_;
    copy->hideFlags_ = source.hideFlags_;
    copy->transform_.localPosition_ = source.transform_.localPosition_;
    copy->transform_.localRotation_ = source.transform_.localRotation_;
    copy->transform_.localScale_ = source.transform_.localScale_;
    if (parentCopy != nullptr) {
        copy->transform_.parent_ = &parentCopy->transform_;
        parentCopy->transform_.children_.push_back(&copy->transform_);
    } else {
        // A temporary home until Clone places the copy, so that an OnCloned hook destroying it
        // finds it in the list its scene id points to.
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
        // A fresh number, since two components with the same order and sequence would share one
        // pass list entry. Copies therefore run after originals of equal order.
        c->sequence_ = nextSequence_++;
        c->order_ = original->order_;
        c->hooks_ = original->hooks_;
        c->copier_ = original->copier_;
        // Objects and components share one map from original id to copy id, which reaches the
        // OnCloned hooks through CloneMap.
        map[original->Id()] = c->Id();
        copiedComponents.push_back(c->Id());
        copy->components_.push_back(std::move(c));
        ++Changes().componentLists;
    }
    for (const Transform* child : source.transform_.children_)
        CloneSubtree(*child->owner_, copy, false, copiedComponents, map);
    return copy;
}

// Builds the whole copy as an inactive template, runs OnCloned, then places it and syncs it.
// OnCreate and OnEnable therefore run with the final parent and placement. Returns null when the
// original is being destroyed or a hook destroys the copy.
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
    // Runs after the whole subtree has been copied, so the map is complete even for references to
    // objects later in the tree.
    for (ObjectId id : copied)
        if (Component* c = Resolve<Component>(id)) Guard(*c, [&] { c->OnCloned(cloneMap); });
    if (!root->IsAlive() || root->destroying_) return nullptr;

    std::erase(templateRoots_, root);
    if (parentObject != nullptr) {
        root->transform_.parent_ = &parentObject->transform_;
        root->transform_.Touch();
        parentObject->transform_.children_.push_back(&root->transform_);
        SetSceneOfSubtree(*root, parentObject->sceneId_);
    } else {
        const uint32_t sceneId = EnsureCreationScene();
        FindScene(sceneId)->roots.push_back(root);
        SetSceneOfSubtree(*root, sceneId);
    }
    // Without this option the copied local values stand and are read relative to the new parent.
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
    // Applied last, so an explicit position or rotation overrides the placement kept above.
    if (options.position) root->transform_.SetPosition(*options.position);
    if (options.rotation) root->transform_.SetRotation(*options.rotation);
    SyncTree(*root);
    // Looked up by id because the hooks run by SyncTree may have destroyed the clone; the result
    // is then null.
    return Resolve<SceneObject>(rootId);
}

ObjectId World::AdoptAsset(std::unique_ptr<DataAsset> asset) {
    const ObjectId id = asset->Id();
    assets_.push_back(std::move(asset));
    return id;
}

// ---------------------------------------------------------------- destroy

void World::RequestDestroy(Object& object, double delaySeconds) {
    if (!object.IsAlive()) return;
    if (delaySeconds > 0.0) {
        // The object is not marked, so it can still be destroyed sooner by another request; this
        // entry then resolves to nothing when it falls due.
        delayedDestroys_.push_back({object.Id(), Core().clock.time + delaySeconds});
        return;
    }
    if (object.destroyRequested_) return;
    // Keeps a second request from queueing the object again before the destroy point.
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

// Marks the whole subtree, runs the OnDisable hooks, stops routines, runs the OnDestroy hooks,
// then buries the objects. All the OnDisable calls come before the first OnDestroy, so an
// OnDestroy hook finds the whole subtree already disabled. Raw pointers serve throughout because
// burying does not free memory.
void World::DestroyObject(SceneObject& root) {
    if (root.destroying_ || !root.IsAlive()) return;
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    // Components already being destroyed on their own run their own hooks.
    std::vector<Component*> components;
    for (SceneObject* o : subtree) {
        // Set before any hook runs, so a nested DestroyObject on a member of the subtree returns
        // at once, and attempts to add children or components to it are refused.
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
    // A component that never became awake gets no OnDestroy, which matches its missing OnCreate.
    for (Component* c : components)
        if (c->awoken_) Guard(*c, [&] { c->OnDestroy(); });
    // Stops what the OnDestroy hooks may have started.
    for (Component* c : components) routines.StopAllOf(*c);
    // Objects re-parented under the dying subtree by a hook die with it.
    for (SceneObject* o : subtree) {
        // A copy, because the nested DestroyObject removes the child from the original list.
        std::vector<Transform*> children = o->transform_.children_;
        for (Transform* child : children)
            if (!child->owner_->destroying_) DestroyObject(*child->owner_);
    }
    // Only the root is unlinked; the links inside the subtree go with it.
    Detach(root);
    for (SceneObject* o : subtree) Bury(*o);
}

void World::Bury(SceneObject& object) {
    for (const auto& c : object.components_) c->ReleaseHandle();
    object.ReleaseHandle();
    const size_t index = object.storeIndex_;
    // storeIndex_ is out of date once an object has been buried, so a second call finds the slot
    // missing or holding another object and stops here.
    if (index >= objects_.size() || objects_[index].get() != &object) return;
    graveyard_.push_back(std::move(objects_[index]));
    // The last object fills the gap: of five objects, burying index 1 moves the one at 4 into slot
    // 1 and sets its storeIndex_ to 1. This does not keep the order of objects_.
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
    // A hook above may have begun destroying the owner, which may be walking its component list
    // right now, so the component stays in it.
    if (owner.destroying_) return;  // the owner's own destroy buries it together with the object
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it == list.end()) return;
    // Parked rather than freed, since the call may come from one of the component's own methods.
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

// Serves delayed destroys that have fallen due, then the queue, and frees memory last, once no
// destroy hook of this point is still running.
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
        // Swapped out so that requests made by hooks land in an empty queue and form the next
        // batch, instead of growing the list being walked.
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
        // The destructors run on a separate vector, so one that sends another object to graveyard_
        // does not change the vector being cleared.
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
    // Requests not yet served are dropped; the sweep above has already dealt with the objects.
    destroyQueue_.clear();
    delayedDestroys_.clear();
    // A component that survived the sweep must lose its mark together with its entry. Otherwise
    // QueueStart would believe an entry still exists, and the component would never start.
    for (const StartEntry& entry : startQueue_)
        if (Component* c = Resolve<Component>(entry.id)) c->lists_ &= ~kStartListed;
    startQueue_.clear();
    FreeGraveyard();
}

// ---------------------------------------------------------------- passes

void World::RunStartPoint() {
    // Repeats until the queue is empty, so a component enabled by an OnStart hook starts at this
    // same point. It runs in a later batch, even if its order is lower than that of components
    // already started.
    while (!startQueue_.empty()) {
        std::vector<StartEntry> batch;
        batch.swap(startQueue_);
        std::stable_sort(batch.begin(), batch.end(), [](const StartEntry& a, const StartEntry& b) {
            return ByOrder(a.order, a.sequence, b.order, b.sequence);
        });
        for (const StartEntry& entry : batch) {
            Component* c = Resolve<Component>(entry.id);
            if (c == nullptr) continue;
            // Cleared before the hook runs, because this entry is now used up and a later enable
            // needs a new one.
            c->lists_ &= ~kStartListed;
            // The enable behind this entry was undone, or an earlier entry of the same component
            // has already been served.
            if (!c->startQueued_) continue;
            c->startQueued_ = false;
            if (!c->notifiedEnabled_ || c->started_ || c->destroying_) continue;
            c->started_ = true;
            Guard(*c, [&] { c->OnStart(); });
            // If OnStart disabled the component, it joins no list. If OnStart also enabled it
            // again, the nested sync has already registered it, because started_ was set, and this
            // call changes nothing.
            if (c->IsAlive() && c->notifiedEnabled_ && !c->destroying_) Register(*c);
        }
    }
}

void World::RunPass(PassKind kind) {
    UpdateList& list = passes_[static_cast<size_t>(kind)];
    // Choosing the hook outside the walk means the kind is tested once per pass instead of once
    // per component. The visitors need no check for disabled or destroyed components, since both
    // paths call Unregister and ForEach skips the tombstone.
    switch (kind) {
        case PassKind::FixedStep:
            list.ForEach([](Component* c) { Guard(*c, [c] { c->OnFixedStep(); }); });
            break;
        case PassKind::Update:
            list.ForEach([](Component* c) { Guard(*c, [c] { c->OnUpdate(); }); });
            break;
        case PassKind::LateUpdate:
            list.ForEach([](Component* c) { Guard(*c, [c] { c->OnLateUpdate(); }); });
            break;
        case PassKind::Gui:
            list.ForEach([](Component* c) { Guard(*c, [c] { c->OnGui(); }); });
            break;
    }
}

template <class F>
void World::Broadcast(uint32_t hookBit, F&& call) {
    // Targets are collected and sorted before the first call, so hooks cannot disturb the visit. A
    // component enabled during the broadcast is not called.
    std::vector<StartEntry> targets;
    VisitLoadedObjects([&](SceneObject& o) {
        for (const auto& c : o.components_)
            if ((c->hooks_ & hookBit) != 0 && c->notifiedEnabled_)
                targets.push_back({c->Id(), c->order_, c->sequence_});
        return false;
    });
    std::stable_sort(targets.begin(), targets.end(), [](const StartEntry& a, const StartEntry& b) {
        return ByOrder(a.order, a.sequence, b.order, b.sequence);
    });
    for (const StartEntry& t : targets) {
        Component* c = Resolve<Component>(t.id);
        // Checked again at its turn: an earlier hook may have disabled or destroyed this
        // component.
        if (c != nullptr && c->notifiedEnabled_ && !c->destroying_) Guard(*c, [&] { call(*c); });
    }
}

void World::BroadcastAppPause(bool paused) {
    Broadcast(kHookAppPause, [paused](Component& c) { c.OnAppPause(paused); });
}

void World::BroadcastAppFocus(bool focused) {
    Broadcast(kHookAppFocus, [focused](Component& c) { c.OnAppFocus(focused); });
}

void World::BroadcastAppQuit() {
    Broadcast(kHookAppQuit, [](Component& c) { c.OnAppQuit(); });
}

}  // namespace engine::detail
