/*
 * Answers a scene handle's queries by looking its id up in the world on each call, so a handle
 * holds no pointer that could go stale.
 */
#include "engine/Scene.h"

#include "engine/SceneObject.h"
#include "engine/detail/EngineCore.h"

namespace engine {
namespace {

// Id 0 is the default handle. The engine check comes before Core(), so a handle can be queried
// while no engine exists.
const detail::SceneRecord* Record(uint32_t id) {
    if (id == 0 || !Engine::Exists()) return nullptr;
    return detail::Core().world.FindScene(id);
}

}  // namespace

bool Scene::IsValid() const {
    return Record(id_) != nullptr;
}

std::string Scene::Name() const {
    const detail::SceneRecord* r = Record(id_);
    return r != nullptr ? r->name : std::string();
}

int Scene::BuildIndex() const {
    const detail::SceneRecord* r = Record(id_);
    // An invalid handle also reads -1; IsValid tells the two cases apart.
    return r != nullptr ? r->buildIndex : -1;
}

// The result is a copy, so later changes to the scene's roots do not alter it.
std::vector<Ref<SceneObject>> Scene::RootObjects() const {
    std::vector<Ref<SceneObject>> out;
    if (const detail::SceneRecord* r = Record(id_))
        for (SceneObject* o : r->roots) out.emplace_back(o);
    return out;
}

size_t Scene::RootCount() const {
    const detail::SceneRecord* r = Record(id_);
    return r != nullptr ? r->roots.size() : 0;
}

bool Scene::IsPersistentScene() const {
    const detail::SceneRecord* r = Record(id_);
    return r != nullptr && r->persistent;
}

}  // namespace engine
