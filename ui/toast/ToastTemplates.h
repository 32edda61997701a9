#pragma once
// The shipped toast presenter: the layout "UI/Layouts/Toast Multiple" (a canvas root with "Container"
// holding the inactive message template "Message" with its background image and label "Text"; the
// canvas's sorting order and the default duration in the root's "values") made into a presenter: the
// template becomes a fading window.
#include <string_view>

namespace engine {
class SceneObject;
}

namespace Nimbo::ToastSystem {

inline constexpr std::string_view kToastMultiplePath = "Nimbo/Toast Multiple";
inline constexpr std::string_view kToastLayout = "UI/Layouts/Toast Multiple";

void BuildToastMultiple(engine::SceneObject& root);

}  // namespace Nimbo::ToastSystem
