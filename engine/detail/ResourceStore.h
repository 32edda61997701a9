/*
 * Maps names to the functions that make data assets and fill in scene objects, and caches object
 * ids beside them.
 */
#pragma once
// Internal: resource state of one engine instance (see engine/Resources.h).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/ObjectId.h"

namespace engine {
class DataAsset;
class SceneObject;
}  // namespace engine

namespace engine::detail {

struct ResourceStore {
    std::filesystem::path root;
    std::map<std::string, std::function<std::unique_ptr<DataAsset>()>, std::less<>> assets;
    std::map<std::string, std::function<void(SceneObject&)>, std::less<>> templates;
    // The type is part of the key, so one name can have an entry per type.
    std::map<std::pair<std::string, std::type_index>, ObjectId> assetCache;
    // An id does not own its object, so an entry can outlast it.
    std::map<std::string, ObjectId, std::less<>> templateCache;
};

}  // namespace engine::detail
