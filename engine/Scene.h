#pragma once
// Scene: a handle to one loaded scene. Stays safe after the scene is unloaded (it then reads as not
// valid, and its queries return empty values).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class SceneObject;

class Scene {
public:
    constexpr Scene() = default;

    // Loaded (the scene that keeps objects across loads is always valid).
    bool IsValid() const;
    std::string Name() const;
    int BuildIndex() const;  // -1 for scenes outside the build table
    // Root objects in sibling order.
    std::vector<Ref<SceneObject>> RootObjects() const;
    size_t RootCount() const;
    // True for the scene that holds the objects kept across loads.
    bool IsPersistentScene() const;

    uint32_t Id() const { return id_; }
    friend constexpr bool operator==(Scene a, Scene b) = default;

    static constexpr Scene FromId(uint32_t id) { return Scene(id); }

private:
    constexpr explicit Scene(uint32_t id) : id_(id) {}
    uint32_t id_ = 0;
};

}  // namespace engine
