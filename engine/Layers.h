#pragma once
// Layers: names of the 32 object layers. Layer 0 is "Default"; the others are named by the game.
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Empty for unnamed layers and out-of-range numbers.
    static std::string LayerToName(int layer);
    static void SetName(int layer, std::string name);
    // Bit mask of every layer.
    static constexpr unsigned kAllLayers = 0xFFFFFFFFu;
};

}  // namespace engine
