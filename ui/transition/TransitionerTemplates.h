#pragma once
// The shipped transitioner templates: the loading screen of a layout (a window with "Background",
// "Bar"/"Fill", "Hint" and the loading panel "Panel" with "Text", "Tips" and "Balls/<slot>/Ball/<spin>",
// its texts, tips and timings in the panel's "values"), a SceneTransitioner on the root wired to it.
#include <string_view>

namespace engine {
class SceneObject;
}

namespace Nimbo::SceneTransitionerSystem {

inline constexpr std::string_view kDefaultTemplatePath = "Nimbo/Scene Transitioner Default";
inline constexpr std::string_view kLoadingScreenLayout = "UI/Layouts/Loading Screen";

void BuildTransitioner(engine::SceneObject& root, std::string_view layoutPath, bool isDefault);

}  // namespace Nimbo::SceneTransitionerSystem
