#pragma once
// SceneObject: a named node of a scene, with an own active flag, a layer, one Transform and an ordered
// list of components.
//
// Active state: ActiveSelf() is the object's own flag; ActiveInHierarchy() is true when it and every
// ancestor are active and the object sits in a loaded scene (templates and objects of a scene still
// being built read false). Changing either runs the enable/disable hooks of the affected components at
// once, in hierarchy order, and ends the routines of components whose object becomes inactive.
//
// Templates: CreateTemplate makes an object outside every scene. It never runs hooks; Clone makes live
// copies of it (or of any live object).
//
// Lookups return raw pointers for immediate use (see Ref for how long they stay valid); keep a Ref.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/detail/ComponentTraits.h"

namespace engine {

namespace detail {
// `c` as a T when it is one, as dynamic_cast<T*> decides. A final T can only be the component's dynamic
// type itself, so one comparison of type identities decides, without walking the bases of the
// component's class (what makes a failed dynamic_cast costly).
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_final_v<T> && requires(Component* p) { static_cast<T*>(p); }) {
        return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}
}  // namespace detail

enum class HideFlags : uint32_t {
    None = 0,
    HideInHierarchy = 1u << 0,
    DontSave = 1u << 1,
    HideAndDontSave = (1u << 0) | (1u << 1),
};

struct CloneOptions {
    // Parent of the clone; null: a root of the active scene (of the scene being built, during a build).
    Ref<SceneObject> parent;
    // World position and rotation of the clone; when absent, placement follows keepWorldPlacement.
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    // true: the clone's world placement equals the original's; false: the original's local values are
    // used relative to the new parent.
    bool keepWorldPlacement = false;

    static CloneOptions Under(Ref<SceneObject> parentObject, bool keepWorld = false) {
        CloneOptions o;
        o.parent = parentObject;
        o.keepWorldPlacement = keepWorld;
        return o;
    }
    static CloneOptions At(Vector3 worldPosition, Quaternion worldRotation,
                           Ref<SceneObject> parentObject = {}) {
        CloneOptions o;
        o.parent = parentObject;
        o.position = worldPosition;
        o.rotation = worldRotation;
        return o;
    }
};

class SceneObject final : public Object {
public:
    ~SceneObject() override;

    // A new active object: a root of the active scene, or the last child of `parent` (in its scene).
    // Inside a scene's build function the object belongs to the scene being built.
    [[nodiscard]] static Ref<SceneObject> Create(std::string name = "Object", SceneObject* parent = nullptr);
    // A new object outside every scene; its ActiveSelf is copied to clones.
    [[nodiscard]] static Ref<SceneObject> CreateTemplate(std::string name);
    // Deep copy of `original` (components through their copy constructors, children, active flags,
    // layers, local placements). The root is named "<name>(Clone)". Before this returns, every copied
    // component got OnCloned and, if the clone is active in the hierarchy, OnCreate and OnEnable.
    // Components that are not copyable are skipped with an error. Null when `original` is being destroyed.
    [[nodiscard]] static Ref<SceneObject> Clone(const SceneObject& original,
                                                const CloneOptions& options = {});
    // First object named `name` that is active in the hierarchy, in the loaded scenes (see Scenes::Find).
    [[nodiscard]] static Ref<SceneObject> Find(std::string_view name);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int Layer() const { return layer_; }
    void SetLayer(int layer);  // 0..31
    HideFlags GetHideFlags() const { return hideFlags_; }
    void SetHideFlags(HideFlags flags) { hideFlags_ = flags; }

    // The scene the object belongs to (invalid for templates).
    Scene GetScene() const;
    bool IsTemplate() const { return sceneId_ == 0; }
    // Moves the object's root into the scene kept across scene loads (its routines keep running).
    void KeepAcrossLoads();
    // Destroy requested or in progress.
    bool IsDestroying() const;

    // Adds a component of type T constructed from `args`. Its hooks run as described in Component.h
    // (OnCreate and OnEnable before this returns when the object is active). The returned Ref is dead
    // when a hook destroyed the component at once. Refused (null) while the object is being destroyed.
    template <class T, class... Args>
    [[nodiscard]] Ref<T> AddComponent(Args&&... args);

    // First component of type T (a class or an interface, matched with dynamic_cast), or nullptr.
    // Components whose destroy is in progress are skipped.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then descendants depth first; only active objects unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then ancestors; only active objects unless includeInactive.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(size_t index) const {
        return index < components_.size() ? components_[index].get() : nullptr;
    }

private:
    friend class detail::World;
    friend class Transform;
    explicit SceneObject(std::string name);

    // Attaches a constructed component and runs its hooks; returns its id.
    ObjectId AttachComponent(std::unique_ptr<Component> component, const detail::ComponentTraits& traits);
    bool IsLookupVisible(const Component& component) const;

    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    uint32_t sceneId_ = 0;  // 0: template (outside every scene)
    size_t storeIndex_ = 0;
    int layer_ = 0;
    HideFlags hideFlags_ = HideFlags::None;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
};

// ---- templates ----

template <class T, class... Args>
Ref<T> SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    return Ref<T>::FromIdUnchecked(AttachComponent(std::move(component), detail::TraitsOf<T>()));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (!IsLookupVisible(*c)) continue;
        if (T* t = detail::ComponentAs<T>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (!IsLookupVisible(*c)) continue;
        if (T* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (includeInactive || activeInHierarchy_) {
        if (T* t = GetComponent<T>()) return t;
    }
    for (const Transform* child : transform_.children_) {
        if (T* t = child->owner_->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (includeInactive || activeInHierarchy_) out = GetComponents<T>();
    for (const Transform* child : transform_.children_) {
        std::vector<T*> more = child->owner_->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = &transform_; t != nullptr; t = t->parent_) {
        const SceneObject& o = *t->owner_;
        if (!includeInactive && !o.activeInHierarchy_) continue;
        if (T* found = o.GetComponent<T>()) return found;
    }
    return nullptr;
}

inline Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return owner_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return owner_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
