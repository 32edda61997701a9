// The World's construction and its scenes: made, built, unloaded, and where new objects go. The other
// sections are in World*.cpp (objects and their active state, hierarchy, clone, destroy, passes).
#include "engine/detail/World.h"

#include <atomic>

#include "engine/DataAsset.h"
#include "engine/SceneObject.h"
#include "engine/detail/WorldShared.h"

namespace engine::detail {

using namespace world;

namespace {

// Process-wide, so that a Scene handle from before an engine reset never names a new scene.
std::atomic<uint32_t> gNextSceneId{1};

}  // namespace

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

}  // namespace engine::detail
