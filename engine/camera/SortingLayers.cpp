/*
 * Keeps the layer list in the engine's ViewState and turns a name into its position there by
 * linear search. Define builds the complete list before storing it, and the lookups read it
 * through Names, so a redefinition can change the value of a name.
 */
#include "engine/camera/SortingLayers.h"

#include <algorithm>

#include "engine/camera/detail/ViewState.h"

namespace engine {

void SortingLayers::Define(const std::vector<std::string>& namesBottomFirst) {
    std::vector<std::string> names;
    // {"Back", "UI"} is stored as {"Default", "Back", "UI"}, which gives "Back" the value 1.
    if (std::find(namesBottomFirst.begin(), namesBottomFirst.end(), kDefault) == namesBottomFirst.end())
        names.emplace_back(kDefault);
    for (const std::string& name : namesBottomFirst)
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    detail::ViewState::Get().sortingLayers = std::move(names);
}

const std::vector<std::string>& SortingLayers::Names() {
    return detail::ViewState::Get().sortingLayers;
}

bool SortingLayers::Contains(std::string_view name) {
    const auto& names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

int SortingLayers::Value(std::string_view name) {
    const auto& names = Names();
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) it = std::find(names.begin(), names.end(), kDefault);
    return static_cast<int>(it - names.begin());
}

}  // namespace engine
