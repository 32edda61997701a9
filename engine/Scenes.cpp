/*
 * Keeps the table of registered scenes and turns load requests into scene switches. Load and
 * LoadAsync resolve a name or build index to a position in that table, then the load either runs
 * at once through PerformLoad or waits in a queue that ProcessSceneRequests serves from the front.
 * The table, the queue, the two depth counters and the loaded signal all sit in the engine core's
 * scene state. The queue stores table positions, which stay valid because Register only overwrites
 * an entry in place or appends one.
 */
#include "engine/Scenes.h"

#include <algorithm>
#include <exception>

#include "engine/Assert.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/detail/EngineCore.h"

namespace engine {

// Writes the private state of a SceneLoadOperation.
struct SceneAccess {
    static void SetReady(SceneLoadOperation& op) {
        op.ready_ = true;
        op.progress_ = 0.9f;
    }
    static bool Ready(const SceneLoadOperation& op) { return op.ready_; }
    static void SetDone(SceneLoadOperation& op) {
        op.progress_ = 1.0f;
        op.done_ = true;
    }
    static void SetName(SceneLoadOperation& op, std::string name) { op.sceneName_ = std::move(name); }
};

namespace {

detail::SceneState& S() {
    return detail::Core().scenes;
}

std::optional<size_t> FindDefinition(std::string_view name) {
    const auto& defs = S().definitions;
    for (size_t i = 0; i < defs.size(); ++i)
        if (defs[i].name == name) return i;
    return std::nullopt;
}

std::optional<size_t> FindDefinition(int buildIndex) {
    const auto& defs = S().definitions;
    // Definitions loadable by name only carry -1, so a negative argument must match nothing;
    // without the test, Load(-1) would pick the first of them.
    for (size_t i = 0; i < defs.size(); ++i)
        if (buildIndex >= 0 && defs[i].buildIndex == buildIndex) return i;
    return std::nullopt;
}

// Runs one whole load before returning. loadingDepth stays raised through the build function, the
// subscribers and the load hooks, so a Load made from any of them is queued by Request instead of
// tearing down the scene in the middle of this call.
void PerformLoad(size_t definitionIndex) {
    detail::EngineCore& core = detail::Core();
    detail::World& world = core.world;
    // Copy: a build function may register scenes.
    const SceneDefinition definition = core.scenes.definitions[definitionIndex];
    ++core.scenes.loadingDepth;
    ++core.scenes.switchingDepth;

    for (uint32_t id : world.LoadedSceneIds())
        if (id != world.PersistentSceneId()) world.UnloadScene(id);

    const uint32_t sceneId = world.CreateScene(definition.name, definition.buildIndex, true);
    world.SetActiveScene(sceneId);
    if (definition.build) {
        // A build function that throws is logged and the load goes on with the objects made so
        // far. Letting the exception out would leave both depths raised: IsSwitching() would stay
        // true and later Loads would queue even outside a frame.
        try {
            definition.build(Scene::FromId(sceneId));
        } catch (...) {
            Log::Write(LogKind::Exception, "Scene \"" + definition.name + "\" build failed: " +
                                               Log::DescribeException(std::current_exception()));
        }
    }
    world.FinishBuilding(sceneId);
    // Lowered before the signal, so this load no longer counts as switching when subscribers
    // create objects.
    --core.scenes.switchingDepth;
    core.scenes.loaded.Emit(Scene::FromId(sceneId));
    if (!core.scenes.firstLoadDone) {
        // Set before the hooks run, so a load that follows from one of them cannot start them
        // again.
        core.scenes.firstLoadDone = true;
        detail::RunLoadHooks();
    }
    --core.scenes.loadingDepth;
}

// Returns true when the load has run or been queued. The empty-queue condition keeps a new Load
// from overtaking earlier requests: after LoadAsync of A outside a frame, Load of B is placed
// behind A and returns true before B has loaded.
bool Request(std::optional<size_t> definition, const std::string& what,
             std::shared_ptr<SceneLoadOperation> async) {
    if (!definition) {
        Log::Error("Scene " + what + " is not registered");
        return false;
    }
    detail::EngineCore& core = detail::Core();
    if (!async && !core.inFrame && core.scenes.loadingDepth == 0 && core.scenes.requests.empty()) {
        PerformLoad(*definition);
        return true;
    }
    core.scenes.requests.push_back({*definition, std::move(async)});
    return true;
}

// The operation is shared between the caller and the queue, so dropping the returned pointer does
// not cancel the load. Since it is not null, Request queues the load even outside a frame.
std::shared_ptr<SceneLoadOperation> RequestAsync(std::optional<size_t> definition, const std::string& what) {
    if (!definition) {
        Log::Error("Scene " + what + " is not registered");
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>();
    SceneAccess::SetName(*op, S().definitions[*definition].name);
    Request(definition, what, op);
    return op;
}

}  // namespace

namespace detail {

// Plain loads at the front run back to back, but an async one ends the call at each stage and so
// needs at least two calls. With plain A, async B and plain C queued, the first call loads A and
// marks B ready, the second loads B if activation is allowed, and the third loads C.
void ProcessSceneRequests() {
    SceneState& state = Core().scenes;
    while (!state.requests.empty()) {
        // A copy, because the queued entry is popped before the load while its definition and
        // operation are still needed.
        SceneRequest request = state.requests.front();
        if (!request.async) {
            state.requests.pop_front();
            PerformLoad(request.definition);
            continue;
        }
        if (!SceneAccess::Ready(*request.async)) {
            SceneAccess::SetReady(*request.async);  // "loaded", held until activation is allowed
            return;
        }
        if (!request.async->AllowActivation()) return;
        state.requests.pop_front();
        PerformLoad(request.definition);
        // Marked only after the load returns, so subscribers and load hooks still see the
        // operation at 0.9 and not done.
        SceneAccess::SetDone(*request.async);
        return;
    }
}

}  // namespace detail

void Scenes::Register(SceneDefinition definition) {
    auto& defs = S().definitions;
    if (definition.buildIndex >= 0) {
        // The same name is not a clash, so a scene can be registered again with its own build
        // index.
        const auto clash = std::find_if(defs.begin(), defs.end(), [&](const SceneDefinition& d) {
            return d.buildIndex == definition.buildIndex && d.name != definition.name;
        });
        if (!ENGINE_CHECK(clash == defs.end(), "two scenes registered with the same build index")) return;
    }
    if (auto existing = FindDefinition(definition.name)) {
        // Replaced in place, so a request already queued for this name loads the new definition.
        defs[*existing] = std::move(definition);
    } else {
        defs.push_back(std::move(definition));
    }
}

bool Scenes::IsRegistered(std::string_view name) {
    return FindDefinition(name).has_value();
}

bool Scenes::IsRegistered(int buildIndex) {
    return FindDefinition(buildIndex).has_value();
}

std::vector<std::string> Scenes::RegisteredNames() {
    std::vector<const SceneDefinition*> defs;
    for (const auto& d : S().definitions) defs.push_back(&d);
    // Two definitions without an index compare as equal, and the stable sort then keeps their
    // registration order. Indices 2, -1, 0 come out as 0, 2, -1.
    std::stable_sort(defs.begin(), defs.end(), [](const SceneDefinition* a, const SceneDefinition* b) {
        const bool ia = a->buildIndex >= 0, ib = b->buildIndex >= 0;
        if (ia != ib) return ia;
        return ia && a->buildIndex < b->buildIndex;
    });
    std::vector<std::string> names;
    for (const auto* d : defs) names.push_back(d->name);
    return names;
}

bool Scenes::Load(std::string_view name) {
    return Request(FindDefinition(name), Concat({"\"", name, "\""}), nullptr);
}

bool Scenes::Load(int buildIndex) {
    return Request(FindDefinition(buildIndex), Concat({"with build index ", std::to_string(buildIndex)}),
                   nullptr);
}

std::shared_ptr<SceneLoadOperation> Scenes::LoadAsync(std::string_view name) {
    return RequestAsync(FindDefinition(name), Concat({"\"", name, "\""}));
}

std::shared_ptr<SceneLoadOperation> Scenes::LoadAsync(int buildIndex) {
    return RequestAsync(FindDefinition(buildIndex),
                        Concat({"with build index ", std::to_string(buildIndex)}));
}

bool Scenes::IsSwitching() {
    return S().switchingDepth > 0;
}

Scene Scenes::Active() {
    return Scene::FromId(detail::Core().world.ActiveSceneId());
}

std::vector<Scene> Scenes::Loaded() {
    std::vector<Scene> out;
    for (uint32_t id : detail::Core().world.LoadedSceneIds()) out.push_back(Scene::FromId(id));
    return out;
}

void Scenes::MoveToScene(SceneObject& object, Scene scene) {
    detail::Core().world.MoveToScene(object, scene.Id());
}

SubscriptionId Scenes::SubscribeLoaded(std::function<void(Scene)> callback) {
    return S().loaded.Subscribe(std::move(callback));
}

void Scenes::UnsubscribeLoaded(SubscriptionId id) {
    (void)S().loaded.Unsubscribe(id);
}

Ref<SceneObject> Scenes::Find(std::string_view name) {
    Ref<SceneObject> found;
    (void)detail::Core().world.VisitLoadedObjects([&](SceneObject& o) {
        if (o.ActiveInHierarchy() && o.Name() == name) {
            found = &o;
            return true;
        }
        return false;
    });
    return found;
}

void Scenes::VisitComponents(bool includeInactive, const std::function<bool(Component&)>& visit) {
    (void)detail::Core().world.VisitLoadedObjects([&](SceneObject& o) {
        if (!includeInactive && !o.ActiveInHierarchy()) return false;
        for (size_t i = 0; i < o.ComponentCount(); ++i) {
            Component* c = o.ComponentAt(i);
            // Applies with includeInactive too: that flag admits inactive objects and disabled
            // components, not ones being destroyed.
            if (c == nullptr || c->IsDestroying()) continue;
            if (!includeInactive && !c->Enabled()) continue;
            // Passing true on ends the walk over objects as well as this loop. FindComponent stops
            // at its first match this way, while FindComponents answers false to see every
            // candidate.
            if (visit(*c)) return true;
        }
        return false;
    });
}

}  // namespace engine
