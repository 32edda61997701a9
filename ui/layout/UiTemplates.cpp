/*
 * Keeps a process-wide map from resource path to builder, and hands an entry to Resources only
 * when a load there finds nothing.
 */
#include "ui/layout/UiTemplates.h"

#include <unordered_map>

#include "engine/Resources.h"
#include "engine/SceneObject.h"

namespace Nimbo::UI {

namespace {

// The function-local static is constructed on first use, so Add() works from another file's
// namespace-scope initializer whatever the initialization order.
std::unordered_map<std::string, UiTemplates::Build>& Catalogue() {
    static std::unordered_map<std::string, UiTemplates::Build> catalogue;
    return catalogue;
}

}  // namespace

bool UiTemplates::Add(std::string path, Build build) {
    Catalogue()[std::move(path)] = std::move(build);
    return true;
}

engine::Ref<engine::SceneObject> UiTemplates::Load(std::string_view path) {
    if (path.empty()) return {};
    engine::Ref<engine::SceneObject> root = engine::Resources::LoadTemplate(path);
    // What Resources already holds wins over the catalogue.
    if (root != nullptr) return root;
    const auto& catalogue = Catalogue();
    const auto it = catalogue.find(std::string(path));
    if (it == catalogue.end()) return {};
    engine::Resources::RegisterTemplate(std::string(path), it->second);
    return engine::Resources::LoadTemplate(path);
}

}  // namespace Nimbo::UI
