#pragma once
// SortingLayers: the named drawing layers that canvases and sprite renderers sort by, bottom first.
// Drawing order: a higher layer draws above a lower one; within one layer the sorting order decides.
// "Default" always exists; an unknown name sorts as "Default". Per engine instance; main thread only.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    static constexpr std::string_view kDefault = "Default";

    // Replaces the list (bottom first). "Default" is put at the bottom when the list lacks it;
    // repeated names keep their first place.
    static void Define(const std::vector<std::string>& namesBottomFirst);
    static const std::vector<std::string>& Names();
    static bool Contains(std::string_view name);
    // Position in the list (0 = bottom); an unknown name gives the position of "Default".
    static int Value(std::string_view name);
};

}  // namespace engine
