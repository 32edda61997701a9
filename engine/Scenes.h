#pragma once
// Scenes: the scene table and scene loading. Main thread only.
//
// A scene is registered with a name, an optional build index and a build function that creates its
// objects. Loading (single) replaces every loaded scene except the one that keeps objects across loads:
//   1. every root of the old scenes is destroyed (disable hooks, then destroy hooks, children included);
//   2. the new scene becomes the active scene and its build function runs; objects it creates belong to it
//      and run no hooks yet;
//   3. the scene's objects become active: OnCreate and OnEnable, in hierarchy order;
//   4. the scene-loaded subscribers are notified;
//   5. after the first scene load of an engine instance only: the load-time hooks (engine/LoadHooks.h);
//   6. OnStart comes at the next frame's first start point.
// Load requested inside a frame (or during a load) takes effect at that frame's boundary; outside a
// frame, at once. LoadAsync reports progress 0 until the next frame boundary, then holds at 0.9 until
// activation is allowed; at the following boundary with activation allowed the load runs as above and
// the operation reports 1 and done. Requests are served in order; a held async load holds later ones.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Signal.h"

namespace engine {

class SceneObject;
class Component;

struct SceneDefinition {
    std::string name;
    int buildIndex = -1;  // -1: loadable by name only
    std::function<void(Scene)> build;
};

class SceneLoadOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool AllowActivation() const { return allowActivation_; }
    void SetAllowActivation(bool allow) { allowActivation_ = allow; }
    const std::string& SceneName() const { return sceneName_; }

private:
    friend struct SceneAccess;
    std::string sceneName_;
    float progress_ = 0.0f;
    bool allowActivation_ = true;
    bool ready_ = false;
    bool done_ = false;
};

class Scenes {
public:
    // Replaces an earlier definition with the same name. A build index used by another name is misuse.
    static void Register(SceneDefinition definition);
    static bool IsRegistered(std::string_view name);
    static bool IsRegistered(int buildIndex);
    // The registered definitions ordered by build index (those without one last, in registration order).
    static std::vector<std::string> RegisteredNames();

    // False (with an error logged) when no scene has that name or index.
    static bool Load(std::string_view name);
    static bool Load(int buildIndex);
    // Null (with an error logged) when no scene has that name or index.
    [[nodiscard]] static std::shared_ptr<SceneLoadOperation> LoadAsync(std::string_view name);
    [[nodiscard]] static std::shared_ptr<SceneLoadOperation> LoadAsync(int buildIndex);

    static Scene Active();
    // True while a load runs its steps 1 to 3 (old scenes torn down, the new one built and activated):
    // objects made then would belong to a scene on its way out or not yet started.
    static bool IsSwitching();
    // Loaded scenes in load order, the persistent scene last.
    static std::vector<Scene> Loaded();
    // Moves a root object into another loaded scene.
    static void MoveToScene(SceneObject& object, Scene scene);

    // Called with the new scene after step 3 above. Iteration contract: see Signal.
    [[nodiscard]] static SubscriptionId SubscribeLoaded(std::function<void(Scene)> callback);
    static void UnsubscribeLoaded(SubscriptionId id);

    // First object named `name` active in the hierarchy, over the loaded scenes (scene order as Loaded(),
    // roots in sibling order, depth first).
    [[nodiscard]] static Ref<SceneObject> Find(std::string_view name);
    // First component of type T that is active and enabled in the loaded scenes (same order), or
    // nullptr; with includeInactive, any component that is not being destroyed.
    template <class T>
    static T* FindComponent(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindComponents(bool includeInactive = false);

private:
    // Visits candidate components in the order above; stops when visit returns true.
    static void VisitComponents(bool includeInactive, const std::function<bool(Component&)>& visit);
};

template <class T>
T* Scenes::FindComponent(bool includeInactive) {
    T* found = nullptr;
    VisitComponents(includeInactive, [&](Component& c) {
        found = dynamic_cast<T*>(&c);
        return found != nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> Scenes::FindComponents(bool includeInactive) {
    std::vector<T*> found;
    VisitComponents(includeInactive, [&](Component& c) {
        if (T* t = dynamic_cast<T*>(&c)) found.push_back(t);
        return false;
    });
    return found;
}

}  // namespace engine
