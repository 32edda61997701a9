/*
 * Maps layer numbers to names kept in the engine core, so a new engine starts with fresh names.
 */
#include "engine/Layers.h"

#include "engine/Assert.h"
#include "engine/detail/EngineCore.h"

namespace engine {

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty names and would otherwise match.
    if (name.empty()) return -1;
    const auto& names = detail::Core().layerNames;
    // When layers share a name, the lowest number wins.
    for (int i = 0; i < kCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return detail::Core().layerNames[static_cast<size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
    if (!ENGINE_CHECK(layer >= 0 && layer < kCount, "layers are numbered 0 to 31")) return;
    detail::Core().layerNames[static_cast<size_t>(layer)] = std::move(name);
}

}  // namespace engine
